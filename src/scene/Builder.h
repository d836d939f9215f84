#pragma once
// The builder procedures: the one way built-in content writes the current
// scene. They only store values; the caller recomputes the points afterwards.
//
// Normal mode (gBuildMode 0) writes every value at the point and player given.
// Append mode (gBuildMode 1) packs the key points of a lesson into the ten
// points of one strategy-board slot starting at gBuildStepBase and maps the
// lesson's players onto the roster slots named in append mode, in order of
// first appearance. The content drives append mode as follows: set
// gBuildMode 1 and clear both roster lists and counts (BeginAppendBuild);
// name the board roster with Team1PlayerName / Team2PlayerName; then before
// every merged lesson set both counts to 0, clear both maps, set
// gBuildStepBase to the slot's first point and gBuildStepCount to 0
// (BeginAppendPart) and call the lesson's key-point, ball and move procedures.
//
// Time-scaled mode (gBuildMode 2) lays the parts of other lessons one after
// another along one scene: TimeKeyData puts each key point at gBuildStepBase
// plus the point times gBuildTimeScale (rounded half to even), always after
// the previous target point and at most at gBuildStepLimit; the ball, note
// and player procedures follow the key point of their source point, and
// every player keeps his own slot. Empty section texts take the title and
// subtitle of the header in memory when the build began
// (BeginTimeScaledBuild, then BeginTimeScaledPart before each part).
//
// Out-of-range points, players or slots raise the array error to the caller.
#include <QString>

namespace kv {

// The source export writes GameSceneDataSet without the section marker,
// GameSceneDataControlSet without the pitch name and the player-name
// procedures without the display class; read back, such calls take no
// section marker, the standard pitch and a shown player.

// ---- Header --------------------------------------------------------------------
void GameSceneDataSet(const QString& sceneId, const QString& title, const QString& subtitle, double seconds,
                      short pointCount, short sectionMarker = 0);
void GameSceneDataControlSet(const QString& categoryKey, const QString& themeList, const QString& displayFlags,
                             const QString& pitchName = QStringLiteral("標準ピッチ"));
void GameSceneDataExpSet(const QString& exp1, const QString& exp2, const QString& exp3, const QString& exp4,
                         const QString& exp5);
void GameSceneDataInfSet(const QString& task1, const QString& task2, const QString& task3, const QString& remark1,
                         const QString& remark2);

// ---- Notes -----------------------------------------------------------------------
void SceneDataToTable(short point, const QString& line1, const QString& line2, const QString& line3,
                      const QString& line4, const QString& line5);
void SceneNoteModeSet(short point, short noteMode, short notePlayer, const QString& comment);

// ---- Rosters ---------------------------------------------------------------------
void Team1PlayerName(short player, short shirtNumber, const QString& name, const QString& shortName,
                     const QString& position, const QString& iconColor, short displayClass = 1);
void Team2PlayerName(short player, short shirtNumber, const QString& name, const QString& shortName,
                     const QString& position, const QString& iconColor, short displayClass = 1);

// ---- Key points, ball and players ----------------------------------------------
void TimeKeyData(short point, short sectionStart, float sectionSeconds, const QString& title,
                 const QString& subtitle);
void TimeKeyBallData(short point, float ballX, float ballY, const QString& title, const QString& subtitle,
                     const QString& ballColor, const QString& ballText1, const QString& ballText2);
void BallPosData(short point, float x, float y, const QString& color, const QString& text1, const QString& text2);
void Team1PlayerPos(short player, short point, float x, float y, float facing);
void Team2PlayerPos(short player, short point, float x, float y, float facing);
// The colour and texts are accepted and not used: the curve is always "Blue".
void BallCurvePos(short point, float controlX, float controlY, const QString& color, const QString& text1,
                  const QString& text2);
void Team1PlayerCurvePos(short player, short point, float controlX, float controlY);

// ---- Free spaces and mirror ------------------------------------------------------
void SceneSpaceSet(short slot, short point, float centreX, float centreY, float sizeX, float sizeY);
void SceneSpaceToTable(short slot, short point, short shown, float centreX, float centreY, float sizeX,
                       float sizeY);
// Negates every y (and control-point y) of the ball and of players 1..17 of
// both teams, and their facings (not brought back into 0..359).
void MirrorScene();

// ---- Build runs ------------------------------------------------------------------
// Append mode on, both roster lists, maps and counts cleared.
void BeginAppendBuild();
// Start of one merged lesson in append mode: counts 0, maps cleared, step
// base, step count 0.
void BeginAppendPart(short stepBase);
// Time-scaled mode on, no target point used yet, the header's title and
// subtitle kept as the default section texts.
void BeginTimeScaledBuild();
// Start of one part in time-scaled mode: its base point, the target offset
// per source point and its highest target point.
void BeginTimeScaledPart(short stepBase, float timeScale, short stepLimit);
// Normal mode with empty append lists, maps, counts and step state. Every
// build and registration run ends with it, so no mode is left on for the
// next build.
void EndBuildRun();

// Runs EndBuildRun when it goes out of scope, also on an error.
class BuildRunScope {
public:
    BuildRunScope() = default;
    ~BuildRunScope() { EndBuildRun(); }
    BuildRunScope(const BuildRunScope&) = delete;
    BuildRunScope& operator=(const BuildRunScope&) = delete;
};

}  // namespace kv
