#pragma once
// The one current scene and the state that goes with it: header, 101 time
// points, notes, ball, two rosters with every player's motion, free spaces,
// area and link records, the shown-point copies, where the scene came from,
// the scene list, the identifier state and the builder's working state.
// Tests call ResetSceneState() to get back to program-start values.
#include "scene/SceneArrays.h"
#include "scene/SceneRecords.h"

#include <QString>

namespace kv {

// Bounds of the scene arrays.
inline constexpr int kLastPointBound = 100;   // points 0..100
inline constexpr int kPlayerBound = 30;       // players 0..30 (1..17 used)
inline constexpr int kSpaceSlotBound = 10;    // free-space slots 0..10
inline constexpr int kAreaBound = 10;         // area settings 0..10
inline constexpr int kLinkLineBound = 20;     // link-line entries 0..20
inline constexpr int kBuildRosterBound = 17;  // builder roster lists 0..17

// ---- The current scene ---------------------------------------------------
inline SceneHeader gSceneHeader;
inline SceneArray<TimePointRec> gTimePoints{kLastPointBound};
inline SceneArray<FrameNoteRec> gFrameNotes{kLastPointBound};
inline SceneArray<BallFrameRec> gBallFrames{kLastPointBound};
inline SceneGrid<PlayerMotionRec> gTeam1Motion{kPlayerBound, kLastPointBound};  // (player, point)
inline SceneGrid<PlayerMotionRec> gTeam2Motion{kPlayerBound, kLastPointBound};
inline SceneArray<PlayerHeaderRec> gTeam1Header{kPlayerBound};  // rosters; the data file import may enlarge them
inline SceneArray<PlayerHeaderRec> gTeam2Header{kPlayerBound};
inline SceneGrid<SpaceRec> gSpaces{kSpaceSlotBound, kLastPointBound};  // (slot, point)
inline SceneArray<AreaRec> gAreaSettings{kAreaBound};
inline SceneArray<LinkLineRec> gLinkLines{kLinkLineBound};
inline QString gDisplayFlags = QString(40, u'0');  // the scene's display switches (header dt050)

// The shown point (filled and used by the boards and the renderer).
inline BallFrameRec gBallCurrent;
inline SceneArray<PlayerMotionRec> gTeam1Current{kPlayerBound};
inline SceneArray<PlayerMotionRec> gTeam2Current{kPlayerBound};
inline SceneArray<PlayerMotionRec> gTeam1ScreenPos{kPlayerBound};
inline SceneArray<PlayerMotionRec> gTeam2ScreenPos{kPlayerBound};
inline SceneArray<SpaceRec> gCurSpaces{kSpaceSlotBound};
inline SceneArray<PieceStateRec> gTeam1PieceState{kPlayerBound};
inline SceneArray<PieceStateRec> gTeam2PieceState{kPlayerBound};
inline PieceStateRec gBallPieceState;  // hold state of the ball
inline SceneArray<short> gTeam1ImageNo{kPlayerBound};
inline SceneArray<short> gTeam2ImageNo{kPlayerBound};

// ---- Points, sections and timing -----------------------------------------
inline short gLastPoint = 100;
inline short gStartPoint = 0;      // working range; the strategy board narrows it to one tactic
inline short gEndPoint = 100;
inline short gCurrentPoint = 0;    // point shown on the current board
inline short gBoardPoint = 0;      // placement 0..9 within the strategy board's tactic
inline short gLastKeyPoint = 0;    // last key point of the latest recomputation
inline short gSectionStart = 0;    // section of the current point
inline short gSectionEnd = 0;
inline double gSceneSeconds = 0;   // play time of the scene or section (s)
inline double gPointSeconds = 0;   // seconds per point

// ---- Teams ------------------------------------------------------------------
inline constexpr int kDefaultTeamColor1 = 0xFF8080;  // RGB(128, 128, 255), red in the low byte
inline constexpr int kDefaultTeamColor2 = 0x8080FF;  // RGB(255, 128, 128)
inline int gTeamColor1 = kDefaultTeamColor1;
inline int gTeamColor2 = kDefaultTeamColor2;
inline short gTeam1Size = 17;
inline short gTeam2Size = 17;
// Running numbers of the default player labels.
inline short gDefenderLabelCount = 0;
inline short gMidfielderLabelCount = 0;
inline short gForwardLabelCount = 0;

// ---- Origin and state of the current scene --------------------------------
inline short gSceneOpenMode = 0;   // 1 new from an add button, 2 opened or saved, 6 from the pass analysis
inline short gDataSource = 0;      // 0 user db, 1 new/saved as new, 2 copy, 3 data file, 11 sample db, 21 built-in
inline short gReadOnlyScene = 0;   // 1 for sample and built-in scenes
inline short gSceneDirty = 0;      // 0 unchanged, 1 changed, 2 back from a board
inline short gSceneListStale = 0;  // 1 when the scene lists must be read again
inline int gSceneListIndex = 0;    // scene-list entry of the current scene
inline short gMaxSceneNumber = 0;  // highest scene number shown in any scene grid
inline QString gSelCategoryKey;    // category key of the current selection
inline QString gSelThemeList;      // theme list (key) of the current selection

// ---- Scene list ---------------------------------------------------------------
// Entries 1..gSceneCount; entry 0 always exists and holds no scene.
inline SceneArray<SceneListEntry> gSceneList{0};
inline short gSceneCount = 0;

// ---- Identifiers ----------------------------------------------------------------
inline QString gInstallationId;     // kept in the settings; at most 15 characters
inline short gUniqueIdCounter = 0;  // last counter value used by NewUniqueId (1..9999)
inline bool gIdSettingsLoaded = false;  // the two above were read from the settings
inline short gIdCounterReserve = 0;     // ids left before the stored counter must move on

// ---- Builder state ------------------------------------------------------------------
inline short gBuildMode = 0;        // 0 normal, 1 append (merge into a strategy slot), 2 time-scaled
inline short gBuildStepBase = 0;    // first target point of the slot being filled
inline short gBuildStepCount = 0;   // key points placed in the slot, 0..9 (time-scaled: last target point)
inline short gBuildStepLimit = 0;   // time-scaled: highest target point of the part
inline float gBuildTimeScale = 0;   // time-scaled: target offset per source point
inline SceneArray<short> gBuildStepMap{kLastPointBound};  // source point -> target point
inline SceneArray<short> gBuildTeam1List{kBuildRosterBound};  // board roster slots named in append mode
inline SceneArray<short> gBuildTeam2List{kBuildRosterBound};
inline SceneArray<short> gBuildTeam1Map{kBuildRosterBound};   // source player -> running number
inline SceneArray<short> gBuildTeam2Map{kBuildRosterBound};
inline short gBuildTeam1Count = 0;
inline short gBuildTeam2Count = 0;
inline QString gBuildTitle;         // default section texts in append mode
inline QString gBuildSubtitle;

// Every global above back to its program-start value (arrays dimensioned
// with default records). Does not touch the settings.
void ResetSceneState();
// The builder state alone back to its start values.
void ResetBuilderState();

}  // namespace kv
