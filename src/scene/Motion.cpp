#include "scene/Motion.h"

#include "scene/DigitizeTable.h"
#include "platform/Text.h"
#include "scene/Curve.h"
#include "scene/FrameNotes.h"
#include "scene/MotionBoard.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "scene/SectionTiming.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"

namespace kv {

namespace {

// Position, control point and curve flag of a piece's record.
template <class Rec>
struct PieceFields {
    float Rec::*x;
    float Rec::*y;
    float Rec::*cx;
    float Rec::*cy;
    short Rec::*curve;
};

constexpr PieceFields<BallFrameRec> kBallFields{&BallFrameRec::dt003, &BallFrameRec::dt004,
                                                &BallFrameRec::dt007, &BallFrameRec::dt008,
                                                &BallFrameRec::dt006};
constexpr PieceFields<PlayerMotionRec> kPlayerFields{&PlayerMotionRec::dt007, &PlayerMotionRec::dt008,
                                                     &PlayerMotionRec::dt016, &PlayerMotionRec::dt017,
                                                     &PlayerMotionRec::dt010};

// A text carried from a key point: a recomputation of unchanged key points
// finds the plain point already sharing the key point's text, and then
// leaves it alone instead of taking and releasing a reference.
inline void Carry(QString& to, const QString& from)
{
    // The same characters in the same memory: nothing to copy.
    if (to.constData() != from.constData() || to.size() != from.size())
        to = from;
}

void CarryFields(const BallFrameRec& from, BallFrameRec& to)
{
    Carry(to.dt018, from.dt018);
    Carry(to.dt019, from.dt019);
    Carry(to.dt022, from.dt022);
}

void CarryFields(const PlayerMotionRec& from, PlayerMotionRec& to)
{
    to.dt011 = from.dt011;
    Carry(to.dt019, from.dt019);
    Carry(to.dt020, from.dt020);
    Carry(to.dt021, from.dt021);
    Carry(to.dt022, from.dt022);
    to.dt023 = from.dt023;
}

// The segment step for one piece: at(p) gives the piece's record at point p.
// Every pair of consecutive key points a < i of start..gLastKeyPoint with
// plain points between them fills those points: held at a when i starts a
// section, on the quadratic curve through a's control point when a's curve
// flag is 1, else on the straight line.
template <class Rec, class At>
void InterpolateSegments(At at, const PieceFields<Rec>& f, short start)
{
    int a = start;
    for (int i = start + 1; i <= gLastKeyPoint; ++i) {
        if (!IsKeyPoint(i))
            continue;
        const int gap = i - a;
        if (gap > 1) {
            // The key point a is not among the points written below.
            const Rec& from = at(a);
            const Rec& to = at(i);
            const PointXY p0{from.*f.x, from.*f.y};
            const PointXY p2{to.*f.x, to.*f.y};
            const bool hold = gTimePoints[i].dt006 == 1;
            const bool curve = !hold && from.*f.curve == 1;
            const PointXY c{from.*f.cx, from.*f.cy};
            const float dx = (p2.x - p0.x) / static_cast<float>(gap);
            const float dy = (p2.y - p0.y) / static_cast<float>(gap);
            for (int k = 1; k < gap; ++k) {
                Rec& r = at(a + k);
                if (hold) {
                    r.*f.x = p0.x;
                    r.*f.y = p0.y;
                } else if (curve) {
                    const PointXY q = BezierPoint(p0, p2, c, static_cast<float>(k),
                                                  static_cast<float>(gap - k));
                    r.*f.x = q.x;
                    r.*f.y = q.y;
                } else {
                    r.*f.x = p0.x + static_cast<float>(k) * dx;
                    r.*f.y = p0.y + static_cast<float>(k) * dy;
                }
                CarryFields(from, r);
            }
        }
        a = i;
    }
}

void InterpolateTeam(SceneGrid<PlayerMotionRec>& motion, short n, short start)
{
    InterpolateSegments<PlayerMotionRec>([&](int p) -> PlayerMotionRec& { return motion(n, p); },
                                         kPlayerFields, start);
}

bool IsBoardName(std::initializer_list<const char16_t*> names)
{
    for (const char16_t* name : names)
        if (gActiveFormName == QStringView(name))
            return true;
    return false;
}

}  // namespace

bool IsKeyPoint(int p)
{
    return gTimePoints[p].dt002 > 0;
}

void RecalcMotion()
{
    InterpolateSpaces(gStartPoint, gEndPoint);
    InterpolateFrames(gStartPoint, gEndPoint);
    SetFramePictureData(gStartPoint, gEndPoint);
    if (gMotionBoard == nullptr)
        return;
    if (IsBoardName({kViewerFormName, kEditorFormName}))
        ShowKeyFrameMarks();
    if (IsBoardName({kStrategyFormName, kViewerFormName, kEditorFormName}))
        gMotionBoard->FillKeyPositionCombo(gActiveFormName == QStringView(kStrategyFormName) ? gBoardPoint
                                                                                          : gCurrentPoint);
}

void InterpolateFrames(short start, short end)
{
    if (end <= start)
        return;
    Guarded(QStringLiteral("basMotionMain"), [&] {
        // Next key point of every point, and the last key point of the range.
        bool anyKey = false;
        short next = end;
        gLastKeyPoint = 0;
        for (int p = end; p >= start; --p) {
            gTimePoints[p].dt012 = next;
            if (IsKeyPoint(p)) {
                if (!anyKey)
                    gLastKeyPoint = static_cast<short>(p);
                anyKey = true;
                next = static_cast<short>(p);
            }
        }
        // Nothing to derive from: the records of the range stay as they are.
        if (!anyKey)
            return;

        // Section start, key ordinal or governing key point, orientation.
        short ordinal = 0, governing = 0, section = 0, mirrorLR = 0, halfTurn = 0;
        for (int p = start; p <= gLastKeyPoint; ++p) {
            TimePointRec& tp = gTimePoints[p];
            if (IsKeyPoint(p)) {
                tp.dt011 = ordinal++;
                governing = static_cast<short>(p);
                if (tp.dt006 == 1)
                    section = static_cast<short>(p);
                tp.dt009 = section;
                mirrorLR = tp.dt017;
                halfTurn = tp.dt018;
            } else {
                tp.dt009 = section;
                tp.dt011 = governing;
                tp.dt017 = mirrorLR;
                tp.dt018 = halfTurn;
            }
        }

        InterpolateBall(start, end);
        for (short n = 1; n <= gTeam1Size; ++n)
            InterpolateTeam1(n, start, end);
        for (short n = 1; n <= gTeam2Size; ++n)
            InterpolateTeam2(n, start, end);

        // Notes: every plain point takes the note of the key point before it.
        int source = -1;
        for (int p = start; p <= gLastKeyPoint; ++p) {
            if (IsKeyPoint(p))
                source = p;
            else if (source >= 0)
                CopyFrameNote(static_cast<short>(source), static_cast<short>(p));
        }

        // Hold after the last key point.
        const int last = gLastKeyPoint;
        for (int p = last + 1; p <= end; ++p) {
            gTimePoints[p].dt009 = gTimePoints[last].dt009;
            gBallFrames[p] = gBallFrames[last];
            for (int n = 1; n <= gTeam1Size; ++n)
                gTeam1Motion(n, p) = gTeam1Motion(n, last);
            for (int n = 1; n <= gTeam2Size; ++n)
                gTeam2Motion(n, p) = gTeam2Motion(n, last);
            CopyFrameNote(static_cast<short>(last), static_cast<short>(p));
        }
    });
}

void InterpolateBall(short start, short /*end*/)
{
    InterpolateSegments<BallFrameRec>([](int p) -> BallFrameRec& { return gBallFrames[p]; }, kBallFields,
                                      start);
}

void InterpolateTeam1(short n, short start, short /*end*/)
{
    InterpolateTeam(gTeam1Motion, n, start);
}

void InterpolateTeam2(short n, short start, short /*end*/)
{
    InterpolateTeam(gTeam2Motion, n, start);
}

void InterpolateSpaces(short start, short end)
{
    for (int slot = 0; slot <= 4; ++slot) {
        int a = start;
        for (int p = start; p <= end; ++p) {
            if (!IsKeyPoint(p))
                continue;
            const int gap = p - a;
            if (gap > 1) {
                const SpaceRec from = gSpaces(slot, a);
                const SpaceRec& to = gSpaces(slot, p);
                float ix = 0, iy = 0, iw = 0, ih = 0;
                if (to.Space_Disp != 0 && gTimePoints[p].dt006 != 1) {
                    const float g = static_cast<float>(gap);
                    ix = (to.Space_X1 - from.Space_X1) / g;
                    iy = (to.Space_Y1 - from.Space_Y1) / g;
                    iw = (to.Space_X2 - from.Space_X2) / g;
                    ih = (to.Space_Y2 - from.Space_Y2) / g;
                }
                for (int k = 1; k < gap; ++k) {
                    SpaceRec& s = gSpaces(slot, a + k);
                    const float fk = static_cast<float>(k);
                    s.Space_X1 = from.Space_X1 + fk * ix;
                    s.Space_Y1 = from.Space_Y1 + fk * iy;
                    s.Space_X2 = from.Space_X2 + fk * iw;
                    s.Space_Y2 = from.Space_Y2 + fk * ih;
                    s.Space_Disp = from.Space_Disp;
                }
            }
            a = p;
        }
    }
}

void SetFramePictureData(short start, short end)
{
    // Forward: every point takes the photo of its governing key point.
    double row = -1, b = 0, c = 0;
    int run = 0;
    for (int p = start; p <= end; ++p) {
        DigitizeRow& d = gDigitizeTbl.at(p);
        if (IsKeyPoint(p)) {
            row = DigitizeRowHasPhoto(p) ? p : -1;
            b = static_cast<double>(RoundHalfEven(d[28]));
            c = static_cast<double>(RoundHalfEven(d[29]));
            run = 0;
        } else {
            ++run;
        }
        d[0] = row;
        d[28] = b;
        d[29] = c;
        d[50] = run;
    }
    // Backward: the later half of every gap shows the later key point's photo.
    for (int p = end; p > start; --p) {
        if (!IsKeyPoint(p))
            continue;
        const DigitizeRow& key = gDigitizeTbl.at(p);
        const long long h = RoundHalfEven(gDigitizeTbl.at(p - 1)[50] / 2.0);
        for (int q = p - 1; q >= p - h; --q) {
            DigitizeRow& d = gDigitizeTbl.at(q);
            d[0] = key[0];
            d[28] = key[28];
            d[29] = key[29];
        }
    }
}

}  // namespace kv
