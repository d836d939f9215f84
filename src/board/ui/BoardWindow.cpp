#include "board/ui/BoardWindow.h"

#include "app/NavState.h"
#include "board/BoardState.h"
#include "platform/Dialogs.h"
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

namespace kv {

namespace {

const QString kPlayerSetup = QStringLiteral("frmGamePlayer");
// gGamePlayerCaller right before the board unloads the setup window: it
// closes without going anywhere.
const QString kUnloading = QStringLiteral("FormUnloadProc");

}  // namespace

BoardWindow::BoardWindow(QWidget* parent, const QString& name, const QString& title, const QString& listName,
                         bool reloadList)
    : QWidget(parent), BoardForm(this, name), m_listName(listName), m_reloadList(reloadList)
{
    setObjectName(name);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

BoardWindow::~BoardWindow()
{
    if (m_playTimer)
        m_playTimer->stop();
    if (!m_unloaded)
        UnregisterBoard(this);
}

bool BoardWindow::Form_QueryUnload()
{
    if (MsgBox(QStringLiteral("終了しますか？"), MsgButtons::YesNo) != MsgResult::Yes)
        return false;
    StopPlay();
    // A changed scene whose save was wanted and did not happen stays open
    // with its changes.
    return SaveChangedOnClose();
}

void BoardWindow::StopTimersOnUnload()
{
    if (m_playTimer)
        m_playTimer->stop();
}

void BoardWindow::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    StopTimersOnUnload();
    if (forms::IsLoaded(kPlayerSetup)) {
        gGamePlayerCaller = kUnloading;
        forms::Unload(kPlayerSetup);
    }
    UnregisterBoard(this);
    gBoardReady = 0;
    // At the program's end no window is shown again (a list unloaded
    // before would be loaded afresh).
    if (gProgramEnding == 1)
        return;
    if (!OpenedFromMenu()) {
        gActiveFormName = m_listName;
        if (m_reloadList)
            gSceneDirty = 2;
        if (forms::IsRegistered(m_listName))
            forms::Show(m_listName);
    } else if (forms::IsRegistered(kMainMenuName)) {
        forms::Show(kMainMenuName);
    }
}

bool BoardWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || (e->type() == QEvent::Show && mLoaded == 1))
        Form_Activate();
    return QWidget::event(e);
}

void BoardWindow::closeEvent(QCloseEvent* e)
{
    // The program's shutdown unloads every window without asking; any other
    // close asks, whatever the windows closed before left in the callers.
    if (gProgramEnding != 1 && !m_unloaded && !ClosesWithoutQuestion() && !Form_QueryUnload()) {
        e->ignore();
        return;
    }
    Form_Unload();
    e->accept();
    if (forms::Find(FormName()) == this)
        deleteLater();
}

void BoardWindow::keyPressEvent(QKeyEvent* e)
{
    Form_KeyDown(e->key() == Qt::Key_Escape ? 27 : e->key());
    QWidget::keyPressEvent(e);
}

}  // namespace kv
