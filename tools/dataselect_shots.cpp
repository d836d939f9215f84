// Pictures of the data selection window around a data file: a scene copied
// by "複製" and written to a file under the proposed name, the read dialog on
// the data folder, and the window after the file was read (list view and
// image view); then the real "削除" questions of the data selection and of
// the strategy-diagram list over their windows. Run by
// hand under Xvfb with a window manager, e.g.
//   xvfb-run -a -s "-screen 0 1600x1000x24" sh -c 'openbox & sleep 1; dataselect_shots OUT'
// The program's roots are a temporary folder; the server is never reached.
#include "app/HelpText.h"
#include "app/NavState.h"
#include "platform/ui/Looks.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "platform/ui/Forms.h"
#include "shell/Startup.h"
#include "shell/ui/FormCatalog.h"
#include "shell/ui/frmMainMenu.h"
#include "store/ui/TableGridCells.h"
#include "viewer/ui/frmTacticsMenu.h"
#include "viewer/ui/frmTacticsSubMenu.h"
#include "platform/ui/QtDialogs.h"
#include "strategy/ui/frmTboardCtrl.h"

#include <QMessageBox>
#include <QApplication>
#include <QTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>

using namespace kv;

namespace {

QString gOut;
int gCount = 0;

// Lets the window manager map and decorate the windows, then grabs the screen.
void Shot(const QString& name)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 400)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    const QString file = QStringLiteral("%1/%2_%3.png").arg(gOut).arg(++gCount, 3, 10, QChar(u'0')).arg(name);
    screen.save(file);
    std::printf("%s\n", qPrintable(file));
}

// Yes to every question, the default to every input; a save dialog takes
// the proposed name as it is; the read dialog is shown on its folder and
// filter, pictured, and answered with the newest file it lists.
class ShotDialogs final : public DialogService {
public:
    MsgResult Message(const QString&, MsgButtons buttons, const QString&) override
    {
        return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgResult::Ok : MsgResult::Yes;
    }
    std::optional<QString> Input(const QString&, const QString&, const QString& defaultText) override
    {
        return nextName.isEmpty() ? defaultText : nextName;
    }
    QString OpenFileName(const QString& title, const QString& folder, const QString& filter) override
    {
        QFileDialog dialog(nullptr, title, folder, filter);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.resize(700, 420);
        dialog.move(420, 300);
        dialog.show();
        Shot(QStringLiteral("read_dialog"));
        dialog.hide();
        const QStringList patterns{QStringLiteral("*") + FilterSuffix(filter)};
        const QFileInfoList files = QDir(folder).entryInfoList(patterns, QDir::Files, QDir::Time);
        return files.isEmpty() ? QString() : files.first().absoluteFilePath();
    }
    QString SaveFileName(const QString&, const QString& pathOrFolder, const QString&) override { return pathOrFolder; }
    std::optional<QColor> Color(const QColor&) override { return std::nullopt; }

    QString nextName;
};

// Pictures the next box when it is open and answers it ("いいえ" to a
// question).
void AnswerNextBox(const QString& name)
{
    QTimer::singleShot(100, [name] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        Shot(name);
        auto* question = qobject_cast<QMessageBox*>(box);
        if (question && question->button(QMessageBox::No))
            question->button(QMessageBox::No)->click();
        else
            box->close();
    });
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallQtJapanese();
    UseReadableCheckBoxes();
    QApplication::setQuitOnLastWindowClosed(false);
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/dataselect_shots");
    QDir().mkpath(gOut);
    QTemporaryDir roots;
    settings::OverrideRoots(roots.path() + QStringLiteral("/Korvanta"), roots.path() + QStringLiteral("/Plenwood"));
    settings::OverrideService(QStringLiteral("http://127.0.0.1:9/korvanta/jpn/sysctrl/"), QStringLiteral("http://127.0.0.1:9/"),
                              QStringLiteral("KV"));
    ShotDialogs dialogs;
    SetDialogs(&dialogs);
    RegisterForms();
    MakeFolderPaths();
    CreateFolders();
    InstallShippedHelpFile();
    auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    menu->Form_Load();
    menu->optCateg[2]->setChecked(true);

    for (int view : {0, 1}) {
        menu->show();
        menu->btnTactics[1]->click();
        auto* themes = forms::FindAs<frmTacticsMenu>(QStringLiteral("frmTacticsMenu"));
        if (!themes)
            return 1;
        themes->btnScene[1]->click();
        auto* list = forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
        if (!list || list->Grid().Rows() < 3)
            return 1;
        list->optGrid[view]->setChecked(true);
        const QString mode = view == 1 ? QStringLiteral("image") : QStringLiteral("list");
        // The first row copied into an own scene and written to a file.
        list->grdScene->setCurrentCell(0, 0);
        dialogs.nextName = QStringLiteral("自分の場面%1").arg(view);
        list->btnCopy->click();
        Shot(QStringLiteral("%1_after_copy").arg(mode));
        list->btnOutput->click();
        // Another row chosen, then the file read.
        list->grdScene->setCurrentCell(1, 0);
        Shot(QStringLiteral("%1_before_read").arg(mode));
        dialogs.nextName = QStringLiteral("読み込んだ場面%1").arg(view);
        list->btnInput->click();
        Shot(QStringLiteral("%1_after_read").arg(mode));
        if (view == 1) {
            // The real question of "削除" over the window.
            QtDialogs real;
            SetDialogs(&real);
            AnswerNextBox(QStringLiteral("dataselect_delete_question"));
            list->btnDelete->click();
            SetDialogs(&dialogs);
        }
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
        forms::Unload(QStringLiteral("frmTacticsMenu"));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The strategy-diagram list: a sample copied, then the real question of
    // "削除" about the copy.
    menu->show();
    menu->btnTboard[2]->click();
    auto* diagrams = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
    if (!diagrams || diagrams->Grid().Rows() < 2)
        return 1;
    diagrams->ClickRow(1);
    dialogs.nextName = QStringLiteral("自作の作戦図");
    diagrams->btnCopy->click();
    QtDialogs real;
    SetDialogs(&real);
    AnswerNextBox(QStringLiteral("tboard_delete_question"));
    diagrams->btnDelete->click();
    SetDialogs(&dialogs);
    return 0;
}
