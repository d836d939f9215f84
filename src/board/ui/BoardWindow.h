#pragma once
// The window side of a scene board (the viewer, the editor and the strategy
// board): what every such board does the same way when it is activated,
// sees a key, is asked to close and unloads. Each board derives from
// BoardWindow and fills in only what it does differently through the hooks
// below: its activation, its key handling, how it stops its play and saves a
// changed scene when it closes, and the window it came from.
//
// Closing: the close question "終了しますか？" (none at the program's
// shutdown, gProgramEnding, after an unload or where the board says so), the
// play stopped, the board's own save of a changed scene (a save wanted and
// not done keeps the board open); then the unload: timers stopped,
// the team and player setup window closed, the board unregistered and the
// window the board came from shown again. A board loaded through the window
// registry is deleted with its close, so that the next opening loads a fresh
// board.
#include "board/ui/BoardForm.h"
#include "platform/ui/Controls.h"

#include <QString>
#include <QWidget>

class QTimer;

namespace kv {

// Every board's form size in pixels, the main menu's window name, and the
// time between two frames of a board's play.
inline constexpr int kBoardFormWidth = 15360 / gTwipsPerPixel;
inline constexpr int kBoardFormHeight = 11040 / gTwipsPerPixel;
inline const QString kMainMenuName = QStringLiteral("frmMainMenu");
inline constexpr int kBoardPlayFrameMs = 30;

class BoardWindow : public QWidget, public BoardForm {
    Q_OBJECT
public:
    // A board window named name ("frmAnimationPitch", ...) with its title.
    // listName is the list window the board returns to when the main menu
    // did not open it; reloadList makes that list read its scenes again.
    BoardWindow(QWidget* parent, const QString& name, const QString& title, const QString& listName,
                bool reloadList);
    ~BoardWindow() override;

    // ---- Hooks of the board ------------------------------------------------------------------
    // Run when the window becomes active or is shown again once loaded.
    virtual void Form_Activate() = 0;
    // A key pressed on the board (Esc as 27).
    virtual void Form_KeyDown(int keyCode) = 0;
    // Ends a running play (nothing when none runs).
    virtual void StopPlay() = 0;

    // The close question; true when the board may close.
    bool Form_QueryUnload();
    // Unloads the board once and returns to the window it came from.
    void Form_Unload();

    // 1 once the board's load has finished.
    short mLoaded = 0;

protected:
    // After the close question: the board's question about a changed scene
    // and the save it answers. False keeps the board open: the user wanted
    // the changes saved and they were not (the save failed, or the name of
    // a new scene was not given).
    virtual bool SaveChangedOnClose() = 0;
    // True when the main menu opened the board (it returns there).
    virtual bool OpenedFromMenu() const = 0;
    // True when the board closes without the close question (a failed load).
    virtual bool ClosesWithoutQuestion() const { return false; }
    // Stops what runs on the board's timers when it unloads; by default the
    // play timer.
    virtual void StopTimersOnUnload();

    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    // The timer that drives the board's play (made by the board).
    QTimer* m_playTimer = nullptr;
    bool m_unloaded = false;

private:
    QString m_listName;
    bool m_reloadList;
};

}  // namespace kv
