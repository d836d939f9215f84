/*
 * Turns the literal tables of the lessons into calls on the scene builder, and registers the
 * lessons by key. The Run functions walk a table in a fixed order, convert its UTF-8 text to
 * QString and pass each row on, so the result lands in the builder's shared scene rather than in a
 * return value. RunMergeBuild and AppendSampleHeaders also control the builder's mode: both end
 * any build run in progress and hold a BuildRunScope while they work. Tables are only read during
 * the call.
 */
#include "content/LessonKit.h"

#include "platform/Text.h"
#include "scene/Builder.h"
#include "store/BuiltinRegistry.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "store/SceneList.h"

namespace kv::lesson {

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// Team 2's names begin with "2:" where team 1's begin with "1:" (a few
// lessons write "1;" and "2;" for one slot: kept as written).
QString NameForTeam(int team, const char* utf8)
{
    // Only the first character changes, so the separator survives: for team 2 "1:GK-1" becomes
    // "2:GK-1" and "1;MF-1" becomes "2;MF-1". A name with neither prefix is the same for both
    // teams.
    QString name = Text(utf8);
    if (team == 2 && (name.startsWith(QStringLiteral("1:")) || name.startsWith(QStringLiteral("1;"))))
        name[0] = QLatin1Char('2');
    return name;
}

// Any team number other than 1 goes to team 2; there is no range check.
void Place(int team, short slot, short point, const Spot& s)
{
    if (team == 1)
        Team1PlayerPos(slot, point, s.x, s.y, s.facing);
    else
        Team2PlayerPos(slot, point, s.x, s.y, s.facing);
}

}  // namespace

void RunRoster(int team, std::span<const RosterRow> rows)
{
    for (const RosterRow& r : rows) {
        const QString name = NameForTeam(team, r.name);
        if (team == 1)
            Team1PlayerName(r.slot, r.shirt, name, Text(r.shortName), Text(r.position), Text(r.iconColour),
                            r.displayClass);
        else
            Team2PlayerName(r.slot, r.shirt, name, Text(r.shortName), Text(r.position), Text(r.iconColour),
                            r.displayClass);
    }
}

void RunTimeKeys(std::span<const TimeKeyRow> rows)
{
    for (const TimeKeyRow& r : rows)
        TimeKeyData(r.point, r.sectionStart, r.seconds, Text(r.title), Text(r.subtitle));
}

void RunBallTrack(std::span<const BallRow> rows)
{
    for (const BallRow& r : rows)
        BallPosData(r.point, r.x, r.y, Text(r.colour), Text(r.text1), Text(r.text2));
}

// The cells are grouped by slot whichever order is chosen; the order changes only the sequence of
// builder calls. With 3 points, slot 2 at the second point reads cells[(2 - 1) * 3 + 1], which is
// cells[4]. The pointer carries no length, so the caller must supply slotCount * points.size()
// cells.
void RunMoves(int team, std::span<const short> points, const Spot* cells, int slotCount, MoveOrder order)
{
    const int pointCount = static_cast<int>(points.size());
    if (order == MoveOrder::SlotBySlot) {
        for (int slot = 1; slot <= slotCount; ++slot)
            for (int i = 0; i < pointCount; ++i)
                Place(team, static_cast<short>(slot), points[i], cells[(slot - 1) * pointCount + i]);
    } else {
        for (int i = 0; i < pointCount; ++i)
            for (int slot = 1; slot <= slotCount; ++slot)
                Place(team, static_cast<short>(slot), points[i], cells[(slot - 1) * pointCount + i]);
    }
}

bool IsCurrentKey(const QString& key)
{
    const QString id = Trim(gSceneHeader.Scene_ID);
    // The header is rewritten even when the key does not match, so this test is not free of side
    // effects.
    gSceneHeader.Scene_ID = PadTo(id, 35);
    return id == key;
}

void RunNoteLine1(short point, const char* text)
{
    const QString blank = QStringLiteral(" ");
    SceneDataToTable(point, Text(text), blank, blank, blank, blank);
}

// Cells are found by the row in slotNos, not by the slot number, so slot lists may have gaps. For
// slots 1, 3, 8 and two points, slot 8 at its second point reads cells[2 * 2 + 1], which is
// cells[5].
void RunSlotMoves(int team, std::span<const short> slotNos, std::span<const short> points, const Spot* cells)
{
    const std::size_t pointCount = points.size();
    for (std::size_t row = 0; row < slotNos.size(); ++row)
        for (std::size_t i = 0; i < pointCount; ++i)
            Place(team, slotNos[row], points[i], cells[row * pointCount + i]);
}

void RunTimeKeyBall(std::span<const TimeKeyBallRow> rows)
{
    for (const TimeKeyBallRow& r : rows)
        TimeKeyBallData(r.point, r.x, r.y, Text(r.title), Text(r.subtitle), Text(r.colour), Text(r.text1),
                        Text(r.text2));
}

void RunMergeBuild(void (*team1Roster)(), void (*team2Roster)(), std::span<const MergedStrategy> strategies)
{
    EndBuildRun();
    // This must stay a named local: its destructor runs on every way out, including an exception
    // from a part.
    BuildRunScope normalAfterwards;
    BeginAppendBuild();
    team1Roster();
    team2Roster();
    for (std::size_t n = 0; n < strategies.size(); ++n) {
        const MergedStrategy& strategy = strategies[n];
        // Ten points per strategy: the third one has n = 2 and owns points 20 to 29.
        const short base = static_cast<short>(10 * n);
        BeginAppendPart(base);
        for (auto* part : strategy.parts)
            if (part != nullptr)
                part();
        // Written after the parts have run, so these values replace whatever the lesson's own time
        // keys left at the first point.
        TimePointRec& first = gTimePoints[base];
        first.dt002 = 1;
        first.dt006 = 1;
        first.dt007 = PadTo(Text(strategy.title), 40);
        first.dt008 = PadTo(QStringLiteral(" "), 40);
        first.dt010 = 1.0f;
        // The first point was marked as a key point just above, so it gets a ball colour too, even
        // if no part set a key there.
        for (int p = base; p <= base + 9; ++p)
            if (gTimePoints[p].dt002 > 0 && Trim(gBallFrames[p].dt022).isEmpty())
                gBallFrames[p].dt022 = QStringLiteral("White");
    }
}

void AppendSampleHeaders(std::span<void (*const)()> headerSets)
{
    EndBuildRun();
    BuildRunScope normalAfterwards;
    for (auto* headerSet : headerSets) {
        // A fresh header comes first so that fields one procedure leaves unset do not carry over
        // from the previous sample.
        NewBuiltinSceneHeader();
        headerSet();
        AppendSceneListEntry();
    }
}

void RegisterLessons(std::span<const BuiltinLesson> lessons)
{
    for (const BuiltinLesson& l : lessons) {
        const QString key = QString::fromLatin1(l.key);
        // A null header skips only this call; the build procedure below is still registered under
        // the key.
        if (l.headerSet != nullptr)
            RegisterBuiltinHeader(key, l.headerSet);
        RegisterBuiltinBuild(key, l.dataMake);
    }
}

}  // namespace kv::lesson
