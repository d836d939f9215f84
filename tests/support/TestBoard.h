#pragma once
// A real, minimal board for tests: a window with the controls the shared
// board code uses (pitch picture with its scroll bars and size controls,
// marker arrays with element 0, overlay lines and shapes, switches, combos,
// piece panels, key marks and draggable panels), wired like a board: its
// handlers honour gControlSetByCode, loaded marker elements get their mouse
// routing, panels are dragged through the shared drag operations.
//
// It stands for any board: the name given decides which board it is to the
// shared code ("frmAnimationPitch" viewer, "frmAnimationMake" editor,
// "frmSimpleTboard" strategy board, "frmDigitizer" digitiser).
#include "board/ui/BoardForm.h"

#include <QWidget>
#include <memory>
#include <vector>

namespace kv {
class frmAnimationPitch;
}

namespace kv::test {

class TestBoard : public QWidget, public BoardForm {
    Q_OBJECT
public:
    explicit TestBoard(const QString& formName = QStringLiteral("frmAnimationPitch"), QWidget* parent = nullptr);
    ~TestBoard() override;

    // The load sequence of a board: registration, player images, working
    // state, pitch picture, combos, marker arrays, then FinishSceneFormLoad.
    void StandardLoad();

    // Marker elements whose mouse routing the board set up (team, index).
    std::vector<std::pair<int, int>> routedElements;
    // Mouse presses that reached the board's piece handlers (team 0 ball).
    std::vector<std::pair<int, int>> piecePresses;

    void MarkerElementLoaded(int team, int index) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void wireHandlers();
    void panScroll();
};

// The whole program state back to its start (ResetProgramState), and the icon
// store built.
void ResetBoardTestState();

// A viewer test's world: the board state fresh, the built-in scenes
// registered, the tactics area of category 11 under installationId, and the
// databases open. EndViewerWorld closes them and forgets the store and the
// play clock.
void StartViewerWorld(const QString& installationId);
void EndViewerWorld();

// The viewer opened from the main menu's direct entry (level 0, its default
// lesson) on a pitch of the given orientation (0 horizontal, 1 vertical),
// shown.
std::unique_ptr<frmAnimationPitch> OpenDirectViewer(short orientation);

// A small scene for board tests: point 0 a key point; team 1 with eleven
// players on the left half and team 2 with eleven on the right (shirt
// numbers 1..11, names, short names, display classes 1..3 and a few icon
// colour words), players 12..17 not used (class 0); the ball at the centre.
void MakeBoardTestScene();

}  // namespace kv::test
