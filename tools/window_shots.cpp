// Walks the built windows as a user does and saves a picture of the whole
// screen (window frames included) for each state: the main menu, the theme
// menu and the data selection window of every level, the tactics viewer
// of both entry roads in every game category, level, orientation and
// pitch-size step, the eye checks, the scene editor, the strategy list
// and board, the digitiser, and the sports-vision and kanji windows. Run by hand under Xvfb with a window manager, e.g.
//   xvfb-run -a -s "-screen 0 1600x1000x24" sh -c 'openbox & sleep 1; window_shots OUT'
// A second argument "panels" takes only the boards' panels, "digitiser" only
// the menu's help and the digitiser's pitch-kind change and comparison help.
// The program's roots are a temporary folder; the server is never reached.
#include "platform/ui/Looks.h"
#include "platform/Dialogs.h"
#include "platform/Heap.h"
#include "platform/Settings.h"
#include "platform/ui/DisplayStart.h"
#include "platform/ui/Forms.h"
#include "platform/ui/SessionBusStart.h"
#include "scene/PitchView.h"
#include "app/HelpText.h"
#include "app/NavState.h"
#include "shell/Startup.h"
#include "shell/ui/FormCatalog.h"
#include "shell/ui/frmMainMenu.h"
#include "digitiser/ui/frmDigitizer.h"
#include "editor/ui/frmAnimationMake.h"
#include "viewer/ui/frmAnimationPitch.h"
#include "viewer/ui/frmTacticsMenu.h"
#include "strategy/ui/frmTboardCtrl.h"
#include "store/ui/TableGridCells.h"
#include "viewer/ui/frmTacticsSubMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QImage>
#include <QMouseEvent>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>

using namespace kv;

namespace {

// Answers every question with yes and every input with its default.
class YesDialogs final : public DialogService {
public:
    // Boxes with OK or OK/Cancel get Ok; any other set of buttons gets Yes. A walk therefore goes
    // through with deletions and overwrites it is asked about, which is why it works on temporary
    // roots.
    MsgResult Message(const QString&, MsgButtons buttons, const QString&) override
    {
        return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgResult::Ok : MsgResult::Yes;
    }
    std::optional<QString> Input(const QString&, const QString&, const QString& defaultText) override { return defaultText; }
    // Gives the same path for every file choice, whatever the title, folder or filter. The path is
    // empty until the "digitiser" or "panels" walk stores a picture there.
    QString OpenFileName(const QString&, const QString&, const QString&) override { return photo; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> Color(const QColor&) override { return std::nullopt; }
    QString photo;  // the answer of a file choice; none when empty
};

// Folder that Shot() writes to, taken from the first argument.
QString gOut;
// Number of the last picture, shared by the whole run. Because it leads the file name, the files
// sort in the order of the walk.
int gCount = 0;

// Lets the window manager map and decorate the windows, then grabs the screen.
void Shot(const QString& name)
{
    QElapsedTimer t;
    t.start();
    // The loop keeps handling events for the full 400 ms even when the queue is empty, since the
    // window manager answers from another process and its events arrive late. A running play or
    // exercise moves on during this time as well.
    while (t.elapsed() < 400)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // Window id 0 stands for the whole screen, which is how frames and overlapping windows get
    // into the picture.
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    // The counter is raised before use and padded to three digits, so the first picture of a full
    // walk is 001_menu.png.
    const QString file = QStringLiteral("%1/%2_%3.png").arg(gOut).arg(++gCount, 3, 10, QChar(u'0')).arg(name);
    screen.save(file);
    std::printf("%s\n", qPrintable(file));
}

// Takes the open viewer through 2 orientations and 6 pitch sizes, which makes 12 pictures named
// like viewer_l2_h_step1. It does nothing when no viewer is loaded, and it leaves the viewer
// upright at step 6.
void ViewerSteps(const QString& name)
{
    auto* v = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
    if (!v)
        return;
    for (int o = 0; o < 2; ++o) {
        v->optPitch[o]->setChecked(true);
        for (int step = 1; step <= 6; ++step) {
            v->hsPitchSize->setValue(step);
            Shot(QStringLiteral("%1_%2_step%3").arg(name, o == 0 ? QStringLiteral("h") : QStringLiteral("v")).arg(step));
        }
    }
}

// May be called whether or not the viewer was opened, because the unload is guarded by IsLoaded().
void CloseViewer()
{
    if (forms::IsLoaded(QStringLiteral("frmAnimationPitch")))
        forms::Unload(QStringLiteral("frmAnimationPitch"));
    // Windows released with deleteLater() are destroyed here. main() never enters exec(), and
    // processEvents() called outside an event loop does not deliver deferred deletions, so without
    // this line old windows could pile up between the states.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The buttons of the bars that open a panel on the boards.
const char* const kPanelOpeners[] = {"btnHelp_0",    "btnLine_0",    "btnFraSpace_0", "btnFraLink_0", "btnFraArea_0",
                                     "btnFraData_0", "btnfraCoach_0", "btnfraInfo_0", "btnFraDraw_0", "btnMove",
                                     "btnfraAnime_0"};

// Opens each panel of a board in turn and saves a picture of each; then the
// photo bar, the matching assistant with a photo loaded, and the digitise
// management.
void BoardPanelShots(QWidget* form, const QString& name)
{
    // The pointer crosses the pitch once, so that the position read-out
    // shows in every picture.
    if (auto* pitch = form->findChild<QWidget*>(QStringLiteral("Picture1"))) {
        // The middle of the pitch widget, in its own coordinates. The event is sent straight to
        // the widget, so the real pointer does not move and the handler has run before the first
        // picture.
        const QPointF at(pitch->width() / 2.0, pitch->height() / 2.0);
        QMouseEvent move(QEvent::MouseMove, at, pitch->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pitch, &move);
    }
    for (const char* opener : kPanelOpeners) {
        // The buttons are found by object name, so one list serves the viewer, the editor and the
        // strategy board. A button that a board lacks, hides or disables is skipped without a
        // picture.
        auto* b = form->findChild<QPushButton*>(QString::fromLatin1(opener));
        if (!b || !b->isVisible() || !b->isEnabled())
            continue;
        // Remembers which direct child frames were showing before the click. Afterwards only the
        // newly shown ones are hidden: the board's fixed bars stay, and the next picture does not
        // show the previous panel.
        QSet<QWidget*> before;
        for (QFrame* f : form->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
            if (f->isVisible())
                before.insert(f);
        b->click();
        Shot(QStringLiteral("%1_%2").arg(name, QString::fromLatin1(opener)));
        for (QFrame* f : form->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
            if (f->isVisible() && !before.contains(f))
                f->hide();
    }
    // The steps below all belong to the photo bar, so a board without a visible button for it ends
    // here.
    auto* gazo = form->findChild<QPushButton*>(QStringLiteral("btnGazo_0"));
    if (!gazo || !gazo->isVisible())
        return;
    gazo->click();
    Shot(name + QStringLiteral("_gazo"));
    if (auto* load = form->findChild<QPushButton*>(QStringLiteral("btnGazo_2"))) {
        // The click runs to its end before the picture is taken. If it asks for a file, YesDialogs
        // answers at once with the photo that main() has saved.
        load->click();
        Shot(name + QStringLiteral("_matching"));
    }
    if (auto* marks = form->findChild<QRadioButton*>(QStringLiteral("optPitchGazo_3"))) {
        marks->click();
        Shot(name + QStringLiteral("_marks"));
    }
    // Clicked only while it is showing, so that the management window below is opened from a board
    // that is out of the matching.
    if (auto* stop = form->findChild<QPushButton*>(QStringLiteral("btnGazo_5")); stop && stop->isVisible())
        stop->click();
    // Opened and closed again as a pair, so the board is left without it before the photo bar
    // itself is closed.
    if (auto* manage = form->findChild<QPushButton*>(QStringLiteral("btnImage_0")); manage && manage->isEnabled()) {
        manage->click();
        Shot(name + QStringLiteral("_image"));
        if (auto* close = form->findChild<QPushButton*>(QStringLiteral("btnImage_1")))
            close->click();
    }
    if (auto* close = form->findChild<QPushButton*>(QStringLiteral("btnGazo_1")); close && close->isVisible())
        close->click();
}

}  // namespace

// Prepares the program and then runs one of three walks: "digitiser" and "panels" return early,
// anything else takes the full walk. The result is 1 only when the digitiser fails to open in its
// own walk; other windows that do not open are mostly skipped.
int main(int argc, char** argv)
{
    // Started as the program is, so the windows are drawn the same way.
    PrepareHeap();
    // Made before the QApplication and told about it right after, so the three lines have to keep
    // this order.
    DisplayStart display;
    QApplication app(argc, argv);
    display.ApplicationMade();
    UseReadableCheckBoxes();
    const SessionBusStart sessionBus;
    // The walks close and hide windows all the time. Without this, Qt would ask the application to
    // quit whenever the last visible one went away.
    QApplication::setQuitOnLastWindowClosed(false);
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/shots");
    QDir().mkpath(gOut);
    // The folder is deleted with this object at the end of main(), so it has to outlive every
    // window that reads or writes below it.
    QTemporaryDir roots;
    // Has to come before the folder paths are made and the folders created, or those steps would
    // work on the user's own data.
    settings::OverrideRoots(roots.path() + QStringLiteral("/Korvanta"), roots.path() + QStringLiteral("/Plenwood"));
    settings::OverrideService(QStringLiteral("http://127.0.0.1:9/korvanta/jpn/sysctrl/"), QStringLiteral("http://127.0.0.1:9/"),
                              QStringLiteral("KV"));
    YesDialogs dialogs;
    // Registered by address, so the object has to live as long as windows can ask questions. It is
    // a local of main() for that reason, and the walks change its photo field later.
    SetDialogs(&dialogs);
    // Windows are looked up by name from here on, so the registration has to come before the first
    // LoadAs().
    RegisterForms();
    // The folders and the shipped help file, as a first start makes them.
    MakeFolderPaths();
    CreateFolders();
    InstallShippedHelpFile();
    auto* menu = forms::LoadAs<frmMainMenu>(QStringLiteral("frmMainMenu"));
    menu->Form_Load();
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QStringLiteral("digitiser")) {
        // The menu with its help; the digitiser after a pitch-kind change
        // that let a solved, registered photo go; the comparison's help.
        Shot(QStringLiteral("menu"));
        menu->btnHelp[0]->click();
        Shot(QStringLiteral("menu_help"));
        menu->btnHelp[0]->click();
        // A plain green photo is enough, since the walk supplies the matching points itself and
        // nothing has to be recognised in the picture.
        QImage photo(1010, 560, QImage::Format_RGB32);
        photo.fill(QColor(40, 120, 40));
        // The path is stored in the dialogs before the digitiser opens, so any file choice from
        // here on is answered with this photo.
        dialogs.photo = roots.path() + QStringLiteral("/photo.bmp");
        photo.save(dialogs.photo);
        menu->findChild<QPushButton*>(QStringLiteral("Command5"))->click();
        auto* d = forms::FindAs<frmDigitizer>(QStringLiteral("frmDigitizer"));
        if (!d)
            return 1;
        d->btnGazoButton->click();
        // A reference, not a copy: origin and scale are read afresh for each click, with the
        // values they have once the digitiser is open.
        const PitchView& v = gPitchView;
        // Four corners in the photo and the four pitch points they stand for, paired by index.
        // Both lists go round in the same direction, starting at the upper left; mixing their
        // order would cross the quadrilateral.
        const QPointF quad[4] = {{200, 100}, {800, 110}, {900, 500}, {120, 480}};
        const QPointF metres[4] = {{-40, 20}, {40, 20}, {40, -20}, {-40, -20}};
        for (int k = 0; k < 4; ++k) {
            // Each pair is entered as two presses, first the point in the photo and then its place
            // on the drawn pitch, so four rounds make eight presses.
            d->Picture1_MouseDown(float(quad[k].x()), float(quad[k].y()));
            // Turns metres from the pitch centre into picture coordinates. The y part is
            // subtracted because pictures count downwards. With an origin at (505, 280) and a
            // scale of 10, the point {-40, 20} would land at (105, 80).
            d->Picture1_MouseDown(float(v.gOriginX + v.gPitchScale * metres[k].x()),
                                  float(v.gOriginY - v.gPitchScale * metres[k].y()));
        }
        Shot(QStringLiteral("digitiser_solved"));
        d->cmbGazo[0]->setCurrentIndex(6);
        // The handler is called directly after the index is set, so the choice is handled as a
        // user's click on the list would be.
        d->cmbGazo_Click(0);
        d->btnSave[0]->click();
        d->Command1->click();
        Shot(QStringLiteral("digitiser_registered_check"));
        d->btnPitch[1]->click();
        Shot(QStringLiteral("digitiser_after_kind_change"));
        // The comparison is chosen before the help is opened, because the picture is meant to show
        // the help of that state.
        d->optGazo[1]->setChecked(true);
        d->btnHelp[0]->click();
        Shot(QStringLiteral("digitiser_compare_help"));
        return 0;
    }
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QStringLiteral("panels")) {
        // Only the boards with each of their panels open.
        QImage photo(640, 480, QImage::Format_RGB32);
        // Both this photo and its path have to be ready before the first board opens, since
        // BoardPanelShots() clicks the button that loads one.
        photo.fill(QColor(40, 120, 40));
        dialogs.photo = roots.path() + QStringLiteral("/photo.png");
        photo.save(dialogs.photo);
        menu->optCateg[2]->setChecked(true);
        for (int level : {2, 3}) {
            menu->show();
            // The button index is one below the level: levels 2 and 3 are btnTactics[1] and
            // btnTactics[2]. Index 0 is the direct entry used in the full walk.
            menu->btnTactics[level - 1]->click();
            auto* themes = forms::FindAs<frmTacticsMenu>(QStringLiteral("frmTacticsMenu"));
            themes->btnScene[1]->click();
            auto* list = forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
            if (list->Grid().Rows() > 1) {
                // setCurrentCell() only moves the selection and does not emit the table's click
                // signal, so the click handler is called by hand. The chosen scene is then opened
                // through the picture beside it.
                list->grdScene->setCurrentCell(0, 0);
                list->grdScene_Click();
                Shot(QStringLiteral("panels_list_l%1").arg(level));
                list->Picture1_Click();
                if (auto* v = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"))) {
                    v->cmbDisp->setCurrentIndex(7);
                    BoardPanelShots(v, QStringLiteral("viewer_l%1").arg(level));
                }
                // Stands outside the check for the viewer, as CloseViewer() makes that check
                // itself.
                CloseViewer();
            }
            // The windows are taken down from the last opened to the first, so the next level
            // starts from the menu alone and finds fresh windows by the same names.
            forms::Unload(QStringLiteral("frmTacticsSubMenu"));
            forms::Unload(QStringLiteral("frmTacticsMenu"));
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        menu->show();
        menu->btnTmake[1]->click();
        if (auto* themes = forms::FindAs<frmTacticsMenu>(QStringLiteral("frmTacticsMenu"))) {
            themes->btnScene[1]->click();
            auto* list = forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
            if (list && list->Grid().Rows() > 1) {
                list->grdScene->setCurrentCell(0, 0);
                list->grdScene_Click();
                list->Picture1_Click();
                if (auto* e = forms::FindAs<frmAnimationMake>(QStringLiteral("frmAnimationMake")))
                    BoardPanelShots(e, QStringLiteral("editor_l1"));
            }
        }
        // The editor may not have been reached when the list had too few rows, so it is unloaded
        // only if it is there.
        if (forms::IsLoaded(QStringLiteral("frmAnimationMake")))
            forms::Unload(QStringLiteral("frmAnimationMake"));
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
        forms::Unload(QStringLiteral("frmTacticsMenu"));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Entry 3 opens the board directly, while entry 2 goes through the list, where a row has
        // to be chosen first. The pictures are told apart as tboard_e3 and tboard_e2.
        for (int entry : {3, 2}) {
            menu->show();
            menu->btnTboard[size_t(entry)]->click();
            if (entry <= 2) {
                auto* list = forms::FindAs<frmTboardCtrl>(QStringLiteral("frmTboardCtrl"));
                if (!list)
                    continue;
                list->ClickRow(1);
                list->Picture1_Click();
            }
            if (QWidget* board = forms::Find(QStringLiteral("frmSimpleTboard")))
                BoardPanelShots(board, QStringLiteral("tboard_e%1").arg(entry));
            forms::Unload(QStringLiteral("frmSimpleTboard"));
            forms::Unload(QStringLiteral("frmTboardCtrl"));
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return 0;
    }
    Shot(QStringLiteral("menu"));
    menu->btnHelp[0]->click();
    Shot(QStringLiteral("menu_help"));
    menu->btnHelp[0]->click();

    // The eye checks, each as the vision menu opens it; the moving ring also
    // while it runs.
    for (short type : {0, 1, 2, 3}) {
        // Set before the window is shown, since the same form serves all four checks and this
        // number tells it which one to be.
        gExerciseType = type;
        QWidget* eye = forms::Show(QStringLiteral("frmOpticalVisionTest"));
        Shot(QStringLiteral("eyecheck%1").arg(type));
        // The window may be missing or the check may have no visible start button. In both cases
        // the second, running picture is left out.
        if (auto* start = eye ? eye->findChild<QPushButton*>(QStringLiteral("btnStart")) : nullptr;
            start && start->isVisible()) {
            start->click();
            Shot(QStringLiteral("eyecheck%1_run").arg(type));
        }
        if (eye)
            eye->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The player setup window over the direct entry's viewer, and as a
    // list's add button opens it for a new scene.
    menu->btnTactics[0]->click();
    if (auto* v = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"))) {
        // From here the viewer pointer is not used again until it has been looked up anew.
        v->btnPlayer->click();
        Shot(QStringLiteral("gameplayer_viewer"));
        if (QWidget* w = forms::Find(QStringLiteral("frmGamePlayer"))) {
            // Buttons of this window are found by object name, because the form is held as a plain
            // QWidget and its class is not included here. The lookups are not checked, so renaming
            // one of these buttons would crash the walk.
            w->findChild<QPushButton*>(QStringLiteral("btnHelp_0"))->click();
            Shot(QStringLiteral("gameplayer_help"));
            w->findChild<QPushButton*>(QStringLiteral("btnHelp_1"))->click();
            w->findChild<QPushButton*>(QStringLiteral("btnExit"))->click();
        }
        // Looked up again because leaving the player window may have closed or replaced the
        // viewer, and the earlier pointer could then dangle.
        if ((v = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"))))
            v->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Stands in for the list's add button: the caller's name is set before the window is shown, so
    // it opens as it would from there without a list being loaded.
    gGamePlayerCaller = QStringLiteral("frmTacticsSubMenu");
    forms::Show(QStringLiteral("frmGamePlayer"));
    Shot(QStringLiteral("gameplayer_new"));
    // Changed before the unload so that the window does not go down with the list still named as
    // its caller, which is not loaded at this point.
    gGamePlayerCaller = QStringLiteral("FormUnloadProc");
    forms::Unload(QStringLiteral("frmGamePlayer"));
    // The menu is brought back by name because the next section clicks its buttons.
    forms::Show(QStringLiteral("frmMainMenu"));

    // Direct entry of every category.
    for (int c : {2, 1, 0, 3}) {
        menu->optCateg[c]->setChecked(true);
        menu->btnTactics[0]->click();
        auto* v = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"));
        // Built after the click and from gGameCategory, so the file name carries the category the
        // program has really taken and not the index of the option button.
        const QString name = QStringLiteral("direct_cat%1").arg(gGameCategory);
        Shot(name + QStringLiteral("_v"));
        if (v) {
            v->btnHelp[0]->click();
            Shot(name + QStringLiteral("_v_help"));
            v->opPitch[0]->setChecked(true);
            Shot(name + QStringLiteral("_h"));
            v->btnPlay[0]->click();
            Shot(name + QStringLiteral("_h_play"));
            // The play would otherwise still be running when CloseViewer() takes the window away.
            // The picture before it shows the play at least 0.4 s in, the waiting time of Shot().
            v->StopPlay();
        }
        CloseViewer();
    }

    // Theme menu, data selection and viewer at levels 2 and 3 (eleven-a-side).
    menu->optCateg[2]->setChecked(true);
    for (int level : {2, 3}) {
        menu->btnTactics[level - 1]->click();
        auto* themes = forms::FindAs<frmTacticsMenu>(QStringLiteral("frmTacticsMenu"));
        // Each window of the chain is pictured before the next is opened from it, first plain and
        // then with its help, so one pass covers the whole road from themes to viewer.
        Shot(QStringLiteral("themes_l%1").arg(level));
        themes->btnHelp[0]->click();
        Shot(QStringLiteral("themes_l%1_help").arg(level));
        themes->btnHelp[0]->click();
        themes->btnScene[1]->click();
        auto* list = forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
        Shot(QStringLiteral("list_l%1").arg(level));
        list->btnHelp[0]->click();
        Shot(QStringLiteral("list_l%1_help").arg(level));
        list->btnHelp[0]->click();
        // With too few rows there is no scene to open; the viewer pictures of this level are then
        // left out, but the windows are still unloaded below.
        if (list->Grid().Rows() > 1) {
            list->grdScene->setCurrentCell(0, 0);
            list->grdScene_Click();
            Shot(QStringLiteral("list_l%1_row").arg(level));
            list->Picture1_Click();
            Shot(QStringLiteral("viewer_l%1").arg(level));
            if (auto* v = forms::FindAs<frmAnimationPitch>(QStringLiteral("frmAnimationPitch"))) {
                // Ties a bar button to the panel it opens and to the ending of the file name. With
                // the panel known, it can be hidden directly, without the before-and-after
                // comparison of BoardPanelShots().
                struct Tool {
                    QPushButton* button;
                    QWidget* panel;
                    const char* name;
                };
                for (const Tool& t : {Tool{v->btnLine[0], v->fraDisp, "disp"}, Tool{v->btnFraSpace[0], v->fraSpace, "space"},
                                      Tool{v->btnFraLink[0], v->fraLink, "link"}, Tool{v->btnFraArea[0], v->fraArea, "area"}}) {
                    // isHidden() asks only about the button itself, while isVisible() would also
                    // be false when a parent is hidden. A button on a bar that is not showing is
                    // therefore still clicked.
                    if (t.button->isHidden() || !t.button->isEnabled())
                        continue;
                    t.button->click();
                    Shot(QStringLiteral("viewer_l%1_%2").arg(level).arg(QString::fromLatin1(t.name)));
                    // Hidden by hand instead of by a second click, so that the next picture shows
                    // one panel regardless of what the button does when pressed again.
                    t.panel->hide();
                }
                // The panels of the data analysis, coaching words, notes,
                // section settings, figures, pins and the photo bar.
                for (const Tool& t : {Tool{v->btnFraData[0], v->fraData, "data"}, Tool{v->btnfraCoach[0], v->fraCoach, "coach"},
                                      Tool{v->btnfraInfo[0], v->fraInfo, "info"}, Tool{v->btnFraDraw[0], v->fraDraw, "draw"},
                                      Tool{v->btnMove, v->fraMove, "move"}, Tool{v->btnGazo[0], v->fraGazo, "gazo"}}) {
                    if (t.button->isHidden() || !t.button->isEnabled())
                        continue;
                    t.button->click();
                    Shot(QStringLiteral("viewer_l%1_%2").arg(level).arg(QString::fromLatin1(t.name)));
                    // The photo bar has more states than the other panels: its file frame and the
                    // image management are pictured too, and it is closed with its own button
                    // instead of just being hidden.
                    if (t.panel == v->fraGazo) {
                        // Shown and raised directly, without choosing a file. Raising is needed
                        // because sibling widgets made later would otherwise cover it.
                        v->fraGazoFile->show();
                        v->fraGazoFile->raise();
                        Shot(QStringLiteral("viewer_l%1_gazofile").arg(level));
                        v->fraGazoFile->hide();
                        v->btnImage_Click(0);
                        Shot(QStringLiteral("viewer_l%1_image").arg(level));
                        v->btnImage_Click(1);
                        v->btnGazo[1]->click();
                    } else {
                        t.panel->hide();
                    }
                }
                v->lblAnime_Click();
                Shot(QStringLiteral("viewer_l%1_anime").arg(level));
                v->fraAnime->hide();
                // These panels have no button in the tables above, so they are shown directly. The
                // casts are needed because a braced list must have one element type, and the three
                // members may have different ones.
                for (QWidget* panel : {static_cast<QWidget*>(v->fraCurve), static_cast<QWidget*>(v->FraPosData),
                                       static_cast<QWidget*>(v->fraBall)}) {
                    // Moved to one common place and raised, so that each picture shows its panel
                    // at the same spot in front of the board.
                    panel->move(300, 300);
                    panel->raise();
                    panel->show();
                    Shot(QStringLiteral("viewer_l%1_%2").arg(level).arg(panel->objectName()));
                    panel->hide();
                }
            }
            // Comes after the panels because it changes orientation and size; the panel pictures
            // are thus taken with the viewer as it opened.
            ViewerSteps(QStringLiteral("viewer_l%1").arg(level));
            CloseViewer();
        }
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
        forms::Unload(QStringLiteral("frmTacticsMenu"));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The scene editor: direct entry of every category, and from the data
    // selection at level 1 (eleven-a-side).
    auto closeEditor = [] {
        // The same guard and clean-up as CloseViewer(), but for the editor.
        if (forms::IsLoaded(QStringLiteral("frmAnimationMake")))
            forms::Unload(QStringLiteral("frmAnimationMake"));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (int c : {2, 1, 0, 3}) {
        // Opening the editor may have hidden the menu, so it is shown again before its buttons are
        // clicked in each round.
        menu->show();
        menu->optCateg[c]->setChecked(true);
        menu->btnTmake[0]->click();
        Shot(QStringLiteral("editor_direct_cat%1").arg(gGameCategory));
        closeEditor();
    }
    menu->show();
    menu->optCateg[2]->setChecked(true);
    menu->btnTmake[1]->click();
    if (auto* themes = forms::FindAs<frmTacticsMenu>(QStringLiteral("frmTacticsMenu"))) {
        themes->btnScene[1]->click();
        auto* list = forms::FindAs<frmTacticsSubMenu>(QStringLiteral("frmTacticsSubMenu"));
        if (list && list->Grid().Rows() > 1) {
            list->grdScene->setCurrentCell(0, 0);
            list->grdScene_Click();
            list->Picture1_Click();
            if (auto* e = forms::FindAs<frmAnimationMake>(QStringLiteral("frmAnimationMake"))) {
                Shot(QStringLiteral("editor_l1"));
                // Both panels are opened before the one picture is taken, so editor_l1_panels
                // shows them side by side on the board.
                e->btnfraAnime[0]->click();
                e->btnMove->click();
                Shot(QStringLiteral("editor_l1_panels"));
            }
            closeEditor();
        }
    }

    // The windows opened straight from the main menu and the vision menu,
    // each in the states it offers.
    const auto shotWindow = [](const QString& form, short exercise, const QString& name) {
        // The exercise number is set before Show() so that a form with several exercises opens in
        // the wanted one. A form that cannot be shown is skipped without using up a picture
        // number.
        gExerciseType = exercise;
        QWidget* w = forms::Show(form);
        if (!w)
            return;
        Shot(name);
        // Taken off the screen before it is unloaded, and destroyed in the line after that, so the
        // next window is not pictured over this one and a second call with the same form gets a
        // new window.
        w->hide();
        forms::Unload(form);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // The number serves twice: as the exercise the form opens with and as the ending of the file
    // name, here visiontest0, visiontest2 and visiontest3.
    for (short test : {0, 2, 3})
        shotWindow(QStringLiteral("frmSportsVisionTest"), test, QStringLiteral("visiontest%1").arg(test));
    shotWindow(QStringLiteral("frmVisionMenu"), 0, QStringLiteral("visionmenu"));
    shotWindow(QStringLiteral("frmReflexesTest1"), 0, QStringLiteral("reflexes"));
    shotWindow(QStringLiteral("frmPlayViewGame1"), 4, QStringLiteral("gaze"));
    // One form pictured in four modes. Each call unloads it again, so no mode inherits the state
    // of the one before.
    for (short mode : {0, 1, 2, 10})
        shotWindow(QStringLiteral("frmSokudokuKanji"), mode, QStringLiteral("kanji_speed%1").arg(mode));
    shotWindow(QStringLiteral("frmVisionKanji"), 3, QStringLiteral("kanji_easy"));
    shotWindow(QStringLiteral("frmDigitizer"), 0, QStringLiteral("digitiser"));
    // Two pictures per category, the list through button 0 and the board through button 3, which
    // makes eight in all. The category has to be chosen before either button is clicked.
    for (int c : {2, 1, 0, 3}) {
        menu->show();
        menu->optCateg[c]->setChecked(true);
        menu->btnTboard[0]->click();
        Shot(QStringLiteral("tboardlist_cat%1").arg(gGameCategory));
        if (auto* list = forms::Find(QStringLiteral("frmTboardCtrl"))) {
            // The window is hidden first and then unloaded, in the same order as in shotWindow(),
            // so it is off the screen when the menu and the board come up.
            list->hide();
            forms::Unload(QStringLiteral("frmTboardCtrl"));
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        menu->show();
        menu->btnTboard[3]->click();
        Shot(QStringLiteral("tboard_cat%1").arg(gGameCategory));
        // Find() also covers the case that the board did not open: the picture then shows whatever
        // is on the screen, and the walk goes on with the next category.
        if (auto* board = forms::Find(QStringLiteral("frmSimpleTboard"))) {
            board->hide();
            forms::Unload(QStringLiteral("frmSimpleTboard"));
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return 0;
}
