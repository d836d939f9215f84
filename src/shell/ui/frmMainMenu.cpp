#include "shell/ui/frmMainMenu.h"

#include "platform/ui/Forms.h"
#include "shell/AppState.h"
#include "shell/NavState.h"
#include "shell/ui/Shutdown.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace kv {

namespace {
constexpr int kTwipsPerPixel = 15;
}  // namespace

frmMainMenu::frmMainMenu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMainMenu"));
    setWindowTitle(QStringLiteral("メニュー"));
    setFixedSize(15240 / kTwipsPerPixel, 10635 / kTwipsPerPixel);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    move(0, 0);

    lblHead = new QLabel(QStringLiteral(" コルヴァンタ "), this);
    lblHead->setObjectName(QStringLiteral("lblHead"));
    QFont headFont = lblHead->font();
    headFont.setPointSize(24);
    headFont.setBold(true);
    lblHead->setFont(headFont);
    lblHead->setFrameStyle(QFrame::Box);
    lblHead->setGeometry(24, 16, 360, 56);

    lblVersion = new QLabel(QStringLiteral("Ver. ") + QString::fromLatin1(kProgramVersion), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(400, 40, 120, 24);

    btnEnd = new QPushButton(QStringLiteral("終了"), this);
    btnEnd->setObjectName(QStringLiteral("btnEnd"));
    btnEnd->setGeometry(width() - 120, 16, 100, 36);
    connect(btnEnd, &QPushButton::clicked, this, &frmMainMenu::btnEnd_Click);

    gActiveFormName = QStringLiteral("frmMainMenu");
}

void frmMainMenu::btnEnd_Click() { close(); }

void frmMainMenu::closeEvent(QCloseEvent* event)
{
    // Closing the menu ends the program.
    EndProc();
    event->accept();
    QApplication::quit();
}

}  // namespace kv
