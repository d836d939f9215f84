/*
 * Copies notes along the runs of plain points between key points, and gives the boards piece names
 * and drag-vector facings. The note functions work directly on gFrameNotes and find the ends of a
 * run from the key flags in gTimePoints. The angle functions touch no notes; they only depend on
 * the pitch view's factors.
 */
#include "scene/FrameNotes.h"

#include "platform/Text.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"

#include <cmath>

namespace kv {

void CopyFrameNote(short source, short target)
{
    const FrameNoteRec& s = gFrameNotes[source];
    FrameNoteRec& t = gFrameNotes[target];
    // Texts the target already shares are left alone, so copying a note
    // again (every recomputation does) takes no new references.
    auto copy = [](QString& to, const QString& from) {
        if (to.constData() != from.constData() || to.size() != from.size())
            to = from;
    };
    for (int k = 1; k <= 9; ++k)
        copy(t.Line(k), s.Line(k));
    t.dt011 = s.dt011;
    t.dt012 = s.dt012;
    copy(t.dt013, s.dt013);
}

void SpreadFrameNote(short point)
{
    // Only a plain point reaches back, since the points before a key point belong to the previous
    // run. With key points 0 and 10, point 6 fills 5 down to 1 and then 7 to 9.
    if (point > 0 && gTimePoints[point].dt002 == 0) {
        for (short q = point - 1; q >= 0; --q) {
            if (gTimePoints[q].dt002 > 0)
                break;
            CopyFrameNote(point, q);
        }
    }
    if (point < gLastPoint) {
        for (short q = point + 1; q <= gLastPoint; ++q) {
            if (gTimePoints[q].dt002 > 0)
                break;
            CopyFrameNote(point, q);
        }
    }
}

void SetFrameNoteMode(short mode, short player, short point, const QString& comment)
{
    // Padded once, so that the records assigned below share one text and CopyFrameNote later finds
    // nothing to copy between them.
    const QString text = PadTo(comment, 60);
    auto apply = [&](short q) {
        FrameNoteRec& n = gFrameNotes[q];
        n.dt011 = mode;
        n.dt012 = player;
        n.dt013 = text;
    };
    short k = 0;
    for (short q = point; q >= 0; --q) {
        if (gTimePoints[q].dt002 == 1) {
            k = q;
            apply(k);
            break;
        }
    }
    if (point < gLastPoint) {
        // Starts after the key point, not after the given point: with key points 10 and 20 and
        // point 14, the run written is 10 to 19.
        for (short q = k + 1; q <= gLastPoint; ++q) {
            if (gTimePoints[q].dt002 == 1)
                break;
            apply(q);
        }
    }
}

QString PieceName(short kind, short player)
{
    switch (kind) {
    case 0: return QStringLiteral("ボール");
    case 1: return Trim(gTeam1Header[player].dt006);
    case 2: return Trim(gTeam2Header[player].dt006);
    default: return QString();
    }
}

float VectorAngleFor(float dx, float dy, short orientation, short halfTurn, short mirrorUD)
{
    constexpr double kPi = 3.14159265358979;
    float theta;
    if (dx != 0.0f) {
        // The arctangent covers only half the circle, so the sign of dy picks the half: (-1, 1)
        // gives -45 degrees and becomes 135, (1, -1) also gives -45 but becomes 315.
        const float alpha = static_cast<float>(std::atan(static_cast<double>(dy / dx)));
        if (alpha < 0)
            theta = static_cast<float>(dy > 0 ? alpha + kPi : alpha + 2 * kPi);
        else if (alpha > 0)
            theta = static_cast<float>(dy < 0 ? alpha + kPi : alpha);
        else
            theta = dx < 0 ? 3.1415927f : 0.0f;
        theta = static_cast<float>(theta / kPi * 180.0);
    } else {
        theta = dy > 0 ? 90.0f : (dy < 0 ? 270.0f : 180.0f);
    }
    if (orientation == 1)
        theta += 90.0f;
    theta += 180.0f * static_cast<float>(halfTurn);
    // The factor applies to the sum, so the turns must be added first: 135 on a vertical pitch
    // with factor -1 gives -225, normalised to 135, whereas negating before the +90 would end at
    // 315.
    theta *= static_cast<float>(mirrorUD);
    return NormalizeAngle(theta);
}

float VectorAngle(float dx, float dy)
{
    return VectorAngleFor(dx, dy, gPitchView.gPitchOrientation, gPitchView.gHalfTurn, gPitchView.gMirrorUD);
}

}  // namespace kv
