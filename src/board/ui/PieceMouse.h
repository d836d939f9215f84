#pragma once
// The mouse on the piece markers of the current board (gBoardForm): pressing
// a marker selects its piece and, by button and modifier, arms a drag, holds
// or frees the piece, draws its trail or opens the facing picker, the
// position panel, the curve panel or the ball-colour panel; a drag moves the
// marker, keeps the piece's metres and the overlays that follow it up to
// date. Also the set-up of the piece controls, the parking of the overlay
// controls, holding and freeing pieces and switching the piece controls off
// and on.
//
// Buttons: 1 left, 2 right, 4 middle. Modifiers: the sum of 1 Shift, 2 Ctrl,
// 4 Alt; each rule compares the whole sum. Positions are pixels within the
// pressed control.
#include <QPoint>
#include <Qt>

namespace kv {

class BoardForm;

// Button and modifier codes of a Qt mouse event.
short ButtonCode(Qt::MouseButton button);
short ShiftCode(Qt::KeyboardModifiers modifiers);

// Set-up when the viewer or the editor loads: scene length, seconds per
// point, the free ball, the ball picture, the marker controls and the
// facing picker's compass.
void InitPieceControls();
// Hides the overlay controls and moves them out of sight.
void ParkOverlays();

// Presses on the ball and on a player marker.
void SelectBall(short button, short shift, float x, float y);
void SelectTeam1Player(short index, short button, short shift, float x, float y);
void SelectTeam2Player(short index, short button, short shift, float x, float y);

// One drag step and the last one.
void PieceDragMove(float x, float y);
void PieceDragEnd(float x, float y);
// The overlays that follow a dragged piece.
void RefreshFollowers();
// Link-line ends attached to the dragged piece go to its centre.
void FollowLinkLines();

// The board moves to the governing key point of the shown point.
void MoveToGoverningKeyPoint();

// Holding (square shape or border) and freeing (round shape, no border).
void BallRegionSquare();
void BallRegionRound();
void Team1RegionSquare(short player);
void Team1RegionRound(short player);
void Team2RegionSquare(short player);
void Team2RegionRound(short player);
void AllTeam1RegionsSquare();
void AllTeam1RegionsRound();
void AllTeam2RegionsSquare();
void AllTeam2RegionsRound();
// 0 "自動" frees the team, 1 "手動" holds it, 2 "選択手動" holds the players
// whose manual flag is set and frees the others; other values do nothing.
void ResetTeam1Regions(short option);
void ResetTeam2Regions(short option);

// The board's Esc key: nothing selected, no facing edit, the picker hidden
// and the selected piece's border (ball, or the player's image and label
// markers) removed; hold records stay as they are.
void CancelPieceSelection();

// Piece controls on and off (while a free-space mark is dragged).
void EnablePieces();
void DisablePieces();

// Routes the mouse of the ball marker and of the piece panels' controls of a
// board to the operations above and to the panel operations; called once
// when the board loads.
void ConnectPieceControls(BoardForm* board);
// Routes the mouse of the three marker controls of one player (after the
// marker loading made them).
void ConnectPlayerMarker(BoardForm* board, int team, int index);

// Marks the scene changed (gSceneDirty 1) when an armed drag leaves a piece
// marker in another place than where it was pressed. One per board; its
// routes run after those of the piece operations connected before them.
class PieceMoveWatch {
public:
    void WatchBall(BoardForm* board);
    // The three marker controls of one player of team 1 or 2.
    void WatchPlayer(BoardForm* board, int team, int index);

private:
    template <class Marker>
    void watch(BoardForm* board, Marker* marker);

    QPoint m_dragFrom{-1, -1};
};

}  // namespace kv
