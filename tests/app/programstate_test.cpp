// ResetProgramState, the one reset the tests use, against a fresh start: the
// globals of every state header are read as the test program starts, set to
// values no start state has, and must read as at the start after the reset.
// A group whose reset is left out, or a reset that misses a variable or puts
// back another value than the one the program starts with, fails here.
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "board/BoardState.h"
#include "board/OverlayState.h"
#include "board/PieceWork.h"
#include "board/PitchToolState.h"
#include "board/ScenePlay.h"
#include "digitiser/DigitiserState.h"
#include "render/FrameState.h"
#include "render/IconStore.h"
#include "render/MarkerState.h"
#include "render/PhotoState.h"
#include "render/RenderState.h"
#include "scene/DigitizeTable.h"
#include "scene/MotionState.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "scene/ThemeCatalogue.h"
#include "shell/WebState.h"
#include "store/SceneSave.h"
#include "store/StoreHooks.h"
#include "store/StoreState.h"
#include "store/ThemeState.h"
#include "strategy/TacticBoard.h"
#include "strategy/TboardList.h"
#include "support/ProgramState.h"
#include "support/TempRoots.h"
#include "viewer/DataSelect.h"
#include "vision/KanjiMaterial.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// How a value reads, and a change that always leaves it different.
template <class T>
    requires std::is_arithmetic_v<T>
QString Show(const T& v)
{
    // Seventeen significant digits tell any two different doubles apart, and a float widens to
    // double without loss, so even a tiny drift in a restored value changes the text.
    if constexpr (std::is_floating_point_v<T>)
        return QString::number(double(v), 'g', 17);
    else
        return QString::number(v);
}
// Moves the value by a step that stays visible after the cast: a short at 0 becomes 37, an
// unsigned 8-bit 250 wraps to 31. A narrow type can wrap but not land on its old value, as 37 is
// no multiple of its range.
template <class T>
    requires std::is_arithmetic_v<T>
void Dirty(T& v)
{
    // A bool has to be negated, because adding 37 to true gives 38, which casts back to true and
    // would change nothing.
    if constexpr (std::is_same_v<T, bool>)
        v = !v;
    else
        v = static_cast<T>(v + 37);
}
// The quotes keep an empty text and leading or trailing blanks visible in a failure message.
QString Show(const QString& v) { return u'"' + v + u'"'; }
void Dirty(QString& v) { v += QStringLiteral("#残り"); }
QString Show(const PointXY& v) { return Show(v.x) + u',' + Show(v.y); }
// Moving x alone is enough, since the text joins both coordinates: (0, 0) goes from "0,0" to
// "3.5,0".
void Dirty(PointXY& v) { v.x += 3.5f; }
// The alpha is part of the text, so two colours that differ only in transparency read differently.
// An invalid colour gets its own word, because name() would give it the text of black.
QString Show(const QColor& v) { return v.isValid() ? v.name(QColor::HexArgb) : QStringLiteral("invalid"); }
void Dirty(QColor& v) { v = v == QColor(1, 2, 3) ? QColor(4, 5, 6) : QColor(1, 2, 3); }
// Arrays: the last element (a reset loop that stops short misses it).
template <class T, size_t N>
QString Show(const T (&a)[N]) { return Show(a[N - 1]); }
// Only the last element is changed, the same one Show reads. The overloads for single values stand
// above the array ones because a plain number belongs to no namespace, so argument-dependent
// lookup cannot find an overload declared later.
template <class T, size_t N>
void Dirty(T (&a)[N]) { Dirty(a[N - 1]); }
template <class T, size_t N>
QString Show(const std::array<T, N>& a) { return Show(a[N - 1]); }
template <class T, size_t N>
void Dirty(std::array<T, N>& a) { Dirty(a[N - 1]); }
// Scene tables: their bounds (their contents are probed field by field).
template <class T>
QString Show(const SceneArray<T>& a) { return QString::number(a.UpperBound()); }
// Growing by 3 gives another bound, so a table ending at 10 must come back from 13.
template <class T>
void Dirty(SceneArray<T>& a) { a.Redim(a.UpperBound() + 3); }
// Both bounds go into the text, so a grid of 4 by 9 reads "4x9"; a reset that restores one
// dimension only leaves "4x11" or "6x9" and fails.
template <class T>
QString Show(const SceneGrid<T>& g) { return Show(g.UpperBound1()) + u'x' + Show(g.UpperBound2()); }
template <class T>
void Dirty(SceneGrid<T>& g) { g.Redim(g.UpperBound1() + 2, g.UpperBound2() + 2); }
// Hooks: set or not.
template <class R, class... A>
QString Show(const std::function<R(A...)>& f) { return f ? QStringLiteral("set") : QStringLiteral("unset"); }
// The stub returns a default R, and for void the same expression is a valid empty return. A hook
// that is already set would still read "set" after this, so only hooks that start unset can stand
// in the list.
template <class R, class... A>
void Dirty(std::function<R(A...)>& f) { f = [](A...) -> R { return R(); }; }
template <class R, class... A>
QString Show(R (*const& f)(A...)) { return f ? QStringLiteral("set") : QStringLiteral("unset"); }
template <class R, class... A>
void Dirty(R (*&f)(A...)) { f = [](A...) -> R { return R(); }; }
// Maps: their size.
template <class K, class V>
QString Show(const std::map<K, V>& m) { return QString::number(m.size()); }
// Indexing inserts the missing entry, so an empty map goes from size 0 to 1. Were the default key
// already present, the size would stay and the test would stop at its own check.
template <class K, class V>
void Dirty(std::map<K, V>& m) { m[K{}]; }
template <class T>
QString Show(const std::optional<T>& o) { return o ? QStringLiteral("set") : QStringLiteral("unset"); }
template <class T>
void Dirty(std::optional<T>& o) { o = o ? std::nullopt : std::optional<T>(T{}); }

// One global under test, with its type hidden behind two closures, so that numbers, texts, tables
// and hooks fit in one vector and one loop can handle them.
struct Probe {
    QString header;
    QString name;
    std::function<QString()> read;
    std::function<void()> dirty;
};

// Binds an accessor to the Show and Dirty overloads that its type selects at compile time. An
// overload for a plain number has to be declared above this point to be found.
template <class Get>
Probe MakeProbe(const char* header, const char* name, Get get)
{
    // The accessor is kept, not the reference it returns, and is called anew for each read or
    // change. An element such as the last time point is therefore looked up in the table as it is
    // then, even if a Redim or the reset has moved the storage.
    return {QString::fromLatin1(header), QString::fromLatin1(name), [get] { return Show(get()); },
            [get] { Dirty(get()); }};
}

// Every global of the state headers that a plain value stands for, and
// fields and elements of the records and tables.
std::vector<Probe> Probes()
{
    std::vector<Probe> probes;
    const char* header = "";
// The expression is written once and becomes both accessor and printed name, so the two cannot
// drift apart. The auto& return type keeps an array an array with its length, and the empty
// capture list means that only globals and constants can be named.
#define P(expr) probes.push_back(MakeProbe(header, #expr, []() -> auto& { return expr; }))
    header = "app/AppState.h";
    P(gProgramRoot);
    P(gSystemFolder);
    P(gTmpFolder);
    P(gProgramDataFolder);
    P(gSysTmpFolder);
    P(gHelpFolder);
    P(gHelpTmpFolder);
    P(gAnimeDataFolder);
    P(gDataRoot);
    P(gDataFolder);
    P(gDatabaseFolder);
    P(gDataSysTmpFolder);
    P(gDigitizeFolder);
    P(gDigitizeDialogFolder);
    P(gImageFolder);
    P(gSampleDbTmpPath);
    P(gUserDbPath);
    P(gSampleDbPath);
    P(gBaseUrl);
    P(gStartDate);
    P(gStartTime);
    P(gHelpVersion);
    P(gDataVersion);
    P(gPerfFreq);
    P(gPerfCountStart);
    P(gPerfCountEnd);
    P(gPerfOverhead);
    P(gPerfTotal);
    header = "app/ErrorReport.h";
    P(gErrScreenCode);
    P(gErrStepCode);
    header = "app/NavState.h";
    P(gGameCategory);
    P(gPitchLength);
    P(gPitchWidth);
    P(gPitchRatio);
    P(gPitchName);
    P(gOperationLevel);
    P(gMarkerSizeClass);
    P(gExerciseType);
    P(gMenuArea);
    P(gPitchViewerCaller);
    P(gEditorCaller);
    P(gBoardCaller);
    P(gGamePlayerCaller);
    P(gGamePlayerExit);
    P(gActiveFormName);
    P(gWebOwner);
    P(gTriangleDisabled);
    header = "board/BoardState.h";
    P(gBoardReady);
    P(gControlSetByCode);
    P(gBoardScaleWidth);
    P(gPlayerSetupBack);
    P(gPictureTop);
    P(gScrollAlong);
    P(gScrollAcross);
    P(gPictureOrientation);
    P(gLineWidthSetting);
    P(gDefenseLineLength);
    P(gViewLineLength);
    P(gPhotoPitchKind);
    P(gPhotoPlacing);
    P(gPicLoaded);
    P(gPicPath);
    P(gPhotoPreviewPos);
    P(gCalibClicksLeft);
    P(gCalibClickSide);
    P(gAngleEditPlayer1);
    P(gAngleEditPlayer2);
    // No overload covers whole records, so single fields stand for them. A record needs a line
    // here for each field that is to be watched.
    P(gSelectedPiece.kind);
    P(gSelectedPiece.team2Player);
    P(gSelectedPlayerTexts.name);
    P(gSelectedPlayerTexts.shirtNumber);
    P(gWaitMs);
    P(gPlaying);
    P(gSelectedSpace);
    P(gSpPosIndex);
    P(gEditFrame);
    P(gBallPanelOpen);
    P(gFrameDrag.armed);
    P(gFrameDrag.gripX);
    header = "board/OverlayState.h";
    P(gDefenseLineTeam);
    P(gDefenseLinePlayer);
    P(gViewLineTeam);
    P(gViewLinePlayer);
    P(gFixedAreaLength);
    P(gFixedAreaWidth);
    P(gFixedAreaYokoMetres);
    P(gFixedAreaTateMetres);
    P(gDraggedSpaceMark);
    P(gSpaceMarkDragArmed);
    P(gSpaceMarkGripX);
    P(gSpaceMarkGripY);
    P(gTriangleDisabledNotify);
    header = "board/PieceWork.h";
    P(gKeyPosition);
    P(gPieceDragArmed);
    P(gSliderPoint);
    P(gMarkedPoint);
    P(gLastPressedTeam);
    P(gPickerAngle);
    P(gPanelPiece.kind);
    P(gPositionPanelShown.xText);
    P(gManualFlagHook);
    header = "board/PitchToolState.h";
    P(gFigurePointsNeeded);
    P(gFigurePointCount);
    P(gFigurePoints);
    P(gFigureFill);
    P(gCurveBendPx);
    P(gCurveControlPx);
    P(gHandleDrag);
    P(gHandleIndex);
    P(gHandleSide);
    P(gHandleGrip);
    header = "board/ScenePlay.h";
    P(gPlayStartPoint);
    P(gSliderDrag);
    P(gMsPerPoint);
    P(gPlayOrigin);
    header = "digitiser/DigitiserState.h";
    P(gPitchKind);
    P(gMarkEditOn);
    P(gCheckRedrawOff);
    P(gDigitizeRow);
    P(gPoint1DragIndex);
    P(gPoint2DragIndex);
    P(gCompareShowsPhoto);
    P(gLeftPitchToPicCoef);
    P(gRightPitchToPicCoef);
    header = "render/FrameState.h";
    P(gTeamExtents[2].minX);
    P(gTeamExtents[2].maxX);
    P(gPlayFont);
    P(gFrameTriangleEdges);
    P(gFrameCache.pitchKey);
    header = "render/IconStore.h";
    header = "render/MarkerState.h";
    P(gMarkerStyle);
    P(gMarkerSizeChoice);
    P(gAppliedSizeClass);
    P(gAppliedMarkerStyle);
    P(gDisplayThreshold1);
    P(gDisplayThreshold2);
    P(gBallColorShown);
    P(gBallScreenPos.dt003);
    P(gMarkerSizes.ballHeight);
    P(gMarkerSizes.playerHeight);
    header = "render/PhotoState.h";
    P(gPicPlacement.destX);
    P(gPicPlacement.destWidth);
    P(gPhotoPoint);
    P(gPhotoLoadedPoint);
    P(gPhotoRowFound);
    P(gPhotoRowLoaded);
    P(gPhotoPathKnown);
    P(gPhotoFileExists);
    P(gPhotoInHolder);
    P(gPlainPitchShown);
    P(gPhotoPitchShown);
    P(gTurfLines);
    P(gPhotoPitchActive);
    P(gMarkMatching);
    P(gCalibPairIndex);
    P(gPhotoPanelSaved.pitchLineWidth);
    P(gPhotoPanelSaved.markerSizeChoice);
    header = "render/RenderState.h";
    P(gPitchColors.gPitchOliveColor);
    P(gPitchColors.gPitchGreenColor);
    P(gPitchColorScheme);
    P(gLineWidths.gPitchLineWidth);
    P(gLineWidths.gThinLineWidth);
    P(gStripeWidth);
    P(gOverlayKind);
    P(gZoneBoundX);
    P(gZoneBoundY);
    P(gZoneColor);
    P(gPointMarkLabels);
    P(gPointMarkLines);
    P(gGridSquareCount);
    P(gFigureTool);
    P(gOverlayFlags.gShotLinesOn);
    P(gOverlayFlags.gOffsideOn1);
    P(gShowBall);
    P(gShowTeam1);
    P(gShowTeam2);
    P(gTriangleOverlay);
    header = "scene/DigitizeTable.h";
    P(gDigitizeTbl);
    P(gDigitizePicPath);
    P(gDigitizeFilePath);
    header = "scene/MotionState.h";
    P(gSectionNextStart);
    P(gCurveEditMode);
    P(gCurvePickPending);
    P(gCurveStartPx);
    P(gCurveEndPx);
    P(gPicCalibPoints);
    P(gPitchCalibPoints);
    P(gPicToPitchCoef);
    P(gPitchToPicCoef);
    P(gPicToPitchSolved);
    P(gPitchToPicSolved);
    header = "scene/PitchView.h";
    P(gPitchView.gPitchOrientation);
    P(gPitchView.gPitchSizeStep);
    P(gPitchView.gMirrorLR);
    P(gPhotoMode);
    P(gPhotoPanelOpen);
    header = "scene/SceneState.h";
    P(gBuildTimeScale);
    P(gBuildStepMap);
    P(gBuildTeam1List);
    P(gBuildTeam2List);
    P(gBuildTeam1Map);
    P(gBuildTeam2Map);
    P(gBuildTeam1Count);
    P(gBuildTeam2Count);
    P(gBuildTitle);
    P(gBuildSubtitle);
    P(gSceneHeader.dt007);
    P(gSceneHeader.dt010);
    P(gSceneHeader.dt050);
    P(gTimePoints);
    P(gFrameNotes);
    P(gBallFrames);
    P(gTeam1Motion);
    P(gTeam2Motion);
    P(gTeam1Header);
    P(gTeam2Header);
    P(gSpaces);
    P(gAreaSettings);
    P(gLinkLines);
    P(gDisplayFlags);
    P(gBallCurrent.dt003);
    P(gTeam1Current);
    P(gTeam2Current);
    P(gTeam1ScreenPos);
    P(gTeam2ScreenPos);
    P(gCurSpaces);
    P(gTeam1PieceState);
    P(gTeam2PieceState);
    P(gBallPieceState.holdPoint);
    P(gTeam1ImageNo);
    P(gTeam2ImageNo);
    P(gLastPoint);
    P(gStartPoint);
    P(gEndPoint);
    P(gCurrentPoint);
    P(gBoardPoint);
    P(gLastKeyPoint);
    P(gSectionStart);
    P(gSectionEnd);
    P(gSceneSeconds);
    P(gPointSeconds);
    P(gTeamColor1);
    P(gTeamColor2);
    P(gTeam1Size);
    P(gTeam2Size);
    P(gDefenderLabelCount);
    P(gMidfielderLabelCount);
    P(gForwardLabelCount);
    P(gSceneOpenMode);
    P(gDataSource);
    P(gReadOnlyScene);
    P(gSceneDirty);
    P(gSceneListStale);
    P(gSceneListIndex);
    P(gMaxSceneNumber);
    P(gSelCategoryKey);
    P(gSelThemeList);
    P(gSceneList);
    P(gSceneCount);
    P(gInstallationId);
    P(gUniqueIdCounter);
    P(gIdSettingsLoaded);
    P(gIdCounterReserve);
    P(gBuildMode);
    P(gBuildStepBase);
    P(gBuildStepCount);
    P(gBuildStepLimit);
    // These have to come after the whole-table lines. The test changes values in list order, so a
    // table is resized first and one of its elements changed afterwards, and no later Redim can
    // wipe that change before it is read. The highest index is used, in both dimensions of a grid,
    // because a reset loop that ends one short would leave it alone.
    P(gTimePoints[kLastPointBound].dt002);
    P(gFrameNotes[kLastPointBound].dt002);
    P(gBallFrames[kLastPointBound].dt003);
    P(gTeam1Motion(kPlayerBound, kLastPointBound).dt007);
    P(gTeam2Motion(kPlayerBound, kLastPointBound).dt008);
    P(gTeam1Header[kPlayerBound].dt006);
    P(gTeam2Header[kPlayerBound].dt018);
    P(gTeam1PieceState[kPlayerBound].holdPoint);
    P(gTeam1ImageNo[kPlayerBound]);
    P(gBuildStepMap[kLastPointBound]);
    header = "scene/ThemeCatalogue.h";
    P(gTermTable[kTermSlots - 1].TermId);
    P(gTermTable[kTermSlots - 1].TermOrder);
    P(gTermOrderMap);
    header = "shell/WebState.h";
    P(gRequestPending);
    P(gRequestMode);
    P(gAccessState);
    P(gUpdatePanel.lblPgmSvr);
    P(gUpdatePanel.getButtonsEnabled);
    P(gSvMessage.text);
    P(gSvMessage.failureColour);
    P(gUpdateButtonEnabled);
    header = "store/SceneSave.h";
    P(gSaveCommittedHook);
    header = "store/StoreHooks.h";
    P(gReadPitchImageFileHook);
    P(gWritePitchImageFileHook);
    header = "store/StoreState.h";
    P(gSqlText);
    P(gPlayerHeaderRow.dt006);
    P(gFrameNoteRow.dt002);
    P(gTimePointRow.dt002);
    P(gBallRow.dt003);
    P(gPlayerMotionRow.dt003);
    P(gScaledMotion.x);
    P(gSpaceRow.Space_No);
    P(gAreaRow.dt003);
    P(gLinkRow.dt002);
    P(gDigitizeFilesSeen);
    header = "store/ThemeState.h";
    P(gThemeNo);
    P(gSelGameIdPattern);
    P(gDefaultSceneId);
    P(gSearchName);
    P(gSearchSubject);
    P(gSelThemeTitle);
    P(gSceneListWhere.text);
    header = "strategy/TacticBoard.h";
    P(gTacticNo);
    P(gTacticLastPoint);
    header = "strategy/TboardList.h";
    P(gSceneGridRow);
    header = "viewer/DataSelect.h";
    P(gSelGridRow);
    P(gSelListIndex);
    header = "vision/KanjiMaterial.h";
    P(gKanjiGrade1);
    P(gKanjiGrade2);
    P(gKanjiGrade3);
    P(gKanjiGrade4);
    P(gKanjiGrade5);
    P(gKanjiGrade6);
    P(gKanjiJunior1);
    P(gKanjiJunior2);
    P(gKanjiCommon1);
    P(gKanjiCommon2);
    P(gKanjiCommon3);
    P(gKanjiCommon4);
    P(gKanjiCommon5);
    P(gMaterialText);
    P(gMaterialLength);
    P(gMaterialPos);
    P(gMaterialStep);
    P(gShiftCount);
#undef P
    // Written out because an image list has no Show or Dirty overload. The count of images is the
    // reading and adding one is the change, so the list must be back at its first count after the
    // reset.
    probes.push_back({QStringLiteral("render/IconStore.h"), QStringLiteral("gIconStore.imgPlayer1"),
                      [] { return QString::number(gIconStore.imgPlayer1.Count()); },
                      [] { gIconStore.imgPlayer1.Add(QImage(17, 17, QImage::Format_RGB32)); }});
    return probes;
}

// Takes a snapshot as texts, in probe order, so entry i of a snapshot belongs to probe i. The
// texts are independent of the globals and keep their content when those change later.
std::vector<QString> ReadAll(const std::vector<Probe>& probes)
{
    std::vector<QString> values;
    for (const Probe& p : probes)
        values.push_back(p.read());
    return values;
}

}  // namespace

// The first test of this program: nothing has run before it, so the values
// read first are those the program starts with.
TEST(ProgramStateTest, ResetBringsEveryStateHeaderBackToTheProgramStart)
{
    const std::vector<Probe> probes = Probes();
    // Must run before the reset is called even once; otherwise the reset would be compared with
    // its own result.
    const std::vector<QString> start = ReadAll(probes);
    // A number that started at 0 reads "0", then "37", and has to read "0" again; left out of the
    // reset it would be reported as "left at 37".
    for (const Probe& p : probes)
        p.dirty();
    const std::vector<QString> dirty = ReadAll(probes);
    // Proves that each probe can fail at all: a value the change did not move would pass the later
    // comparison even with no reset. ASSERT ends the test at the first such probe.
    for (size_t i = 0; i < probes.size(); ++i)
        ASSERT_NE(dirty[i], start[i]) << probes[i].name.toStdString() << " was not changed by the test";

    kv::test::ResetProgramState();

    const std::vector<QString> after = ReadAll(probes);
    // EXPECT carries on after a mismatch, so one run names each listed variable that the reset
    // missed.
    for (size_t i = 0; i < probes.size(); ++i)
        EXPECT_EQ(after[i], start[i]) << probes[i].header.toStdString() << ": " << probes[i].name.toStdString()
                                      << " left at " << after[i].toStdString();
}

// A fixture holds its temporary roots as a member and resets in SetUp: the
// reset keeps the folder paths of the live roots, and the roots' end clears
// them.
TEST(ProgramStateTest, ResetKeepsTheFolderPathsOfLiveTemporaryRoots)
{
    QString programRoot;
    {
        kv::test::TempRoots roots;
        programRoot = roots.programRoot();
        // A value outside the folder paths is spoiled too, to show that the reset still does its
        // work while roots are live.
        gHelpVersion = QStringLiteral("9.99");
        // Emptied so that the check below tells restoring from leaving alone: the reset has to
        // write programRoot + "/System" back, not merely skip the path.
        gSystemFolder.clear();
        kv::test::ResetProgramState();
        EXPECT_EQ(gProgramRoot, programRoot);
        EXPECT_EQ(gSystemFolder, programRoot + QStringLiteral("/System"));
        EXPECT_EQ(gDataRoot, roots.dataRoot());
        EXPECT_EQ(gHelpVersion, QStringLiteral("4.00"));
    }
    // With the roots gone the same call no longer fills the paths, and they end empty as at
    // program start.
    kv::test::ResetProgramState();
    EXPECT_TRUE(gProgramRoot.isEmpty());
    EXPECT_TRUE(gSystemFolder.isEmpty());
}
