/*
 * Builds a fixed-size menu window and turns each entry button into a request for another window,
 * looked up by name in the forms registry. The constructor first creates all widgets and
 * connections in build(), then Form_Load() fills the lists, places the help panel and sets which
 * buttons are enabled. The click handlers only choose a window name and whether the menu hides;
 * openEntry() does the rest and passes the button index on through the global gExerciseType.
 * Closing by any route goes through closeEvent() and Form_Unload(), which brings up the main menu.
 */
#include "vision/ui/frmVisionMenu.h"

#include "app/ErrorReport.h"
#include "app/HelpText.h"
#include "app/NavState.h"
#include "app/ui/HelpPanel.h"
#include "board/ui/PanelDrag.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "vision/ui/VisionLooks.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace kv {

using namespace vision;

namespace {

const QString kName = QStringLiteral("frmVisionMenu");
const QString kUnit = QStringLiteral("f0610-");

// Registry names of the windows opened from here. A name the registry does not know leaves its
// buttons disabled.
const QString kSportsVisionTest = QStringLiteral("frmSportsVisionTest");
const QString kPlayViewGame = QStringLiteral("frmPlayViewGame1");
const QString kOpticalTest = QStringLiteral("frmOpticalVisionTest");
const QString kSokudokuKanji = QStringLiteral("frmSokudokuKanji");
const QString kVisionKanji = QStringLiteral("frmVisionKanji");

const QColor kWindowBack(64, 64, 64);
const QColor kGreen(0, 128, 0);
const QColor kWhite(255, 255, 255);

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& r, const QColor& fore)
{
    auto* l = Placed(new QLabel(text, parent), name, r);
    SetFore(l, fore);
    return l;
}

QFrame* MakePanel(QWidget* parent, const QString& name, const QString& caption, const QRect& r)
{
    auto* f = Placed(new QFrame(parent), name, r);
    SetBack(f, kGreen);
    f->setFrameShape(QFrame::Box);
    auto* head = MakeLabel(f, name + QStringLiteral("Head"), caption, QRect(8, 8, r.width() - 16, 30), kWhite);
    head->setAlignment(Qt::AlignCenter);
    head->setFont(PixelFont(18, true));
    return f;
}

// Height of the help panel: it lies below the lowest entry buttons.
constexpr int kHelpHeight = 230;

// The four entry buttons of a panel from the top.
QRect EntryPlace(int row) { return QRect(24, 56 + row * 84, 262, 64); }

// index is the button's place in its array and the value later stored in gExerciseType; row is
// only its position on screen. The two often differ, so moving a button means changing row alone.
// Row 3 starts at 56 + 3 * 84 = 308 and ends at 372, inside the 420-pixel panel.
QPushButton* MakeEntry(QWidget* parent, const char* array, int index, const QString& caption, int row)
{
    auto* b = Placed(new QPushButton(caption, parent), Indexed(array, index), EntryPlace(row));
    b->setFont(PixelFont(17, true));
    return b;
}

}  // namespace

frmVisionMenu::frmVisionMenu(QWidget* parent) : QWidget(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("スポーツビジョン"));
    // Closing destroys the object, while hide() keeps it, so a menu hidden behind a test can be
    // shown again.
    setAttribute(Qt::WA_DeleteOnClose, true);
    build();
    Form_Load();
}

frmVisionMenu::~frmVisionMenu() = default;

void frmVisionMenu::build()
{
    // The size is given in twips. At 15 twips per pixel it is 1016 by 697, which leaves 16 pixels
    // to the right of the last panel, ending at 690 + 310 = 1000.
    setFixedSize(15240 / gTwipsPerPixel, 10455 / gTwipsPerPixel);
    SetBack(this, kWindowBack);

    lblTitle = MakeLabel(this, QStringLiteral("lblTitle"), QStringLiteral("スポーツビジョン"), QRect(24, 12, 480, 40), kWhite);
    lblTitle->setFont(PixelFont(30, true));
    btnHelp[0] = Placed(new QPushButton(QStringLiteral("ヘルプ"), this), Indexed("btnHelp", 0), QRect(800, 14, 96, 36));
    btnEnd = Placed(new QPushButton(QStringLiteral("終了"), this), QStringLiteral("btnEnd"), QRect(904, 14, 96, 36));

    fraTest = MakePanel(this, QStringLiteral("fraTest"), QStringLiteral("スポーツビジョンのテスト"), QRect(16, 80, 310, 420));
    // The top row holds index 4, not 0. Slot 1 gets no button and stays null, so loops over
    // btnTest must name their indexes.
    btnTest[4] = MakeEntry(fraTest, "btnTest", 4, QStringLiteral("視線移動テスト"), 0);
    btnTest[3] = MakeEntry(fraTest, "btnTest", 3, QStringLiteral("ボールを使った動体視力"), 1);
    btnTest[2] = MakeEntry(fraTest, "btnTest", 2, QStringLiteral("瞬間視で人数を識別"), 2);
    btnTest[0] = MakeEntry(fraTest, "btnTest", 0, QStringLiteral("周辺視で人物を認識"), 3);

    fraOptical = MakePanel(this, QStringLiteral("fraOptical"), QStringLiteral("視力チェック"), QRect(353, 80, 310, 420));
    btnOptical[0] = MakeEntry(fraOptical, "btnOptical", 0, QStringLiteral("簡易視力チェック"), 0);
    btnOptical[1] = MakeEntry(fraOptical, "btnOptical", 1, QStringLiteral("簡易動体視力チェック"), 1);
    btnOptical[2] = MakeEntry(fraOptical, "btnOptical", 2, QStringLiteral("簡易視野歪みチェック"), 2);
    btnOptical[3] = MakeEntry(fraOptical, "btnOptical", 3, QStringLiteral("簡易コントラストチェック"), 3);

    fraTraining = MakePanel(this, QStringLiteral("fraTraining"), QStringLiteral("漢字を使ったトレーニング "), QRect(690, 80, 310, 420));
    btnTraining[3] = MakeEntry(fraTraining, "btnTraining", 3, QStringLiteral("簡単トレーニング"), 0);
    btnTraining[0] = MakeEntry(fraTraining, "btnTraining", 0, QStringLiteral("眼球運動"), 1);
    btnTraining[1] = MakeEntry(fraTraining, "btnTraining", 1, QStringLiteral("瞬間視"), 2);
    btnTraining[2] = MakeEntry(fraTraining, "btnTraining", 2, QStringLiteral("周辺視野"), 3);
    // The teaching-material choice lies below the panel's visible part: it is
    // never seen, so it is kept hidden and out of the keyboard's reach.
    auto* kyozaiLabel = MakeLabel(fraTraining, QStringLiteral("lblKyozai"), QStringLiteral("教材を選択してください"),
                                  QRect(24, 430, 262, 24), kWhite);
    kyozaiLabel->setVisible(false);
    cmbKyozai = Placed(new QComboBox(fraTraining), QStringLiteral("cmbKyozai"), QRect(24, 458, 262, 28));
    cmbKyozai->setVisible(false);
    cmbKyozai->setEnabled(false);

    lblNote = MakeLabel(this, QStringLiteral("lblNote"),
                        QStringLiteral("（ご注意）目を酷使しないために、スポーツビジョンのテストやトレーニングは１回５分程度として、"
                                       "やり過ぎないようにしてください。"),
                        QRect(16, 530, 984, 60), QColor(0, 255, 255));
    lblNote->setWordWrap(true);
    lblNote->setFont(PixelFont(17, true));

    // Help panel. It spans the window below the entry buttons, so an open
    // help leaves every entry in reach (the window has no free place for a
    // taller panel that covers none of them).
    fraHelp = Placed(new QGroupBox(QString(), this), QStringLiteral("fraHelp"), QRect(0, 0, width() - 32, kHelpHeight));
    SetBack(fraHelp, QColor(192, 192, 0));
    SetFore(fraHelp, Qt::black);
    MakeLabel(fraHelp, QStringLiteral("lblHelpHead"), QStringLiteral("ヘルプ"), QRect(12, 6, 200, 20), Qt::black);
    MakeLabel(fraHelp, QStringLiteral("lblHelpItem"), QStringLiteral("項目選択"), QRect(12, 32, 70, 24), Qt::black);
    cmbHelp = Placed(new QComboBox(fraHelp), QStringLiteral("cmbHelp"), QRect(84, 30, 318, 28));
    btnHelp[1] = Placed(new QPushButton(QStringLiteral("消す"), fraHelp), Indexed("btnHelp", 1), QRect(410, 28, 80, 30));
    rtfSetumei = Placed(new QTextEdit(fraHelp), QStringLiteral("rtfSetumei"),
                        QRect(12, 66, fraHelp->width() - 24, kHelpHeight - 66 - 10));
    rtfSetumei->setAcceptRichText(false);
    SetFore(rtfSetumei, Qt::black);
    SetBack(rtfSetumei, Qt::white);
    fraHelp->setVisible(false);
    // Routes the help panel's events through eventFilter(), where dragging is handled.
    fraHelp->installEventFilter(this);

    for (int i : {0, 2, 3, 4})
        connect(btnTest[i], &QPushButton::clicked, this, [this, i] { btnTest_Click(i); });
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value because the loop variable is gone when the click arrives.
        connect(btnOptical[i], &QPushButton::clicked, this, [this, i] { btnOptical_Click(i); });
        connect(btnTraining[i], &QPushButton::clicked, this, [this, i] { btnTraining_Click(i); });
    }
    for (int i = 0; i < 2; ++i)
        connect(btnHelp[i], &QPushButton::clicked, this, [this, i] { btnHelp_Click(i); });
    // activated fires only on a choice by the user, so filling the list in Form_Load() does not
    // call the handler.
    connect(cmbHelp, &QComboBox::activated, this, [this](int) { cmbHelp_Click(); });
    connect(btnEnd, &QPushButton::clicked, this, [this] { btnEnd_Click(); });
}

void frmVisionMenu::Form_Load()
{
    ErrEnter(QStringLiteral("0010-"));
    ErrStep(QStringLiteral("000"));
    Guarded(kUnit, [this] {
        gActiveFormName = kName;
        forms::PlaceTopLeft(this);
        cmbKyozai->clear();
        cmbKyozai->addItem(QStringLiteral("漢字"));
        cmbKyozai->addItem(QStringLiteral("英語"));
        // QComboBox selects the first item added to an empty list; -1 leaves nothing chosen.
        cmbKyozai->setCurrentIndex(-1);
        // Must be set before the panel is filled, and is kept for the later lookups in
        // cmbHelp_Click().
        mHelpKey = kName;
        HelpPanelFill(cmbHelp, rtfSetumei, mHelpKey);
        // Centred, 8 pixels above the bottom edge. In a window 697 pixels high the top is 697 -
        // 230 - 8 = 459, just under the lowest entry buttons, which end at 80 + 372 = 452. The
        // open panel covers the note at 530.
        fraHelp->move((width() - fraHelp->width()) / 2, height() - fraHelp->height() - 8);
        RefreshEntries();
    });
}

// The pairing of index and window here must match the one in the click handlers. Otherwise an
// enabled button could name an unregistered window, and openEntry() would return without doing
// anything.
void frmVisionMenu::RefreshEntries()
{
    const bool vision = forms::IsRegistered(kSportsVisionTest);
    for (int i : {0, 2, 3})
        btnTest[i]->setEnabled(vision);
    btnTest[4]->setEnabled(forms::IsRegistered(kPlayViewGame));
    for (QPushButton* b : btnOptical)
        b->setEnabled(forms::IsRegistered(kOpticalTest));
    for (int i = 0; i < 3; ++i)
        btnTraining[i]->setEnabled(forms::IsRegistered(kSokudokuKanji));
    btnTraining[3]->setEnabled(forms::IsRegistered(kVisionKanji));
}

void frmVisionMenu::openEntry(short exerciseType, const QString& form, bool hideMenu)
{
    // Leaves before gExerciseType is touched, so a refused entry keeps the previous value.
    if (!forms::IsRegistered(form))
        return;
    // Set before the window is shown, so code that runs during Show already sees the new value.
    gExerciseType = exerciseType;
    QWidget* target = nullptr;
    Guarded(kUnit, [&] { target = forms::Show(form); });
    // Without a window the menu stays visible, though gExerciseType has already changed.
    if (!target)
        return;
    target->raise();
    target->activateWindow();
    // Hidden, not closed: close() would bring up the main menu and delete this object.
    if (hideMenu)
        hide();
}

void frmVisionMenu::btnTest_Click(int index)
{
    openEntry(short(index), index == 4 ? kPlayViewGame : kSportsVisionTest, true);
}

// The values 0 to 3 also occur in the other two groups, so gExerciseType has a meaning only
// together with the window that was opened.
void frmVisionMenu::btnOptical_Click(int index) { openEntry(short(index), kOpticalTest, true); }

// Trainings leave the menu open, unlike the tests and eye checks. Index 3 has its own window; 0 to
// 2 share one and differ only by gExerciseType.
void frmVisionMenu::btnTraining_Click(int index)
{
    openEntry(short(index), index == 3 ? kVisionKanji : kSokudokuKanji, false);
}

void frmVisionMenu::btnHelp_Click(int index) { HelpFrameToggle(fraHelp, index); }

// The visible caption of the item is itself the lookup key, together with mHelpKey.
void frmVisionMenu::cmbHelp_Click() { rtfSetumei->setPlainText(HelpTextGet(cmbHelp->currentText(), mHelpKey)); }

void frmVisionMenu::btnEnd_Click() { close(); }

void frmVisionMenu::Form_Unload()
{
    if (m_unloaded)
        return;
    // Set before Show, so a nested or repeated call returns at once and the main menu is requested
    // only once.
    m_unloaded = true;
    forms::Show(QStringLiteral("frmMainMenu"));
}

void frmVisionMenu::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmVisionMenu::showEvent(QShowEvent* event)
{
    // Registration is checked again whenever the menu reappears, for instance after a test that
    // had hidden it.
    RefreshEntries();
    QWidget::showEvent(event);
}

bool frmVisionMenu::eventFilter(QObject* watched, QEvent* e)
{
    // Events used for dragging stop here; the rest reach the panel as usual.
    if (watched == fraHelp && FrameDragEvent(fraHelp, e))
        return true;
    return QWidget::eventFilter(watched, e);
}

}  // namespace kv
