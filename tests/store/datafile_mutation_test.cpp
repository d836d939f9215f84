// Random mutations of scene data files against the header test, the reader
// and the import: 100,000 deterministic inputs made from a sound file by
// flipping, inserting and deleting bytes, cutting the file, moving lines and
// putting awkward values into fields. Every input must be answered (refused
// with a line and a reason, or accepted), and an accepted one must apply to
// the scene without any error: no index outside the scene arrays, no
// overflow, nothing thrown.
#include "platform/Cp932.h"
#include "platform/Dialogs.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "shell/NavState.h"
#include "store/DataFileExport.h"
#include "store/DataFileImport.h"
#include "store/SceneDataFile.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <iostream>
#include <random>

using namespace kv;

namespace {

// A small scene with one key point, Japanese texts and non-trivial factors.
QList<QByteArray> SeedLines()
{
    ResetSceneState();
    ResetNavState();
    gMenuArea = "Senjutu";
    gInstallationId = "KFUZZ0001";
    gIdSettingsLoaded = false;  // ids are made without touching the settings
    NewSceneHeader();
    DefaultTeam1Roster();
    DefaultTeam2Roster();
    gSceneHeader.dt023 = QString::fromUtf8("サイド攻撃");
    gSceneHeader.dt015 = 1.25f;
    gSceneHeader.dt016 = 0.5f;
    gSceneHeader.dt017 = 2.0f;
    gTimePoints[0].dt002 = 1;
    gTimePoints[0].dt007 = QString::fromUtf8("第一場面");
    gFrameNotes[0].dt002 = QString::fromUtf8("メモ～");
    for (int n = 1; n <= 17; ++n) {
        gTeam1Motion(n, 0).dt007 = n * 3.0f - 25;
        gTeam1Motion(n, 0).dt011 = static_cast<short>(n * 20);
        gTeam2Motion(n, 0).dt008 = -n * 1.5f;
    }
    gSpaces(1, 0).Space_KeyFr = 1;
    gLinkLines[2] = LinkLineRec{1, 1, 3, 2, 4};
    QList<QByteArray> lines;
    for (const DataFields& r : DataFileRecords("Tactics"))
        lines.append(ToCp932(DataRecordLine(r)));
    return lines;
}

const char* const kAwkwardValues[] = {
    "", " ", "-1", "0", "17", "18", "100", "101", "150", "999", "32767", "32768", "-32769", "2147483648",
    "1E+39", "-1E+39", "1E+308", "1E+999", "1e-45", "0.0", "-0", "2.5", "abc", "12abc", "NaN", "inf", "&HFF",
    "\x82\x50\x82\x51", "\x83", "\"", ",", "\r\n", "Korvanta", "10", "510", "17",
};

class Mutator {
public:
    explicit Mutator(const QList<QByteArray>& seed) : m_seed(seed) {}

    QByteArray Next()
    {
        QList<QByteArray> lines = PickLines();
        const int edits = Below(4);
        for (int i = 0; i < edits && !lines.isEmpty(); ++i)
            EditLines(lines);
        QByteArray bytes;
        for (const QByteArray& l : lines)
            bytes += l;
        const int byteEdits = Below(3) == 0 ? 1 + Below(2) : 0;
        for (int i = 0; i < byteEdits; ++i)
            EditBytes(bytes);
        return bytes;
    }

private:
    int Below(int n) { return static_cast<int>(m_rng() % static_cast<unsigned>(n)); }

    // Mostly the header records, a short run of others and the last line,
    // so inputs stay small; now and then the whole file.
    QList<QByteArray> PickLines()
    {
        if (Below(20) == 0)
            return m_seed;
        QList<QByteArray> lines = m_seed.mid(0, 8);
        const int start = 8 + Below(m_seed.size() - 9);
        lines += m_seed.mid(start, 1 + Below(12));
        lines.append(m_seed.last());
        return lines;
    }

    void EditLines(QList<QByteArray>& lines)
    {
        const int at = Below(static_cast<int>(lines.size()));
        switch (Below(6)) {
        case 0: {  // an awkward value into one field
            QList<QByteArray> fields = lines[at].chopped(lines[at].endsWith("\r\n") ? 2 : 0).split(',');
            const int f = Below(static_cast<int>(fields.size()));
            const char* v = kAwkwardValues[Below(sizeof kAwkwardValues / sizeof kAwkwardValues[0])];
            fields[f] = Below(4) == 0 ? QByteArray(v) : QByteArray("\"") + v + "\"";
            lines[at] = fields.join(',') + "\r\n";
            break;
        }
        case 1: lines.insert(Below(static_cast<int>(lines.size())), lines[at]); break;
        case 2: lines.removeAt(at); break;
        case 3: lines.swapItemsAt(at, Below(static_cast<int>(lines.size()))); break;
        case 4: lines[at] = m_seed[Below(static_cast<int>(m_seed.size()))]; break;
        default: {  // a field dropped or added
            QList<QByteArray> fields = lines[at].chopped(lines[at].endsWith("\r\n") ? 2 : 0).split(',');
            if (Below(2) == 0 && fields.size() > 1)
                fields.removeAt(Below(static_cast<int>(fields.size())));
            else
                fields.insert(Below(static_cast<int>(fields.size()) + 1), "\"1\"");
            lines[at] = fields.join(',') + "\r\n";
            break;
        }
        }
    }

    void EditBytes(QByteArray& bytes)
    {
        static const char kSpecial[] = {'"', ',', '\r', '\n', '\0', '\t', ' ', '0', '9', '-', '.', 'E',
                                        '\x81', '\x83', '\xA0', '\xFD', '\xFF', '\x7F'};
        const int n = static_cast<int>(bytes.size());
        switch (Below(4)) {
        case 0:
            if (n > 0)
                bytes[Below(n)] = Below(2) ? static_cast<char>(Below(256)) : kSpecial[Below(sizeof kSpecial)];
            break;
        case 1: bytes.insert(Below(n + 1), kSpecial[Below(sizeof kSpecial)]); break;
        case 2:
            if (n > 0) {
                const int at = Below(n);
                bytes.remove(at, 1 + Below(std::min(40, n - at)));
            }
            break;
        default: bytes.truncate(Below(n + 1)); break;
        }
    }

    QList<QByteArray> m_seed;
    std::mt19937 m_rng{20261212u};
};

TEST(DataFileMutation, HundredThousandMutatedFilesAreAnsweredSafely)
{
    SetDialogs(nullptr);  // the silent dialogs: refusals show nothing here
    const QList<QByteArray> seed = SeedLines();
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
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kInputs; ++i) {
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
        }
    }
    const qint64 ms = timer.elapsed();
    std::cout << "[ figures  ] " << kInputs << " inputs in " << ms << " ms: " << accepted << " accepted and applied, "
              << refused << " refused by the reader, " << headerRefused << " refused by the header test, "
              << applyErrors << " errors while applying" << std::endl;
    EXPECT_EQ(applyErrors, 0);
    EXPECT_EQ(accepted + refused, kInputs);
    // Both roads must be well travelled for the run to mean something.
    EXPECT_GT(accepted, kInputs / 20);
    EXPECT_GT(refused, kInputs / 5);
    ResetSceneState();
    ResetNavState();
}

}  // namespace
