#pragma once
// The piece markers of the current board (gBoardForm): the ball marker and,
// for every player of each team, an image marker (style 0), a round marker
// (styles 1 to 4) and a label (styles 5 to 7). Loading the marker arrays,
// sizes, fonts and regions, texts and colours, visibility, pictures, and
// BuildMarkers, which brings every marker up to date.
#include <QString>
#include <functional>

namespace kv {

class PictureCanvas;

// Brings every marker and marker-bound overlay of the current board up to date.
void BuildMarkers();
// BuildMarkers, after the board set a new marker style.
void RebuildMarkers();
// Sizes, fonts and regions of the marker controls for the size class.
void LayoutMarkers();
// Label half width and the label widths for the style.
void SetLabelWidths();
// Round markers of styles 3 and 4: team colour and text.
void PrintMarkerTexts();
// Label markers: team colour and caption.
void SetMarkerLabels();
// Visibility of the three controls of every player of one team.
void ShowTeam1Markers();
void ShowTeam2Markers();
void ShowBallMarker();
void ApplyPieceVisibility();
void ShowAllPieces();
void HideAllPieces();

// Loads elements 1..team size of the marker arrays from element 0 (once,
// when a board starts) and gives the round markers round regions.
void LoadMarkerControls();
void FlatTeam1Markers(short index);
void FlatTeam2Markers(short index);
void LoadMarkerElements(short first1, short last1, short first2, short last2);
void RoundMarkerRegions();

// Ball picture by colour word; ball colour of the governing key point and
// the plain points after it by colour index 0..5.
void SetBallPictureByName(const QString& colourWord);
void SetBallColor(short index);

// Image marker picture from the player's facing picture number; a number
// that is no image of the list leaves the picture as it is.
void SetTeam1Picture(short player);
void SetTeam2Picture(short player);
// Redraws a round marker of style 1 or 2 for a screen angle.
void DrawTeam1Marker(short player, float angle);
void DrawTeam2Marker(short player, float angle);
// Visibility, pictures and texts of every player, then RebuildMarkers.
void RefreshAllPlayers();
// Texts of the selected player into gSelectedPlayerTexts.
void GetTeam1PlayerInfo();
void GetTeam2PlayerInfo();

// Placement and picture of the ball marker and of one player's marker at
// the screen position of the shown point.
void SetBallPicture();
void SetPlayer1Picture(short player);
void SetPlayer2Picture(short player);

// The overlays that follow the pieces.
void PlaceBoardOverlays();
// The board layer installs how its analysis overlays are placed; the marker
// code calls it at the end of PlaceBoardOverlays.
void SetAnalysisOverlayPlacer(std::function<void()> placer);

// Small dots of the pieces of the current records on a thumbnail whose
// pitch view has just been fitted.
void DrawThumbnailPieces(PictureCanvas& picture);

}  // namespace kv
