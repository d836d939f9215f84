#pragma once
// The mutated scene data files of the data-file mutation test and of its
// benchmark: 100,000 deterministic inputs made from a sound file by flipping,
// inserting and deleting bytes, cutting the file, moving lines, putting
// awkward values into fields and values at or beyond the pitch's reach where
// the drawing reads them; and the probe that opens an accepted file as the
// viewer opens a scene and draws one play frame of it on the board's picture
// at the largest pitch-size step (every overlay on). The test holds every
// input to a safe answer and every frame to being drawn; the benchmark gives
// the frames' times against the frame limit.
#include "frame_scene.h"
#include "../tests/support/ByteEdits.h"
#include "board/BoardState.h"
#include "board/OverlayState.h"
#include "board/Triangles.h"
#include "platform/Cp932.h"
#include "platform/Text.h"
#include "render/FrameState.h"
#include "render/IconStore.h"
#include "board/KeyFrames.h"
#include "render/MarkerState.h"
#include "render/PictureCanvas.h"
#include "render/PitchFit.h"
#include "render/PitchRedraw.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "board/SceneFrame.h"
#include "scene/Motion.h"
#include "scene/MotionState.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "store/DataFileExport.h"
#include "store/DataFileImport.h"
#include "store/SceneDataFile.h"
#include "store/SceneList.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace kv::mutation {

// A small scene with one key point, Japanese texts and non-trivial factors,
// made on the program state as it starts (reset: the caller's way back to it,
// none in a fresh process).
inline QList<QByteArray> SeedLines(void (*reset)() = nullptr)
{
    if (reset)
        reset();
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

inline const char* const kAwkwardValues[] = {
    "", " ", "-1", "0", "17", "18", "100", "101", "150", "999", "32767", "32768", "-32769", "2147483648",
    "1E+39", "-1E+39", "1E+308", "1E+999", "1e-45", "0.0", "-0", "2.5", "abc", "12abc", "NaN", "inf", "&HFF",
    "\x82\x50\x82\x51", "\x83", "\"", ",", "\r\n", "Korvanta", "10", "510", "17",
};

class Mutator : kvtest::CsvLineEdits {
public:
    explicit Mutator(const QList<QByteArray>& seed) : CsvLineEdits(20261212u), m_seed(seed) {}

    QByteArray Next()
    {
        QList<QByteArray> lines = PickLines();
        const int edits = Below(4);
        for (int i = 0; i < edits && !lines.isEmpty(); ++i)
            EditLines(lines);
        return Joined(lines, 2);
    }

private:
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
        switch (Below(7)) {
        case 6:  // a value at or beyond the pitch's reach where the drawing reads one
            FarValue(lines);
            break;
        case 0: PutValue(lines[at], kAwkwardValues, 4); break;  // an awkward value into one field
        case 1: RepeatLine(lines, at); break;
        case 2: lines.removeAt(at); break;
        case 3: SwapLines(lines, at); break;
        case 4: lines[at] = m_seed[Below(static_cast<int>(m_seed.size()))]; break;
        default: DropOrAddField(lines[at]); break;
        }
    }

    // Puts a value at or beyond the pitch's reach into a position, control
    // point, size, pitch size or marker size class of one of the lines.
    void FarValue(QList<QByteArray>& lines)
    {
        struct Target {
            const char* code;
            std::initializer_list<int> fields;
        };
        static const Target kTargets[] = {
            {"12", {1}},       {"17", {5, 6}},    {"60", {4, 5}},    {"120", {4, 5}}, {"220", {4, 5}},
            {"122", {4, 5}},   {"222", {4, 5}},   {"310", {7}},      {"320", {3, 5, 6}},
        };
        static const char* const kValues[] = {"500",   "-500",  "499.999", "500.001", "-1E+8", "1E+8",
                                              "2.4E+10", "1E+38", "62500", "62500.125", "-0.001", "3", "4"};
        QList<std::pair<int, const Target*>> candidates;
        for (int i = 0; i < lines.size(); ++i)
            for (const Target& t : kTargets)
                if (lines[i].startsWith(QByteArray("\"") + t.code + "\","))
                    candidates.append({i, &t});
        if (candidates.isEmpty())
            return;
        const auto [at, target] = candidates[Below(static_cast<int>(candidates.size()))];
        QList<QByteArray> fields = Fields(lines[at]);
        const int f = std::data(target->fields)[Below(static_cast<int>(target->fields.size()))];
        if (f < fields.size())
            fields[f] = QByteArray("\"") + kValues[Below(sizeof kValues / sizeof kValues[0])] + "\"";
        lines[at] = Line(fields);
    }

    QList<QByteArray> m_seed;
};

// The board's pitch picture at the largest pitch-size step with every
// overlay on, and the opening and drawing of the current scene on it.
class FrameProbe {
public:
    static constexpr short kStep = 6;

    // reset: the caller's way back to the program state as it starts, also
    // when the probe goes (none in a fresh process).
    explicit FrameProbe(void (*reset)() = nullptr) : m_reset(reset)
    {
        if (m_reset)
            m_reset();
        frameref::AllOverlaysOn();
        gActiveFormName = QStringLiteral("frmAnimationPitch");
        gMarkerStyle = kStyleDotNumber;
        gGameCategory = 11;
        gPitchLength = 105;
        gPitchWidth = 68;
        gPitchRatio = gPitchLength / gPitchWidth;
        IconStoreMake();
        Size(false);
    }
    ~FrameProbe()
    {
        if (m_reset)
            m_reset();
    }

    // The picture of the step, horizontal (3030 x 1680) or vertical
    // (2176 x 3360), with its pitch drawn.
    void Size(bool vertical)
    {
        const float w = 1010.0f, h = 560.0f;
        PitchView& v = gPitchView;
        ResetPitchView();
        v.gPitchSizeStep = kStep;
        v.gPitchOrientation = vertical ? 1 : 0;
        if (!vertical) {
            v.gBoxScaleWidth = float(kStep) / 2.0f * w;
            v.gBoxScaleHeight = float(kStep) / 2.0f * h;
        } else {
            v.gBoxScaleHeight = float(kStep) * h;
            v.gBoxScaleWidth = v.gBoxScaleHeight / gPitchRatio;
        }
        v.gBoxWidth = std::max(v.gBoxScaleWidth, w);
        v.gBoxHeight = std::max(v.gBoxScaleHeight, h);
        m_pitch.Resize(int(v.gBoxWidth), int(v.gBoxHeight));
        LineWidthsNormal(kStep);
        RedrawPitch(m_pitch);
        SetMarkerSizeClass();
        QFont font;
        font.setPixelSize(int(RoundHalfEven(1.3 * MarkerSizesFor(gMarkerSizeClass, gMarkerStyle).fontSize)));
        gPlayFont = font;
    }

    // Opens the imported scene as the viewer does (scene length, marker size
    // class and display flags of the header, marker sizes, the points
    // recomputed) and draws the play frame of a point; the time of the
    // drawing in milliseconds, or -1 when the frame failed.
    double OpenAndDraw(short point, double fraction)
    {
        LoadSceneLength();
        CalcMarkerSizes();
        RecalcMotion();
        for (int i = 0; i <= kPlayerBound; ++i) {
            gTeam1PieceState[i].holdPoint = -1;
            gTeam2PieceState[i].holdPoint = -1;
        }
        gBallPieceState.holdPoint = -1;
        gCurrentPoint = point;
        gFixedAreaLength = 30 * gPitchView.gPitchScale;
        gFixedAreaWidth = 40 * gPitchView.gPitchScale;
        gEditFrame = GoverningKeyPoint(gCurrentPoint);
        // A frame slow only because the machine was busy is drawn again (a
        // few times, while it is not far beyond the limit); one that is slow
        // for its data stays slow.
        double best = -1;
        auto again = [&best] { return best < 0 || (best > kFrameLimitMs && best < 10 * kFrameLimitMs); };
        for (int attempt = 0; attempt < 4 && again(); ++attempt) {
            double f = fraction;
            QElapsedTimer timer;
            timer.start();
            const bool drawn = DrawSceneFrame(m_target, m_pitch.Image(), f);
            const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            if (!drawn)
                return -1;
            best = best < 0 ? ms : std::min(best, ms);
        }
        return best;
    }

    static constexpr double kFrameLimitMs = 50.0;

private:
    void (*m_reset)() = nullptr;
    PictureCanvas m_pitch;
    QImage m_target;
};

// One accepted file in this many is drawn, and every file that holds a
// large number where positions, sizes and scaling factors stand.
inline constexpr int kDrawEvery = 10;

// Whether a record that carries positions, sizes or factors (F3..F7 of
// "12", "17", "60", the player motions and the free spaces) holds a number
// of magnitude above 10,000. The sound file's largest there is 6,800 (a
// stored facing).
inline bool HoldsLargeNumber(const DataFileImage& image)
{
    static const QStringList kCodes = {"12", "17", "60", "120", "122", "220", "222", "310", "320"};
    for (const DataFileRecord& r : image.records) {
        if (!kCodes.contains(r.f[0]))
            continue;
        for (int i = 3; i < kDataFieldCount; ++i)
            if (std::fabs(Val(r.f[static_cast<size_t>(i)])) > 10000)
                return true;
    }
    return false;
}

}  // namespace kv::mutation
