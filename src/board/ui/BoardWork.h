#pragma once
// What a board does while it loads and when its pitch picture changes size or
// orientation, on the current board gBoardForm: its combo boxes, the end of
// its load, the key-position list, the size and scrolling of the pitch
// picture, the overlay line widths and the team switches.
#include "board/ui/ControlArray.h"

#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QObject;
class QRadioButton;
class QScrollBar;

namespace kv {

class PictureBox;
class BoardForm;

// Fills the marker, size, stripe and (viewer and strategy board) threshold,
// pitch-variant, line and pitch-mark combos of the current board.
void FillSceneCombos();

// End of a board's load: orientation controls, combos to their first items,
// the pitch picture, the motion, point 0, wait window hidden; the board is ready.
void FinishSceneFormLoad();

// Lists the key points (the strategy board: its ten placements) in the combo
// and selects the entry of the point.
void FillKeyPositionCombo(QComboBox* combo, short point);

// Reads the size step and orientation controls of the current board, places
// the cursor and help panels and, unless gControlSetByCode is 1, resizes the
// pitch picture.
void ApplyPitchOrientation();

// Connects the pitch-view controls of a board window (context): the scroll
// bars run scrollChanged; the size step and the orientation options
// (optPitch, on being ticked) run ApplyPitchOrientation and the pitch-variant
// options (opPitch, on being ticked) run opPitchClick, neither while
// gControlSetByCode is 1. Failures are reported under unit.
void WirePitchViewControls(QObject* context, const QString& unit, QScrollBar* hScroll, QScrollBar* vScroll,
                           QScrollBar* pitchSize, const ControlArray<QRadioButton>& optPitch,
                           const ControlArray<QRadioButton>& opPitch, std::function<void()> scrollChanged,
                           std::function<void()> opPitchClick);

// Sizes, draws and scrolls the pitch picture for a size step and orientation.
// Failures are reported under "m0300-".
void ResizePitchView(PictureBox* picture, QScrollBar* vScroll, QScrollBar* hScroll, short step,
                     int top, int visibleWidth, int visibleHeight, bool horizontal);

// The Change and Scroll handlers of HScroll1 and VScroll1: the picture shown
// (picPitch while a play runs, else Picture1) is placed by the bars' values,
// left from HScroll1's left and top from VScroll1's top. A picture no larger
// than the visible area lands at its top-left, whatever the bars held before.
void ScrollPitchPicture();

// The scroll handler of the viewer and the editor: the picture placed by the
// bars, and the bars' values kept for the orientation shown.
void ScrollPitchAndKeep(const BoardForm& board);

// A click on the coaching words alternates: an opaque label comes to the
// front clear, a clear one goes to the back opaque.
void CoachLabelClick(QLabel* label);

// The scene's points as a viewer or editor loads: the slider's range to the
// last point, the designed pieces at their first size, a new scene's time
// points cleared, and point 0 a key point and a section start.
void ScenePointsOnLoad(BoardForm& board);

// The scroll bars along the visible part of the pitch.
void PlaceScrollBarsOnLoad(BoardForm& board);

// Both scroll bars shown above step 2; the vertical one also at step 2 on a
// vertical pitch.
void UpdateScrollBars();

// Border widths of the overlay lines of the current board.
void ApplyLineWidths();

// Team switches from the team check boxes (the editor: both on), then RedrawScene.
void ReadTeamVisibility();
// Ball shown, piece visibility, screen positions, markers.
void RedrawScene();

}  // namespace kv
