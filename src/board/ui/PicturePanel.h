#pragma once
// The picture management panel of the current board (gBoardForm): the photos
// of the working range listed, one previewed large with zoom and position, a
// point's photo removed, and the scene's digitise file deleted. It opens from
// the photo panel and covers the pitch picture while it is open.
//
// The list cmbGazo keeps the point of every entry as its item data, so
// choosing or removing an entry acts on that point on every board.
class QLabel;

namespace kv {

class BoardForm;

// Connects cmbGazo (choice) and hsPicSize (zoom) of the board.
void ConnectPicturePanelControls(BoardForm* board);

// Opens the picture management panel over the whole window.
void ShowImagePanel();
void LoadKeyPositionImage();
void DrawBackgroundImage();
void GazoPreviewShow(short point);
// 3 "取消": removes the photo of the chosen entry.
void GazoListSet(short index);

// The board's handlers: btnImage(i) (with the board's lblDigitizeCtrl),
// Command1 "削除", the choice in cmbGazo, hsPicSize, btnGazoMove(i).
void ImagePanelButtonClick(QLabel* lblDigitizeCtrl);
void DigitizeDeleteClick();
void PhotoChoiceClick();
void PicSizeChange();
void PreviewMoveClick(short index);

}  // namespace kv
