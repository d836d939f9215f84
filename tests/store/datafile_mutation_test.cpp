// Random mutations of scene data files against the header test, the reader
// and the import: 100,000 deterministic inputs made from a sound file by
// flipping, inserting and deleting bytes, cutting the file, moving lines,
// putting awkward values into fields and values at or beyond the pitch's
// reach where the drawing reads them. Every input must be answered (refused
// with a line and a reason, or accepted), and an accepted one must apply to
// the scene without any error: no index outside the scene arrays, no
// overflow, nothing thrown.
//
// Accepted files are then opened as the viewer opens a scene and one play
// frame is drawn on the board's picture at the largest pitch-size step (every
// overlay on): no frame may fail, nor hang. Drawing every accepted file would
// take minutes and mostly draw the same scene again, so one accepted file in
// kDrawEvery is drawn, and every one that holds a large number where
// positions and sizes stand (the same files every run). The frames' times
// against the 50 ms frame limit are the benchmark's (datafile_mutation_bench,
// the same inputs): a time is no verdict on a shared, busy machine.
#include "../../bench/datafile_mutation.h"
#include "platform/Dialogs.h"
#include "support/TempRoots.h"
#include "support/ProgramState.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <iostream>

using namespace kv;
using namespace kv::mutation;

namespace {

TEST(DataFileMutation, HundredThousandMutatedFilesAreAnsweredSafely)
{
    SetDialogs(nullptr);  // the silent dialogs: refusals show nothing here
    const test::TempRoots roots;  // a failed frame writes the error log
    const QList<QByteArray> seed = SeedLines(&kv::test::ResetProgramState);
    {
        DataFileImage image;
        DataFileFault fault;
        ASSERT_TRUE(ReadDataFileBytes(seed.join(), &image, &fault)) << fault.Message().toStdString();
    }
    Mutator mutator(seed);
    constexpr int kInputs = 100000;
    int accepted = 0;
    int headerRefused = 0;
    int refused = 0;
    int applyErrors = 0;
    FrameProbe probe(&kv::test::ResetProgramState);
    int drawn = 0;
    int failedFrames = 0;
    int slowFrames = 0;
    int hungFrames = 0;
    constexpr double kHangMs = 30000;
    double slowest = 0;
    double drawingMs = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kInputs; ++i) {
        // Half the run draws on the horizontal picture, half on the vertical.
        if (i == kInputs / 2)
            probe.Size(true);
        const QByteArray input = mutator.Next();
        if (CheckDataFileHeaderBytes(input) != 0)
            ++headerRefused;
        DataFileImage image;
        DataFileFault fault;
        if (!ReadDataFileBytes(input, &image, &fault)) {
            ++refused;
            ASSERT_FALSE(fault.reason.isEmpty()) << "input " << i;
            ASSERT_GE(fault.line, 0) << "input " << i;
            ASSERT_LE(fault.line, input.count('\n') + 1) << "input " << i;
            ASSERT_TRUE(image.records.isEmpty()) << "input " << i;
            continue;
        }
        ++accepted;
        try {
            ImportDataFile(image);
        } catch (const std::exception& e) {
            ++applyErrors;
            ADD_FAILURE() << "input " << i << " was accepted but failed to apply: " << e.what() << "\n"
                          << input.toStdString();
            continue;
        }
        if (accepted % kDrawEvery != 0 && !HoldsLargeNumber(image))
            continue;
        // Opened as a new scene, as the list windows open a file.
        NewSceneHeader();
        ResetAllSceneTables();
        ImportDataFile(image);
        ++drawn;
        const double ms = probe.OpenAndDraw(static_cast<short>(i % 101), (i % 7) / 7.0);
        if (ms < 0) {
            ++failedFrames;
            ADD_FAILURE() << "input " << i << " was accepted but its frame could not be drawn\n" << input.toStdString();
            continue;
        }
        drawingMs += ms;
        slowest = std::max(slowest, ms);
        if (ms > FrameProbe::kFrameLimitMs)
            ++slowFrames;
        // Only a frame that never ends (bounded against a hang, far beyond
        // any machine's slowness) fails here.
        if (ms > kHangMs) {
            ++hungFrames;
            ADD_FAILURE() << "input " << i << " took " << ms << " ms to draw\n" << input.toStdString();
        }
    }
    const qint64 ms = timer.elapsed();
    std::cout << "[ figures  ] " << kInputs << " inputs in " << ms << " ms: " << accepted << " accepted and applied, "
              << refused << " refused by the reader, " << headerRefused << " refused by the header test, "
              << applyErrors << " errors while applying" << std::endl;
    std::cout << "[ figures  ] " << drawn << " accepted files opened and drawn at pitch-size step "
              << FrameProbe::kStep << " in " << qRound(drawingMs) << " ms: slowest frame " << slowest << " ms, "
              << slowFrames << " above " << FrameProbe::kFrameLimitMs << " ms, " << failedFrames << " failed"
              << std::endl;
    EXPECT_EQ(applyErrors, 0);
    EXPECT_EQ(failedFrames, 0);
    EXPECT_EQ(hungFrames, 0);
    EXPECT_GT(drawn, accepted / kDrawEvery);
    EXPECT_EQ(accepted + refused, kInputs);
    // Both roads must be well travelled for the run to mean something.
    EXPECT_GT(accepted, kInputs / 20);
    EXPECT_GT(refused, kInputs / 5);
    kv::test::ResetProgramState();
}

}  // namespace
