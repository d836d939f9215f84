#pragma once
// The team and player setup, window-free: what the setup window writes into
// the current scene (names, rosters of 17 players a team, side colours), the
// rules of its typed values, and where the window goes when it closes.
#include <QString>

#include <array>
#include <optional>

namespace kv {

inline constexpr int kSetupRows = 17;  // rows per team in the setup window

// Names of the forms that open the setup window (gGamePlayerCaller).
inline const QString kDataSelectForm = QStringLiteral("frmTacticsSubMenu");
inline const QString kDiagramListForm = QStringLiteral("frmTboardCtrl");
inline const QString kSceneEditorForm = QStringLiteral("frmAnimationMake");
inline const QString kViewerForm = QStringLiteral("frmAnimationPitch");
inline const QString kStrategyBoardForm = QStringLiteral("frmSimpleTboard");
// gGamePlayerCaller set before the setup window is unloaded: it closes
// without going anywhere.
inline const QString kUnloadMarker = QStringLiteral("FormUnloadProc");

// What one roster row of the window holds.
struct SetupRow {
    QString name;         // "名前"
    QString shortName;    // "略名"
    QString shirt;        // "背番" as typed
    QString position;     // "ポジション"
    QString iconColour;   // text of the chosen "表示画像" item
    short displayClass = -1;  // "表示区分" list index, -1 when none is chosen
};
using SetupRoster = std::array<SetupRow, kSetupRows>;

// The shirt number of a typed text: the number at its start rounded half to
// even, 0 when there is none ("10abc" 10, "" 0); nullopt when the number lies
// outside the range a shirt number holds.
std::optional<short> ShirtNumberOf(const QString& text);
inline const QString kShirtRangeMessage =
    QStringLiteral("背番号は -32768 から 32767 までの数字で入力してください。");

// The first row (0-based) whose shirt text is out of range; none means the
// roster can be written.
std::optional<int> FirstBadShirtRow(const SetupRoster& rows);

// Writes the 17 rows of a team into the scene: the player headers (name 40,
// short name 20, shirt number, position 20, icon colour 20, display class;
// texts trimmed, then cut and blank-padded to their width),
// the shown flag of the current records, and the icon colour and the shown
// flag of the motion records over gStartPoint..gEndPoint. Shirt texts must
// have passed FirstBadShirtRow.
void WriteSetupRoster(int team, const SetupRoster& rows);

// The scene's name and subject (60 characters each), trimmed and padded.
void WriteSceneNaming(const QString& name, const QString& subject);

// The side colour as applied: pure green, the transparent colour of the icon
// pictures, becomes RGB(0, 255, 50). Colours are &HBBGGRR.
int AdjustedTeamColor(int bgr);
// Applies a side colour chosen in the window when it differs from the side's
// colour: the adjusted colour into gTeamColorN and the header, the team's
// icons rebuilt. True when it applied one.
bool ApplyTeamColor(int team, int chosenBgr);

// Players beside the pitch: every player of both teams (1..17) standing
// outside the category's box at any point 0..100 is parked there.
void ParkPlayersOutsidePitch();

// Where the window goes when it closes.
struct SetupRoute {
    QString show;            // form shown next; empty: none, the window stays hidden
    bool newSceneStart = false;  // scene of 5 s, last point 100, opening mode 2 first
};
SetupRoute RouteAfterSetup(const QString& caller, const QString& exit);
// gGamePlayerExit of the save button: "btnAnimationMake" from the data
// selection at operation level 1 (on to the scene editor), else "btnMotionMake".
QString SaveExitName(const QString& caller, short operationLevel);

// The "手動" ticks of the window: players whose box is ticked are held in the
// boards' selective manual mode. The window installs ManualFlagOf as the
// boards' hook while it is loaded.
void SetManualFlag(int team, int player, bool on);
bool ManualFlagOf(int team, int player);
void ClearManualFlags();

}  // namespace kv
