/*
 * Copies the values tests look at out of the scene's global tables into plain values, so that the
 * numbered record fields are read in one place. KeyPoints walks the time points and SectionStarts
 * narrows its result; Ball and Player fill a Piece, which the position checks compare and the
 * dumps print. Nothing here writes to the scene, so a result shows what is loaded at the moment of
 * the call. Point, team and player numbers go to the tables without a range check here.
 */
#include "support/SceneProbe.h"

#include "platform/Text.h"
#include "scene/SceneState.h"

#include <cmath>

namespace kv::test::probe {

std::vector<int> KeyPoints()
{
    std::vector<int> out;
    // UpperBound is the last index, not a count, hence <=. With the flag set at points 0 and 40
    // only, the result is {0, 40}.
    for (int p = 0; p <= gTimePoints.UpperBound(); ++p)
        if (gTimePoints[p].dt002 > 0)
            out.push_back(p);
    return out;
}

std::vector<int> SectionStarts()
{
    std::vector<int> out;
    // Starts from KeyPoints, so a point whose section flag is 1 but whose key flag is 0 is left
    // out.
    for (int p : KeyPoints())
        if (gTimePoints[p].dt006 == 1)
            out.push_back(p);
    return out;
}

QString SectionTitle(int point) { return Trim(gTimePoints[point].dt007); }
QString SectionSubtitle(int point) { return Trim(gTimePoints[point].dt008); }

QStringList NoteLines(int point)
{
    QStringList out;
    // Lines count from 1 and the list from 0, so line k is at index k - 1. Blank lines stay in as
    // empty strings, which keeps the list at nine entries.
    for (int k = 1; k <= 9; ++k)
        out << Trim(gFrameNotes[point].Line(k));
    return out;
}

Piece Ball(int point)
{
    const BallFrameRec& b = gBallFrames[point];
    // For the ball, facing and shown are not filled and keep their default 0.
    Piece p;
    p.x = b.dt003;
    p.y = b.dt004;
    p.curve = b.dt006;
    p.controlX = b.dt007;
    p.controlY = b.dt008;
    p.color = Trim(b.dt022);
    return p;
}

Piece Player(int team, int player, int point)
{
    // Any team number other than 1 reads team 2's table, so callers pass 1 or 2.
    const PlayerMotionRec& m = team == 1 ? gTeam1Motion(player, point) : gTeam2Motion(player, point);
    Piece p;
    p.x = m.dt007;
    p.y = m.dt008;
    p.facing = m.dt011;
    p.shown = m.dt023;
    p.curve = m.dt010;
    p.controlX = m.dt016;
    p.controlY = m.dt017;
    p.color = Trim(m.dt022);
    return p;
}

namespace {
// The bound is inclusive, and a NaN on either side compares false and so fails. With tol 0.001,
// 5.0005 is near 5 and 5.01 is not.
bool Near(float a, float b, float tol) { return std::fabs(a - b) <= tol; }
}  // namespace

::testing::AssertionResult BallAt(int point, float x, float y, float tol)
{
    // Read once, so the failure message shows the very values that were compared.
    const Piece b = Ball(point);
    if (Near(b.x, x, tol) && Near(b.y, y, tol))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ball at point " << point << " is (" << b.x << ", " << b.y
                                         << "), expected (" << x << ", " << y << ")";
}

::testing::AssertionResult PlayerPosAt(int team, int player, int point, float x, float y, float tol)
{
    const Piece m = Player(team, player, point);
    if (Near(m.x, x, tol) && Near(m.y, y, tol))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "team " << team << " player " << player << " at point " << point
                                         << " is (" << m.x << ", " << m.y << "), expected (" << x << ", " << y
                                         << ")";
}

::testing::AssertionResult PlayerAt(int team, int player, int point, float x, float y, int facing, float tol)
{
    const Piece m = Player(team, player, point);
    // The facing must match exactly; tol covers the position only.
    if (Near(m.x, x, tol) && Near(m.y, y, tol) && m.facing == facing)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "team " << team << " player " << player << " at point " << point
                                         << " is (" << m.x << ", " << m.y << ") facing " << m.facing
                                         << ", expected (" << x << ", " << y << ") facing " << facing;
}

QString DumpPoint(int point)
{
    const TimePointRec& t = gTimePoints[point];
    // The last arg takes both texts in one pass, so a title that itself holds "%7" is printed as
    // it stands and does not swallow the subtitle. With two chained calls it would.
    QString s = QStringLiteral("point %1: key %2 section %3 start %4 seconds %5 title \"%6\" subtitle \"%7\"\n")
                    .arg(point)
                    .arg(t.dt002)
                    .arg(t.dt006)
                    .arg(t.dt009)
                    .arg(static_cast<double>(t.dt010))
                    .arg(Trim(t.dt007), Trim(t.dt008));
    const QStringList lines = NoteLines(point);
    for (int k = 0; k < lines.size(); ++k)
        if (!lines[k].isEmpty())
            s += QStringLiteral("  note %1: %2\n").arg(k + 1).arg(lines[k]);
    const FrameNoteRec& n = gFrameNotes[point];
    if (n.dt011 != 0)
        s += QStringLiteral("  note mode %1 player %2 \"%3\"\n").arg(n.dt011).arg(n.dt012).arg(Trim(n.dt013));
    const Piece b = Ball(point);
    // The curve part is a string of its own, finished before it goes in as %4, so its %1 and %2 do
    // not clash with the outer ones. With a curve flag of 0 it is empty and the line ends after
    // the colour.
    s += QStringLiteral("  ball (%1, %2) %3%4\n")
             .arg(static_cast<double>(b.x))
             .arg(static_cast<double>(b.y))
             .arg(b.color)
             .arg(b.curve ? QStringLiteral(" curve (%1, %2)")
                                .arg(static_cast<double>(b.controlX))
                                .arg(static_cast<double>(b.controlY))
                          : QString());
    for (int team = 1; team <= 2; ++team) {
        for (int i = 1; i <= 17; ++i) {
            const Piece m = Player(team, i, point);
            // A player who is not shown gets no line, so a gap in the numbers means hidden, not
            // lost.
            if (m.shown == 0)
                continue;
            s += QStringLiteral("  team %1 player %2 (%3, %4) facing %5%6\n")
                     .arg(team)
                     .arg(i)
                     .arg(static_cast<double>(m.x))
                     .arg(static_cast<double>(m.y))
                     .arg(m.facing)
                     .arg(m.curve ? QStringLiteral(" curve (%1, %2)")
                                        .arg(static_cast<double>(m.controlX))
                                        .arg(static_cast<double>(m.controlY))
                                  : QString());
        }
    }
    return s;
}

QString DumpScene(const std::vector<int>& points)
{
    QString s = QStringLiteral("key points:");
    for (int p : KeyPoints())
        s += QStringLiteral(" %1").arg(p);
    s += QStringLiteral("\nsection starts:");
    for (int p : SectionStarts())
        s += QStringLiteral(" %1").arg(p);
    s += u'\n';
    // Dumped in the order given, repeats included; an empty list leaves just the two lines above.
    for (int p : points)
        s += DumpPoint(p);
    return s;
}

}  // namespace kv::test::probe
