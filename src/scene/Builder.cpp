/*
 * Writes scene content into the global header, time point, ball, note, player and space tables.
 * gBuildMode decides where a value lands: at the point given, packed into a board slot, or scaled
 * along the scene. During a build run the key-point procedures record in gBuildStepMap where each
 * source point went, and the note, ball and position procedures read that map, so a part's key
 * points have to be written before anything that refers to them. The curve, space and note-mode
 * procedures use their indices as given.
 */
#include "scene/Builder.h"

#include "platform/AppError.h"
#include "platform/Text.h"
#include "scene/PitchView.h"
#include "scene/SceneIds.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "app/TextHelpers.h"

namespace kv {

namespace {

QString Blanks(int width) { return QString(width, u' '); }

// Target point of the key-point procedures: in append mode the next point of
// the slot, remembered for the source point; the tenth and later key points
// of a part all land on the slot's last point.
short KeyTargetPoint(short point)
{
    if (gBuildMode != 1)
        return point;
    const short target = static_cast<short>(CheckInt16(gBuildStepBase + gBuildStepCount));
    gBuildStepMap[point] = target;
    // With base 20 the first key point goes to 20 and the tenth to 29; the count then stays at 9,
    // so an eleventh overwrites 29.
    gBuildStepCount = static_cast<short>(gBuildStepCount + 1 > 9 ? 9 : gBuildStepCount + 1);
    return target;
}

// Target point of TimeKeyData in time-scaled mode: the part's base plus the
// source point times the scale (a single, rounded half to even), moved on past
// the last target point and held at the part's limit; it becomes the last
// target point and is remembered for the source point.
short ScaledKeyTargetPoint(short point)
{
    const float scaled = static_cast<float>(point) * gBuildTimeScale;
    long long target = gBuildStepBase + RoundHalfEven(scaled);
    // With base 20 and scale 2.5, source point 1 gives 2.5, rounded to 2, so 22. If 22 was already
    // the last target, the key point moves on to 23.
    if (target <= gBuildStepCount)
        target = gBuildStepCount + 1;
    // The limit is applied after the step forward and wins over it: once it is reached, further
    // key points of the part share that point and overwrite each other.
    if (target > gBuildStepLimit)
        target = gBuildStepLimit;
    const short t = static_cast<short>(CheckInt16(target));
    gBuildStepMap[point] = t;
    // In this mode gBuildStepCount holds the last target point itself, not a number of points as
    // in append mode.
    gBuildStepCount = t;
    return t;
}

// Target point of the note, ball and player procedures.
short MappedPoint(short point) { return gBuildMode > 0 ? gBuildStepMap[point] : point; }

// One team's global tables, gathered so that the name and position code exists once. The struct is
// passed by value, but its members are references, so ++t.count still changes the global counter.
struct TeamBuild {
    SceneArray<PlayerHeaderRec>& header;
    SceneGrid<PlayerMotionRec>& motion;
    SceneArray<short>& list;
    SceneArray<short>& map;
    short& count;
    short team;
    QString color;
};

TeamBuild Team(int team)
{
    // Any number other than 1 selects team 2.
    if (team == 1)
        return {gTeam1Header, gTeam1Motion, gBuildTeam1List, gBuildTeam1Map, gBuildTeam1Count, 1,
                QStringLiteral("Team1")};
    return {gTeam2Header, gTeam2Motion, gBuildTeam2List, gBuildTeam2Map, gBuildTeam2Count, 2,
            QStringLiteral("Team2")};
}

// Fills the player's header entry for either team. In append mode it also builds the roster list
// through which PlayerPos later finds its slots.
void PlayerName(TeamBuild t, short player, short shirtNumber, const QString& name, const QString& shortName,
                const QString& position, const QString& iconColor, short displayClass)
{
    PlayerHeaderRec& r = t.header[player];
    r.Scene_ID = PadTo(gSceneHeader.Scene_ID, 35);
    r.dt001 = PadTo(QStringLiteral("Plyr") + NewUniqueId(), 35);
    r.dt002 = t.team;
    r.dt003 = player;
    r.dt004 = player;
    r.dt005 = shirtNumber;
    r.dt006 = PadTo(name, 40);
    r.dt007 = PadTo(shortName, 20);
    r.dt008 = PadTo(position, 20);
    QString icon = iconColor;
    // An icon colour passed by the caller wins. Otherwise a position text containing "GK"
    // (case-sensitive) gives "GK", and any other gives the team's own colour name.
    if (icon.isEmpty())
        icon = position.contains(QLatin1String("GK")) ? QStringLiteral("GK") : t.color;
    r.dt009 = PadTo(icon, 20);
    r.dt010 = 0;
    r.dt011 = 0;
    r.dt012 = Blanks(20);
    r.dt013 = Blanks(40);
    r.dt014 = Blanks(40);
    r.dt015 = 1;
    r.dt016 = 0;
    r.dt017 = 0;
    r.dt018 = displayClass;
    // The list is filled from index 1 in call order: naming players 4 and 9 gives list[1] = 4 and
    // list[2] = 9. From the eighteenth on, the header is still written but the list no longer
    // grows.
    if (gBuildMode == 1 && t.count < 17) {
        ++t.count;
        t.list[t.count] = player;
    }
}

// Translates point and player according to the build mode, then stores the position in the team's
// motion grid.
void PlayerPos(TeamBuild t, short player, short point, float x, float y, float facing)
{
    short targetPoint = point;
    short targetPlayer = player;
    if (gBuildMode > 0)
        targetPoint = gBuildStepMap[point];
    // Only append mode moves players onto the board roster; the time-scaled
    // mode keeps every player in his own slot.
    if (gBuildMode == 1) {
        // A map entry of 0 means this source player has not appeared in the current part. With
        // list[1] = 4 and list[2] = 9, the first player met, say 7, gets slot 4 for the whole part
        // and the next new one gets 9. This counts with the same t.count that naming the roster
        // used, so BeginAppendPart must have set it back to 0.
        if (t.map[player] == 0) {
            ++t.count;
            t.map[player] = t.count;
        }
        targetPlayer = t.list[t.map[player]];
    }
    PlayerMotionRec& m = t.motion(targetPlayer, targetPoint);
    m.dt007 = x;
    m.dt008 = y;
    // Rounding half to even makes both 89.5 and 90.5 a facing of 90.
    m.dt011 = static_cast<short>(CheckInt16(RoundHalfEven(facing)));
    m.dt019 = Blanks(40);
    m.dt020 = Blanks(40);
    m.dt021 = Blanks(60);
    m.dt022 = PadTo(t.color, 20);
    m.dt023 = 1;
}

// Section title or subtitle of TimeKeyData: the text as passed, or when it is
// blank the scene's name (subject) in normal mode and the kept build title
// (subtitle) in append mode.
QString SectionText(const QString& text, const QString& headerText, const QString& buildText)
{
    // Trimming only decides whether the text is blank; a text with content goes to PadTo with its
    // own spaces.
    if (!Trim(text).isEmpty())
        return PadTo(text, 40);
    // Time-scaled mode takes the kept build text too, since only mode 0 reads the header here.
    return PadTo(Trim(gBuildMode == 0 ? headerText : buildText), 40);
}

}  // namespace

// ---- Header -----------------------------------------------------------------

void GameSceneDataSet(const QString& sceneId, const QString& title, const QString& subtitle, double seconds,
                      short pointCount, short sectionMarker)
{
    SceneHeader& h = gSceneHeader;
    h.Game_ID = PadTo(MakeGameId(), 35);
    h.Scene_ID = PadTo(sceneId, 35);
    h.dt023 = PadTo(title, 60);
    h.dt024 = PadTo(subtitle, 60);
    h.dt007 = seconds;
    h.dt010 = pointCount;
    h.dt018 = static_cast<float>(gGameCategory);
    h.dt042 = sectionMarker;
    h.dt034 = PadTo(QStringLiteral("PAT"), 40);
    // The category selects dt019 and dt020, for example 105 and 68 for 11. A category not listed
    // leaves both as they were.
    switch (gGameCategory) {
    case 3: h.dt019 = 37; h.dt020 = 28; break;
    case 5: h.dt019 = 40; h.dt020 = 20; break;
    case 8: h.dt019 = 68; h.dt020 = 50; break;
    case 11: h.dt019 = 105; h.dt020 = 68; break;
    default: break;
    }
    // During a build run the unpadded texts are kept as well, and become the defaults SectionText
    // uses for blank section texts.
    if (gBuildMode > 0) {
        gBuildTitle = title;
        gBuildSubtitle = subtitle;
    }
}

void GameSceneDataControlSet(const QString& categoryKey, const QString& themeList, const QString& displayFlags,
                             const QString& pitchName)
{
    // These header fields are written in normal mode only. During a build run the call does
    // nothing, so a merged lesson leaves the receiving scene's values alone; the next two
    // procedures follow the same rule.
    if (gBuildMode != 0)
        return;
    SceneHeader& h = gSceneHeader;
    h.dt032 = PadTo(categoryKey, 40);
    h.dt033 = PadTo(themeList, 250);
    h.dt050 = PadTo(displayFlags, 40);
    h.dt043 = pitchName;
}

void GameSceneDataExpSet(const QString& exp1, const QString& exp2, const QString& exp3, const QString& exp4,
                         const QString& exp5)
{
    if (gBuildMode != 0)
        return;
    SceneHeader& h = gSceneHeader;
    h.dt025 = exp1;
    h.dt026 = exp2;
    h.dt027 = exp3;
    h.dt028 = exp4;
    h.dt029 = exp5;
}

void GameSceneDataInfSet(const QString& task1, const QString& task2, const QString& task3, const QString& remark1,
                         const QString& remark2)
{
    if (gBuildMode != 0)
        return;
    SceneHeader& h = gSceneHeader;
    h.dt037 = task1;
    h.dt038 = task2;
    h.dt039 = task3;
    h.dt040 = remark1;
    h.dt041 = remark2;
}

// ---- Notes ----------------------------------------------------------------------

void SceneDataToTable(short point, const QString& line1, const QString& line2, const QString& line3,
                      const QString& line4, const QString& line5)
{
    // Needs the map entry left by the key-point procedure. The record stores this target as its
    // own point number, not the source point.
    const short target = MappedPoint(point);
    FrameNoteRec& n = gFrameNotes[target];
    n.Scene_ID = PadTo(gSceneHeader.Scene_ID, 35);
    n.dt001 = target;
    // SqlSafeText runs before the padding, so a change in length cannot upset the fixed field
    // width.
    n.dt002 = PadTo(SqlSafeText(line1), 40);
    n.dt003 = PadTo(SqlSafeText(line2), 40);
    n.dt004 = PadTo(SqlSafeText(line3), 40);
    n.dt005 = PadTo(SqlSafeText(line4), 40);
    n.dt006 = PadTo(SqlSafeText(line5), 40);
}

void SceneNoteModeSet(short point, short noteMode, short notePlayer, const QString& comment)
{
    // Touches three fields only, so note lines stored earlier by SceneDataToTable stay in place.
    FrameNoteRec& n = gFrameNotes[point];
    n.dt011 = noteMode;
    n.dt012 = notePlayer;
    n.dt013 = PadTo(comment, 60);
}

// ---- Rosters ----------------------------------------------------------------------

void Team1PlayerName(short player, short shirtNumber, const QString& name, const QString& shortName,
                     const QString& position, const QString& iconColor, short displayClass)
{
    PlayerName(Team(1), player, shirtNumber, name, shortName, position, iconColor, displayClass);
}

void Team2PlayerName(short player, short shirtNumber, const QString& name, const QString& shortName,
                     const QString& position, const QString& iconColor, short displayClass)
{
    PlayerName(Team(2), player, shirtNumber, name, shortName, position, iconColor, displayClass);
}

// ---- Key points, ball and players ----------------------------------------------

void TimeKeyData(short point, short sectionStart, float sectionSeconds, const QString& title,
                 const QString& subtitle)
{
    // Choosing the target also advances the step state in both build modes. A repeated call for
    // the same source point is therefore treated as a new key point and remaps the source point.
    const short target = gBuildMode == 2 ? ScaledKeyTargetPoint(point) : KeyTargetPoint(point);
    TimePointRec& t = gTimePoints[target];
    t.dt002 = 1;
    t.dt006 = sectionStart;
    t.dt009 = gBuildStepBase;
    t.dt010 = sectionSeconds;
    t.dt007 = SectionText(title, gSceneHeader.dt023, gBuildTitle);
    t.dt008 = SectionText(subtitle, gSceneHeader.dt024, gBuildSubtitle);
    // The mirror and half-turn settings in force at the time of the call are stored with the key
    // point.
    t.dt017 = gPitchView.gMirrorLR;
    t.dt018 = gPitchView.gHalfTurn;
}

// Writes a key point and its ball in one call. Unlike TimeKeyData it stores blank titles as blank,
// without falling back on the scene's texts.
void TimeKeyBallData(short point, float ballX, float ballY, const QString& title, const QString& subtitle,
                     const QString& ballColor, const QString& ballText1, const QString& ballText2)
{
    const short target = KeyTargetPoint(point);
    TimePointRec& t = gTimePoints[target];
    t.dt002 = 1;
    t.dt007 = PadTo(title, 40);
    t.dt008 = PadTo(subtitle, 40);
    BallFrameRec& b = gBallFrames[target];
    b.dt003 = ballX;
    b.dt004 = ballY;
    b.dt022 = ballColor;
    b.dt018 = PadTo(ballText1, 40);
    b.dt019 = PadTo(ballText2, 40);
}

void BallPosData(short point, float x, float y, const QString& color, const QString& text1, const QString& text2)
{
    // Only the ball record changes; the time point is not marked as a key point.
    BallFrameRec& b = gBallFrames[MappedPoint(point)];
    b.dt003 = x;
    b.dt004 = y;
    b.dt022 = color;
    b.dt018 = PadTo(text1, 40);
    b.dt019 = PadTo(text2, 40);
}

void Team1PlayerPos(short player, short point, float x, float y, float facing)
{
    PlayerPos(Team(1), player, point, x, y, facing);
}

void Team2PlayerPos(short player, short point, float x, float y, float facing)
{
    PlayerPos(Team(2), player, point, x, y, facing);
}

void BallCurvePos(short point, float controlX, float controlY, const QString& /*color*/,
                  const QString& /*text1*/, const QString& /*text2*/)
{
    BallFrameRec& b = gBallFrames[point];
    b.dt006 = 1;
    b.dt007 = controlX;
    b.dt008 = controlY;
    // Replaces the colour stored by BallPosData, so whichever of the two is called last for a
    // point decides it.
    b.dt022 = QStringLiteral("Blue");
}

void Team1PlayerCurvePos(short player, short point, float controlX, float controlY)
{
    PlayerMotionRec& m = gTeam1Motion(player, point);
    m.dt010 = 1;
    m.dt016 = controlX;
    m.dt017 = controlY;
    // Replaces the team colour that Team1PlayerPos stores in the same field; calling that
    // afterwards would put "Team1" back.
    m.dt022 = PadTo(QStringLiteral("Cyan"), 20);
    gSceneDirty = 1;
}

// ---- Free spaces and mirror --------------------------------------------------------

void SceneSpaceSet(short slot, short point, float centreX, float centreY, float sizeX, float sizeY)
{
    // Also sets Space_KeyFr, which SceneSpaceToTable leaves untouched, and always shows the space.
    SpaceRec& s = gSpaces(slot, point);
    s.Space_KeyFr = 1;
    s.Space_Disp = 1;
    s.Space_X1 = centreX;
    s.Space_Y1 = centreY;
    // X2 and Y2 hold the size, not a second corner.
    s.Space_X2 = sizeX;
    s.Space_Y2 = sizeY;
}

void SceneSpaceToTable(short slot, short point, short shown, float centreX, float centreY, float sizeX,
                       float sizeY)
{
    SpaceRec& s = gSpaces(slot, point);
    s.Space_Disp = shown;
    s.Space_X1 = centreX;
    s.Space_Y1 = centreY;
    s.Space_X2 = sizeX;
    s.Space_Y2 = sizeY;
}

void MirrorScene()
{
    // Covers the whole table, not just the points in use. A second call turns the signs back.
    for (int p = 0; p <= kLastPointBound; ++p) {
        BallFrameRec& b = gBallFrames[p];
        b.dt004 = -b.dt004;
        b.dt008 = -b.dt008;
        for (auto* motion : {&gTeam1Motion, &gTeam2Motion}) {
            for (int i = 1; i <= 17; ++i) {
                PlayerMotionRec& m = (*motion)(i, p);
                m.dt008 = -m.dt008;
                m.dt017 = -m.dt017;
                // Negated in a wider type, so -32768 reaches CheckInt16 as 32768 instead of
                // wrapping.
                m.dt011 = static_cast<short>(CheckInt16(-static_cast<long long>(m.dt011)));
            }
        }
    }
}

// ---- Build runs ------------------------------------------------------------------------

void BeginAppendBuild()
{
    gBuildMode = 1;
    // The lists are cleared only here because they hold the board roster for the whole run; maps
    // and counts are cleared again for each part.
    for (int i = 0; i <= kBuildRosterBound; ++i) {
        gBuildTeam1List[i] = 0;
        gBuildTeam2List[i] = 0;
        gBuildTeam1Map[i] = 0;
        gBuildTeam2Map[i] = 0;
    }
    gBuildTeam1Count = 0;
    gBuildTeam2Count = 0;
}

void BeginAppendPart(short stepBase)
{
    // The roster lists stay, so the next lesson's first player again takes the first listed slot.
    // gBuildStepMap keeps the previous part's entries until new key points overwrite them.
    for (int i = 0; i <= kBuildRosterBound; ++i) {
        gBuildTeam1Map[i] = 0;
        gBuildTeam2Map[i] = 0;
    }
    // Until now the counts held the roster size; from here they count the players met in this
    // part.
    gBuildTeam1Count = 0;
    gBuildTeam2Count = 0;
    gBuildStepBase = stepBase;
    gBuildStepCount = 0;
}

void BeginTimeScaledBuild()
{
    gBuildMode = 2;
    // Starting at -1 lets the first key point land on point 0.
    gBuildStepCount = -1;
    gBuildTitle = Trim(gSceneHeader.dt023);
    gBuildSubtitle = Trim(gSceneHeader.dt024);
}

// The last target point is deliberately carried over from the previous part: if that was 10 and
// the new base is also 10, source point 0 goes to 11, provided the limit allows it.
void BeginTimeScaledPart(short stepBase, float timeScale, short stepLimit)
{
    gBuildStepBase = stepBase;
    gBuildTimeScale = timeScale;
    gBuildStepLimit = stepLimit;
}

void EndBuildRun() { ResetBuilderState(); }

}  // namespace kv
