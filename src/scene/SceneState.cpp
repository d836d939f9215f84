/*
 * Puts the shared scene globals back to their start values and gives numbered access to the nine
 * note lines of a point. The reset assigns fresh records to the single values and redimensions the
 * arrays to their fixed bounds, then ends with the builder reset, which can also be called alone.
 * Neither reset writes to the settings.
 */
#include "scene/SceneState.h"

namespace kv {

QString& FrameNoteRec::Line(int k)
{
    // Line k lives in column k + 1, so Line(1) is dt002 and Line(9) is dt010; 0, 10 or a negative
    // k ends in the subscript error.
    switch (k) {
    case 1: return dt002;
    case 2: return dt003;
    case 3: return dt004;
    case 4: return dt005;
    case 5: return dt006;
    case 6: return dt007;
    case 7: return dt008;
    case 8: return dt009;
    case 9: return dt010;
    default: ThrowSubscriptOutOfRange();
    }
}

const QString& FrameNoteRec::Line(int k) const
{
    // Casting const away is sound here because the other overload only picks a reference and
    // writes nothing.
    return const_cast<FrameNoteRec*>(this)->Line(k);
}

void ResetBuilderState()
{
    gBuildMode = 0;
    gBuildStepBase = 0;
    gBuildStepCount = 0;
    gBuildStepLimit = 0;
    gBuildTimeScale = 0;
    gBuildStepMap.Redim(kLastPointBound);
    gBuildTeam1List.Redim(kBuildRosterBound);
    gBuildTeam2List.Redim(kBuildRosterBound);
    gBuildTeam1Map.Redim(kBuildRosterBound);
    gBuildTeam2Map.Redim(kBuildRosterBound);
    gBuildTeam1Count = 0;
    gBuildTeam2Count = 0;
    gBuildTitle.clear();
    gBuildSubtitle.clear();
}

void ResetSceneState()
{
    gSceneHeader = SceneHeader{};
    gTimePoints.Redim(kLastPointBound);
    gFrameNotes.Redim(kLastPointBound);
    gBallFrames.Redim(kLastPointBound);
    gTeam1Motion.Redim(kPlayerBound, kLastPointBound);
    gTeam2Motion.Redim(kPlayerBound, kLastPointBound);
    // An import may have enlarged the rosters, so this also brings them back to players 0..30.
    gTeam1Header.Redim(kPlayerBound);
    gTeam2Header.Redim(kPlayerBound);
    gSpaces.Redim(kSpaceSlotBound, kLastPointBound);
    gAreaSettings.Redim(kAreaBound);
    gLinkLines.Redim(kLinkLineBound);
    gDisplayFlags = QString(40, u'0');

    gBallCurrent = BallFrameRec{};
    gTeam1Current.Redim(kPlayerBound);
    gTeam2Current.Redim(kPlayerBound);
    gTeam1ScreenPos.Redim(kPlayerBound);
    gTeam2ScreenPos.Redim(kPlayerBound);
    gCurSpaces.Redim(kSpaceSlotBound);
    gTeam1PieceState.Redim(kPlayerBound);
    gTeam2PieceState.Redim(kPlayerBound);
    gBallPieceState = PieceStateRec{};
    gTeam1ImageNo.Redim(kPlayerBound);
    gTeam2ImageNo.Redim(kPlayerBound);

    gLastPoint = 100;
    gStartPoint = 0;
    gEndPoint = 100;
    gCurrentPoint = 0;
    gBoardPoint = 0;
    gLastKeyPoint = 0;
    gSectionStart = 0;
    gSectionEnd = 0;
    gSceneSeconds = 0;
    gPointSeconds = 0;

    gTeamColor1 = kDefaultTeamColor1;
    gTeamColor2 = kDefaultTeamColor2;
    gTeam1Size = 17;
    gTeam2Size = 17;
    gDefenderLabelCount = 0;
    gMidfielderLabelCount = 0;
    gForwardLabelCount = 0;

    gSceneOpenMode = 0;
    gDataSource = 0;
    gReadOnlyScene = 0;
    gSceneDirty = 0;
    gSceneListStale = 0;
    gSceneListIndex = 0;
    gMaxSceneNumber = 0;
    gSelCategoryKey.clear();
    gSelThemeList.clear();

    // Bound 0 still leaves entry 0, which must exist even when the count is 0.
    gSceneList.Redim(0);
    gSceneCount = 0;

    gInstallationId.clear();
    gUniqueIdCounter = 0;
    gIdSettingsLoaded = false;
    gIdCounterReserve = 0;

    ResetBuilderState();
}

}  // namespace kv
