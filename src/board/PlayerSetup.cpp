/*
 * Carries the setup window's values into the scene records and decides which form follows. A
 * roster is checked for shirt numbers first and then written to the headers, the current records
 * and the motion records of the working range, so that all three agree. Colours, scene naming and
 * parking act on the scene globals directly, while the manual ticks live in a table private to
 * this code and are reached through its three functions.
 */
#include "board/PlayerSetup.h"

#include "platform/Text.h"
#include "render/IconStore.h"
#include "scene/SceneState.h"
#include "store/Parking.h"

#include <cmath>
#include <limits>

namespace kv {

namespace {

// A text as the scene's records hold it: trimmed, cut to the field's width
// and blank-padded to it, as the stored scenes have every text field.
QString Field(const QString& text, int width) { return PadTo(Trim(text).left(width), width); }

// Indexed by team - 1 and by the player number itself, so slot 0 of each row stays unused.
std::array<std::array<bool, kSetupRows + 1>, 2> gManualTicks{};

}  // namespace

std::optional<short> ShirtNumberOf(const QString& text)
{
    const double value = Val(text);
    if (!std::isfinite(value))
        return std::nullopt;
    // Ties go to the even neighbour: 10.5 gives 10 and 11.5 gives 12. The range is tested on the
    // wide result, before narrowing could wrap it.
    const long long whole = RoundHalfEven(value);
    if (whole < std::numeric_limits<short>::min() || whole > std::numeric_limits<short>::max())
        return std::nullopt;
    return static_cast<short>(whole);
}

std::optional<int> FirstBadShirtRow(const SetupRoster& rows)
{
    for (int i = 0; i < kSetupRows; ++i)
        if (!ShirtNumberOf(rows[size_t(i)].shirt))
            return i;
    return std::nullopt;
}

void WriteSetupRoster(int team, const SetupRoster& rows)
{
    auto& header = team == 1 ? gTeam1Header : gTeam2Header;
    auto& current = team == 1 ? gTeam1Current : gTeam2Current;
    auto& motion = team == 1 ? gTeam1Motion : gTeam2Motion;
    for (int i = 0; i < kSetupRows; ++i) {
        const SetupRow& row = rows[size_t(i)];
        // Window rows count from 0, scene records from 1: row 0 is player 1.
        const int p = i + 1;
        PlayerHeaderRec& h = header[p];
        h.dt006 = Field(row.name, 40);
        h.dt007 = Field(row.shortName, 20);
        // An out-of-range text would be stored as 0 here, which is why FirstBadShirtRow has to
        // pass beforehand.
        h.dt005 = ShirtNumberOf(row.shirt).value_or(0);
        h.dt008 = Field(row.position, 20);
        h.dt009 = Field(row.iconColour, 20);
        h.dt018 = row.displayClass;
        current[p].dt023 = row.displayClass;
        // The icon colour and display class are repeated at each point of the working range;
        // points outside it keep what they had.
        for (int j = gStartPoint; j <= gEndPoint; ++j) {
            motion(p, j).dt022 = h.dt009;
            motion(p, j).dt023 = row.displayClass;
        }
    }
}

void WriteSceneNaming(const QString& name, const QString& subject)
{
    // Section titles and subtitles that a new scene took over from its
    // provisional name and subject follow the name and subject given here,
    // so that the boards show what the user named the scene.
    const QString oldName = Trim(gSceneHeader.dt023);
    // Both old texts are taken before the header is overwritten, as the loop below needs them to
    // recognise inherited titles.
    const QString oldSubject = Trim(gSceneHeader.dt024);
    gSceneHeader.dt023 = Field(name, 60);
    gSceneHeader.dt024 = Field(subject, 60);
    for (int i = 0; i <= gTimePoints.UpperBound(); ++i) {
        TimePointRec& t = gTimePoints[i];
        // A title holds 40 characters and the name 60, so just the first 40 of the old name are
        // compared. An empty old name is skipped, since it would match each blank title and fill
        // it. Titles that differ are left as they are.
        if (!oldName.isEmpty() && Trim(t.dt007) == Trim(oldName.left(40)))
            t.dt007 = Field(gSceneHeader.dt023, 40);
        if (!oldSubject.isEmpty() && Trim(t.dt008) == Trim(oldSubject.left(40)))
            t.dt008 = Field(gSceneHeader.dt024, 40);
    }
}

int AdjustedTeamColor(int bgr)
{
    // RGB(0, 255, 0) is &H00FF00; RGB(0, 255, 50) is &H32FF00.
    return bgr == 0x00FF00 ? 0x32FF00 : bgr;
}

bool ApplyTeamColor(int team, int chosenBgr)
{
    int& side = team == 1 ? gTeamColor1 : gTeamColor2;
    if (chosenBgr == side)
        return false;
    // The stored colour is the adjusted one, and the header and the icons below take it from here,
    // so that all three match.
    side = AdjustedTeamColor(chosenBgr);
    if (team == 1) {
        gSceneHeader.dt011 = side;
        Team1ImageListMake(ColorOfBgr(side), QColor(255, 255, 255));
    } else {
        gSceneHeader.dt012 = side;
        Team2ImageListMake(ColorOfBgr(side), QColor(0, 0, 0));
    }
    return true;
}

void ParkPlayersOutsidePitch()
{
    // Covers all points 0..100, not just the working range.
    for (short p = 1; p <= kSetupRows; ++p)
        for (short j = 0; j <= 100; ++j)
            Team1OutsidePosReset(p, j);
    for (short p = 1; p <= kSetupRows; ++p)
        for (short j = 0; j <= 100; ++j)
            Team2OutsidePosReset(p, j);
}

SetupRoute RouteAfterSetup(const QString& caller, const QString& exit)
{
    // These three boards get the user back whichever button closed the window; the two list forms
    // below look at the exit name.
    if (caller == kViewerForm || caller == kSceneEditorForm || caller == kStrategyBoardForm)
        return {caller, false};
    if (caller == kDataSelectForm) {
        if (exit == u"btnMotionMake")
            return {kViewerForm, true};
        if (exit == u"btnAnimationMake")
            return {kSceneEditorForm, true};
        return {kDataSelectForm, false};
    }
    if (caller == kDiagramListForm) {
        if (exit == u"btnMotionMake")
            return {kStrategyBoardForm, true};
        return {kDiagramListForm, false};
    }
    // Any other caller, kUnloadMarker among them, gets an empty form name, so nothing is shown
    // next.
    return {};
}

QString SaveExitName(const QString& caller, short operationLevel)
{
    return caller == kDataSelectForm && operationLevel == 1 ? QStringLiteral("btnAnimationMake")
                                                             : QStringLiteral("btnMotionMake");
}

void SetManualFlag(int team, int player, bool on)
{
    // Numbers outside the table are ignored here and read as false in ManualFlagOf.
    if ((team == 1 || team == 2) && player >= 1 && player <= kSetupRows)
        gManualTicks[size_t(team - 1)][size_t(player)] = on;
}

bool ManualFlagOf(int team, int player)
{
    if ((team == 1 || team == 2) && player >= 1 && player <= kSetupRows)
        return gManualTicks[size_t(team - 1)][size_t(player)];
    return false;
}

void ClearManualFlags() { gManualTicks = {}; }

}  // namespace kv
