#pragma once
// The photo panel of the current board (gBoardForm): opening and closing it,
// loading a photo file, the four placement modes, the correspondence help
// panel, and the photo of the current point shown as the point changes.
//
// ConnectPhotoControls wires the board's photo controls (btnGazo,
// optPitchGazo, chkPitchDisp, chkShibame, cmbShibame) to these operations:
// a control set from code runs its operation when its value changes, as a
// user's click does.
#include <QString>

class QWidget;

namespace kv {

class BoardForm;

void ConnectPhotoControls(BoardForm* board);

// btnGazo(i): 0 opens or closes the panel, 1 closes it, 2 loads a photo
// file, 4 restarts the matching, 5 cancels it (or ends the matching by
// marks); 3 does nothing.
void GazoPanelOpen(short index);
void GazoPanelClose();

// Another scene has become the current one: the photo panel open on the
// board shown closes, since its photo, its point and any matching under way
// belonged to the scene before; then the photo work is forgotten
// (ForgetPhotoWork). InstallScenePhotoWorkReset makes the store run it
// whenever a scene becomes current (gScenePhotoWorkResetHook).
void EndScenePhotoWork();

// A key-point button (始点, 設定, a placement's 設) stores point p: while the
// photo panel is shown, the point keeps the photo in use with its placement
// and matching, but only a photo that goes with the matching in force
// (PhotoInUseIsMatched). A photo whose matching was stopped is kept nowhere.
void KeepPhotoAtPoint(short point);
void InstallScenePhotoWorkReset();

// Lays the photo bar's controls out in two rows and sizes the bar to them:
// the caption (when there is one), the photo file, the digitise management
// and the two matching modes, "閉じる" at the right end; then each placement
// mode followed by the two boxes of the drawing it shows ("ピッチで配置" with
// the plain pitch's "ピッチ" and "芝目", "画像で配置" with the projected
// pitch's), and the stripe width after its label. Boxes shown only for
// eleven-a-side keep their places while hidden.
void LayOutPhotoBar(BoardForm* board, QWidget* caption, QWidget* turfLabel, int rowHeight);

// The photo loaded and placed centred in the visible part of the pitch picture.
void GazoScroll(const QString& path);

// Start of the eight-click matching: status labels cleared, first place
// highlighted, the clicks counted from the start.
void CalibStatusShow();

// The photo of the current point while the panel is open, then the pitch
// picture redrawn in photo work. The boards call it after every point change
// and while playing at every new point.
void GazoOfFrameShow();

// A placement mode: its state, then (unless gControlSetByCode is 1) its
// drawing and controls.
void PitchGazoModeSet(short mode);
void PitchGazoModeApply(short mode);

// All placement options shown and enabled (after a successful solve).
void GazoOptionsShow();

// The board's handlers: optPitchGazo(i) selected, chkPitchDisp(i) and
// chkShibame(i) clicked, cmbShibame chosen.
void OptPitchGazoClick(short index);
void ChkPitchDispClick(short index);
void ChkShibameClick(short index);
void CmbShibameClick();

// Play has ended: with the photo shown on its mapping, the pitch picture
// gets the photo back.
void PhotoPlayEnded();

}  // namespace kv
