/*
 * Builds the theme menu window and turns each choice on it into selection state. The constructor
 * runs build(), which creates the theme buttons hidden and without captions, and then Form_Load(),
 * which has AddThemeButton() place and show those that fit the current game category. A button
 * carries its theme number in its "Tag" property, and the click handler reads it back from there.
 * Each choice sets the selection first and then calls openDataSelection(), because the data
 * selection window reads that state while it loads. Closing takes another path, through
 * closeEvent() and Form_Unload(), back to the main menu.
 */
#include "viewer/ui/frmTacticsMenu.h"

#include "platform/ui/Controls.h"

#include "board/ui/PanelDrag.h"
#include "platform/Dialogs.h"
#include "platform/ui/Forms.h"
#include "scene/SceneState.h"
#include "app/ErrorReport.h"
#include "app/HelpText.h"
#include "app/NavState.h"
#include "app/ui/HelpPanel.h"
#include "scene/ThemeCatalogue.h"
#include "viewer/ThemeMenu.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>

namespace kv {

namespace {
const QString kUnit = QStringLiteral("f0200-");
// Serves as object name, active form name and help key alike, so a change here reaches all three.
const QString kName = QStringLiteral("frmTacticsMenu");



// Design indexes of the theme buttons per panel.
struct DesignRange {
    // panel indexes fraCategory; first and last are both inclusive.
    int panel, first, last;
};
// The indexes have gaps (15, 27 to 30 and so on) whose btnScene slots stay nullptr. The highest,
// 86, is why btnScene has 87 slots: build() writes by these indexes without a range check, so a
// larger last needs a larger array. Panel 7 has no row because it holds the own-data controls
// instead.
constexpr DesignRange kDesign[7] = {{0, 1, 14}, {1, 16, 26}, {2, 61, 66}, {3, 31, 41},
                                    {4, 71, 77}, {5, 46, 54}, {6, 81, 86}};

const char* kPanelCaption[8] = {"全体戦術",         "攻撃のチーム戦術", "守備のチーム戦術", "攻撃のグループ戦術",
                                "守備のグループ戦術", "攻撃の個人戦術",   "守備の個人戦術",   "自作データの表示"};

QPushButton* makeButton(const QString& name, const QString& text, QWidget* parent, const QRect& r)
{
    return Placed(new QPushButton(text, parent), name, r);
}

QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent, const QRect& r)
{
    return Placed(new QLabel(text, parent), name, r);
}
}  // namespace

frmTacticsMenu::frmTacticsMenu(QWidget* parent) : QWidget(parent)
{
    setObjectName(kName);
    setAttribute(Qt::WA_DeleteOnClose, true);
    build();
    Form_Load();
}

// The controls built here have the window or one of its panels as parent, so Qt deletes them with
// it.
frmTacticsMenu::~frmTacticsMenu() = default;

void frmTacticsMenu::build()
{
    setWindowTitle(QStringLiteral("戦術分析テーマ選択"));
    setFixedSize(15240 / gTwipsPerPixel, 10560 / gTwipsPerPixel);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    lblHead = makeLabel(QStringLiteral("lblHead"), QStringLiteral("戦術分析 テーマ選択"), this, TwipsRect(540, 180, 5400, 540));
    QFont headFont = lblHead->font();
    headFont.setPointSize(18);
    headFont.setBold(true);
    lblHead->setFont(headFont);
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("(※）はサンプルデータがあります。"), this,
                       TwipsRect(6300, 360, 4500, 360));
    Command4 = makeButton(QStringLiteral("Command4"), QStringLiteral("終了"), this, TwipsRect(13440, 180, 1335, 480));
    Command4->setToolTip(QStringLiteral("終了します。"));
    connect(Command4, &QPushButton::clicked, this, &frmTacticsMenu::Command4_Click);
    btnHelp[0] = makeButton(Indexed("btnHelp", 0), QStringLiteral("ヘルプ"), this, TwipsRect(11940, 180, 1335, 480));
    btnHelp[0]->setToolTip(QStringLiteral("説明を表示します。"));
    connect(btnHelp[0], &QPushButton::clicked, this, [this] { btnHelp_Click(0); });

    for (int p = 0; p < 8; ++p) {
        const PanelRect& r = ThemePanelRect(p);
        auto* f = new QGroupBox(QString::fromUtf8(kPanelCaption[p]), this);
        f->setObjectName(Indexed("fraCategory", p));
        f->setGeometry(TwipsRect(r.left, r.top, r.width, r.height));
        // Without this the group box would not paint its green Window colour.
        f->setAutoFillBackground(true);
        QPalette fp = f->palette();
        fp.setColor(QPalette::Window, QColor(0, 128, 0));
        fp.setColor(QPalette::WindowText, Qt::white);
        f->setPalette(fp);
        QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
        font.setPointSize(12);
        font.setBold(true);
        f->setFont(font);
        fraCategory[p] = f;
    }
    // Children inherit the 12 point bold font of their panel, so the buttons need this smaller
    // plain one set explicitly.
    QFont buttonFont = font();
    buttonFont.setPointSize(9);
    buttonFont.setBold(false);
    for (const DesignRange& d : kDesign) {
        for (int i = d.first; i <= d.last; ++i) {
            auto* b = makeButton(Indexed("btnScene", i), QString(), fraCategory[d.panel], TwipsRect(300, 360, 2715, 375));
            b->setFont(buttonFont);
            // All theme buttons start on the same rectangle. They stay hidden until
            // AddThemeButton() gives them a place, and those the category does not use are never
            // shown.
            b->setVisible(false);
            // i is captured by value and is the design index, not the theme number.
            connect(b, &QPushButton::clicked, this, [this, i] { btnScene_Click(i); });
            btnScene[i] = b;
        }
    }

    QGroupBox* own = fraCategory[7];
    const QFont plain = buttonFont;
    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("全てのデータを表示"), own, TwipsRect(300, 360, 2715, 420));
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("テーマで選択できないもの"), own, TwipsRect(300, 870, 2715, 420));
    Frame1 = new QGroupBox(QStringLiteral("検索表示"), own);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(TwipsRect(150, 1395, 3015, 2295));
    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("名称"), Frame1, TwipsRect(150, 330, 2700, 270));
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(TwipsRect(150, 600, 2700, 360));
    Label3 = makeLabel(QStringLiteral("Label3"), QStringLiteral("分析項目"), Frame1, TwipsRect(150, 1005, 2700, 270));
    Text2 = new QLineEdit(Frame1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(TwipsRect(150, 1275, 2700, 360));
    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("検索してデータを表示"), Frame1, TwipsRect(150, 1725, 2700, 435));
    for (QWidget* w : std::initializer_list<QWidget*>{Command2, Command3, Frame1, Label1, Text1, Label3, Text2, Command1})
        w->setFont(plain);
    connect(Command1, &QPushButton::clicked, this, &frmTacticsMenu::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmTacticsMenu::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmTacticsMenu::Command3_Click);

    // Help panel.
    const HelpPanelControls help = BuildHelpPanel(this, QStringLiteral("Label25"));
    fraHelp = help.fraHelp;
    Label25 = help.itemLabel;
    cmbHelp = help.cmbHelp;
    btnHelp[1] = help.hideButton;
    rtfSetumei = help.rtfSetumei;
    // activated is emitted for the user's choices only, so filling the list from code does not run
    // the handler.
    connect(cmbHelp, &QComboBox::activated, this, [this](int) { cmbHelp_Click(); });
    connect(btnHelp[1], &QPushButton::clicked, this, [this] { btnHelp_Click(1); });
}

void frmTacticsMenu::Form_Load()
{
    ErrEnter(QStringLiteral("0010-"));
    Guarded(kUnit, [this] {
        gActiveFormName = kName;
        gMenuArea = QStringLiteral("Senjutu");
        forms::PlaceTopLeft(this);
        setWindowTitle(ThemeMenuCaption(gGameCategory));
        gPitchName = ThemeMenuPitchName(gGameCategory);

        ErrStep(QStringLiteral("010"));
        ButtonHeight = 375;
        ButtonTop = 360;
        NextButtonIndex = 1;
        // Makes the first AddThemeButton() call below fetch the layout afresh.
        m_layoutCategory = -1;
        for (const ThemeGroup& g : ThemeGroups()) {
            ButtonTop = 360;
            NextButtonIndex = g.first;
            for (short n = g.first; n <= g.last; ++n)
                AddThemeButton(n);
        }

        ErrStep(QStringLiteral("020"));
        mHelpKey = kName;
        HelpPanelStart(fraHelp, cmbHelp, rtfSetumei, mHelpKey);

        // Two-part strategy samples leave the builder in append mode.
        gBuildMode = 0;
        gBuildStepBase = 0;
        gBuildStepCount = 0;
    });
}

// Looks theme n up in the category's layout. A theme the layout lacks changes nothing. For
// example, a place with theme 20 and index 16 shows btnScene[16], tags it "20" and leaves
// NextButtonIndex at 17.
void frmTacticsMenu::AddThemeButton(short n)
{
    // The layout is worked out once per category, not once per theme.
    if (m_layoutCategory != gGameCategory) {
        m_layout = ThemeButtonLayout(gGameCategory);
        m_layoutCategory = gGameCategory;
    }
    for (const ThemeButtonPlace& p : m_layout) {
        if (p.themeNo != n)
            continue;
        // An index past the array, or in a gap of kDesign, has no button to show.
        QPushButton* b = p.index < int(btnScene.size()) ? btnScene[p.index] : nullptr;
        if (!b)
            return;
        b->setGeometry(TwipsRect(300, p.top, 2715, p.height));
        b->setText(p.caption);
        b->setProperty("Tag", QString::number(p.themeNo));
        b->setVisible(true);
        ButtonTop = short(p.top);
        NextButtonIndex = short(p.index + 1);
        return;
    }
}

void frmTacticsMenu::btnScene_Click(int index)
{
    QPushButton* b = index >= 0 && index < int(btnScene.size()) ? btnScene[index] : nullptr;
    if (!b)
        return;
    bool ok = false;
    const short t = short(b->property("Tag").toString().toInt(&ok));
    // A button that was never placed has no Tag, and its empty text does not convert to a number.
    if (!ok)
        return;
    // Checked before SelectTheme(), so a refused theme leaves the earlier selection as it was.
    if (!ThemeChoiceAllowed(t)) {
        MsgBox(QStringLiteral("コーチングは上級複数アニメ専用です。"));
        return;
    }
    SelectTheme(t);
    openDataSelection();
}

void frmTacticsMenu::Command1_Click()
{
    SelectWordSearch(Text1->text(), Text2->text());
    openDataSelection();
}

void frmTacticsMenu::Command2_Click()
{
    SelectAllOwnData();
    openDataSelection();
}

void frmTacticsMenu::Command3_Click()
{
    SelectUnthemedData();
    openDataSelection();
}

// Call only after the selection state is set. The menu is hidden, not closed, so Form_Unload()
// does not run and the main menu stays away. If the window could not be shown, the menu remains
// visible for another choice.
void frmTacticsMenu::openDataSelection()
{
    QWidget* shown = nullptr;
    Guarded(kUnit, [&] { shown = forms::Show(QStringLiteral("frmTacticsSubMenu")); });
    if (shown)
        hide();
}

// close() leads to closeEvent(), the same way out as the window's own close button.
void frmTacticsMenu::Command4_Click() { close(); }

void frmTacticsMenu::Form_Unload()
{
    if (m_unloaded)
        return;
    // Set before the calls below, so that a close arriving while they run cannot repeat the
    // unloading.
    m_unloaded = true;
    if (forms::IsLoaded(QStringLiteral("frmGamePlayer"))) {
        // Set ahead of the unload, so that code run by it already finds this caller.
        gGamePlayerCaller = QStringLiteral("FormUnloadProc");
        forms::Unload(QStringLiteral("frmGamePlayer"));
    }
    forms::Show(QStringLiteral("frmMainMenu"));
}

// Accepting the close lets Qt delete the window (WA_DeleteOnClose), so the unloading is done
// first, while the object is still whole.
void frmTacticsMenu::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

// Index 0 comes from the button in the top row, 1 from the hide button inside the panel.
void frmTacticsMenu::btnHelp_Click(int index) { HelpFrameToggle(fraHelp, index); }

void frmTacticsMenu::cmbHelp_Click() { rtfSetumei->setPlainText(HelpTextGet(cmbHelp->currentText(), mHelpKey)); }

// Events of the help frame that FrameDragEvent() takes as part of a drag stop here; others go on
// to the base class.
bool frmTacticsMenu::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == fraHelp && FrameDragEvent(fraHelp, e))
        return true;
    return QWidget::eventFilter(watched, e);
}

}  // namespace kv
