/*
 * Runs the window where the user edits a scene's naming, both rosters and the side colours.
 * Construction builds the controls, wires them and loads the lists; each later show refills the
 * boxes from the global scene headers. Typed values stay in the controls until PlayerDataSave
 * checks them and writes them back, while manual ticks take effect at once. The buttons record how
 * the window was left in gGamePlayerExit and then close it, and closeEvent turns that close into
 * hiding and showing the next form. gGamePlayerCaller must therefore be set before the window is
 * shown.
 */
#include "board/ui/frmGamePlayer.h"

#include "app/ErrorReport.h"
#include "app/HelpText.h"
#include "app/NavState.h"
#include "app/ui/HelpPanel.h"
#include "board/BoardState.h"
#include "board/PieceWork.h"
#include "board/ui/PanelDrag.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "render/IconStore.h"
#include "render/PictureCanvas.h"
#include "render/ui/ColorCombo.h"
#include "scene/SceneState.h"
#include "store/SceneSave.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTextEdit>

namespace kv {

namespace {

const QString kName = QStringLiteral("frmGamePlayer");
const QString kUnit = QStringLiteral("f0400-");

constexpr int kWindowWidth = 1016;
constexpr int kWindowHeight = 668;
constexpr int kTeamTop = 84;
constexpr int kTeamWidth = 502;
constexpr int kTeamHeight = 576;
constexpr int kRowTop = 46;
constexpr int kRowStep = 28;
constexpr int kRowHeight = 24;

// Columns of a team frame: left and width.
struct Column {
    int left;
    int width;
    // The heading is kept as UTF-8 bytes, which buildTeam decodes with fromUtf8.
    const char* head;
};
constexpr Column kMoveCol{8, 24, "手動"};
constexpr Column kKubunCol{34, 74, "表示区分"};
constexpr Column kNameCol{110, 118, "名前"};
constexpr Column kNamaeCol{230, 70, "略名"};
constexpr Column kSebanCol{302, 40, "背番"};
constexpr Column kPosCol{344, 62, "ポジション"};
constexpr Column kImageCol{408, 88, "表示画像"};

// The order matters: the list index itself is saved as the player's display class, 0 to 3, so
// reordering these texts would change the meaning of stored rosters.
const QStringList kKubunItems = {QStringLiteral("非表示"), QStringLiteral("表示"), QStringLiteral("必要"),
                                 QStringLiteral("重要")};
// These are suggestions, since the position boxes are editable and their text is what gets saved.
const QStringList kPosItems = {QStringLiteral("GK"), QStringLiteral("DF"), QStringLiteral("MF"), QStringLiteral("FD")};

const QString kNameMissing = QStringLiteral("戦術分析の名称を設定してください。");
const QString kDiagramNameMissing = QStringLiteral("作戦図の名称を設定してください。");
const QString kSubjectMissing = QStringLiteral("分析事項・テーマを設定してください。");

// The default side colours the colour dialog starts from.
constexpr int kPresetColor[2] = {0xFF8080, 0x8080FF};

// A child widget does not paint its own Window colour unless autoFillBackground is on, so setting
// the palette alone would leave a frame's colour unseen.
void SetBack(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

void SetFore(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

// Light text boxes and lists on the dark window.
void SetLightEntry(QWidget* w)
{
    // The window's white text colour is inherited by its children, so the dark text has to be set
    // on each entry control or it would be white on white.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Button, QColor(240, 240, 240));
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(p);
}

// A stored text field in a box: the scene's fields are blank-padded to
// their width, and a box given the padded text would show its blank end and
// take typing after the hidden padding. The box holds the text without the
// padding and shows it from its first character.
void ShowField(QLineEdit* box, const QString& stored)
{
    // setText leaves the cursor at the end, which would scroll a long text so that its beginning
    // is hidden.
    box->setText(RTrim(stored));
    box->setCursorPosition(0);
}

void ShowField(QComboBox* box, const QString& stored)
{
    // In an editable combo this sets the typed text even if no list item matches. A combo that is
    // not editable has no line edit, hence the null test below.
    box->setCurrentText(RTrim(stored));
    if (QLineEdit* edit = box->lineEdit())
        edit->setCursorPosition(0);
}

// The installed hook of the boards' selective manual mode.
bool ManualHook(int team, int player) { return ManualFlagOf(team, player); }

}  // namespace

frmGamePlayer::frmGamePlayer(QWidget* parent) : QWidget(parent)
{
    setObjectName(kName);
    // No close box: the window is left through its own buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The order is fixed: connectControls dereferences the pointers that build sets, and Form_Load
    // fills those same controls.
    build();
    connectControls();
    Form_Load();
}

frmGamePlayer::~frmGamePlayer()
{
    // The hook is removed only if it is still this window's own function, so one installed by
    // other code stays in place. Without this the boards would go on calling the hook after the
    // window is gone.
    if (gManualFlagHook == &ManualHook)
        gManualFlagHook = nullptr;
    ClearManualFlags();
}

void frmGamePlayer::build()
{
    setWindowTitle(QStringLiteral("名称・選手設定"));
    setFixedSize(kWindowWidth, kWindowHeight);
    SetBack(this, ColorFromBgr(0x404040));
    SetFore(this, Qt::white);

    Frame1 = Placed(new QGroupBox(this), QStringLiteral("Frame1"), QRect(4, 4, 1008, 40));
    Frame1->setFlat(true);
    Frame1->setStyleSheet(QStringLiteral("QGroupBox#Frame1 { border: none; }"));
    Label6 = Placed(new QLabel(QStringLiteral("名 称"), Frame1), QStringLiteral("Label6"), QRect(4, 8, 44, 24));
    txtName = Placed(new QLineEdit(Frame1), QStringLiteral("txtName"), QRect(50, 6, 330, 28));
    lblTheme = Placed(new QLabel(QStringLiteral("分析事項"), Frame1), QStringLiteral("lblTheme"), QRect(392, 8, 70, 24));
    txtTheme = Placed(new QLineEdit(Frame1), QStringLiteral("txtTheme"), QRect(464, 6, 330, 28));
    btnMotionMake = Placed(new QPushButton(QStringLiteral("戦術分析の画面表示"), Frame1), QStringLiteral("btnMotionMake"),
                           QRect(810, 4, 190, 32));
    for (QLineEdit* e : {txtName, txtTheme})
        SetLightEntry(e);
    // This row and the "変更して戻る" button both start hidden. Form_Activate then shows one or the
    // other, depending on who opened the window.
    Frame1->setVisible(false);

    lblChange = Placed(new QLabel(this), QStringLiteral("lblChange"), QRect(8, 50, 560, 26));
    btnFraPlayer = Placed(new QPushButton(QStringLiteral("変更して戻る"), this), QStringLiteral("btnFraPlayer"),
                          QRect(574, 46, 140, 32));
    btnFraPlayer->setToolTip(QStringLiteral("選択された選手の名前と背番号を変更できます。"));
    btnFraPlayer->setVisible(false);
    btnHelp[0] = Placed(new QPushButton(QStringLiteral("ヘルプ"), this), Indexed("btnHelp", 0), QRect(850, 46, 76, 32));
    btnHelp[0]->setToolTip(QStringLiteral("説明を表示します。"));
    btnExit = Placed(new QPushButton(QStringLiteral("戻る"), this), QStringLiteral("btnExit"), QRect(932, 46, 76, 32));
    btnExit->setToolTip(QStringLiteral("終了します。"));

    buildTeam(1);
    buildTeam(2);

    // Note 0 is shown while a newly picked colour is drawn in this window, note 1 while
    // PlayerDataSave applies colours to the scene.
    const QString notes[2] = {QStringLiteral("チーム色を変更中です。\n少しお待ちください。"),
                              QStringLiteral("選手画像を変更中です。\n少しお待ちください。")};
    for (int k = 0; k < 2; ++k) {
        Text2[size_t(k)] = Placed(new QTextEdit(this), Indexed("Text2", k), QRect(308, 280, 400, 80));
        Text2[size_t(k)]->setReadOnly(true);
        Text2[size_t(k)]->setPlainText(notes[k]);
        SetLightEntry(Text2[size_t(k)]);
        Text2[size_t(k)]->setVisible(false);
    }

    // Sibling widgets stack in creation order, so building the help panel after the team frames
    // lets it cover them when it is shown.
    fraHelp = Placed(new QGroupBox(QString(), this), QStringLiteral("fraHelp"), QRect(0, 0, 525, 421));
    SetBack(fraHelp, QColor(192, 192, 0));
    SetFore(fraHelp, Qt::black);
    Placed(new QLabel(QStringLiteral("ヘルプ"), fraHelp), QStringLiteral("lblHelpHead"), QRect(12, 6, 200, 20));
    Placed(new QLabel(QStringLiteral("項目選択"), fraHelp), QStringLiteral("Label25"), QRect(12, 32, 70, 24));
    cmbHelp = Placed(new QComboBox(fraHelp), QStringLiteral("cmbHelp"), QRect(84, 30, 340, 28));
    SetLightEntry(cmbHelp);
    btnHelp[1] = Placed(new QPushButton(QStringLiteral("消す"), fraHelp), Indexed("btnHelp", 1), QRect(434, 28, 80, 30));
    rtfSetumei = Placed(new QTextEdit(fraHelp), QStringLiteral("rtfSetumei"), QRect(12, 66, 501, 343));
    rtfSetumei->setAcceptRichText(false);
    SetLightEntry(rtfSetumei);
    fraHelp->setVisible(false);
    // The filter passes the panel's events to eventFilter, which is what lets the user drag the
    // panel around the window.
    fraHelp->installEventFilter(this);
}

// Teams are numbered 1 and 2 while the arrays start at 0, hence the team - 1 below. The left frame
// spans x 4 to 506 and the right one starts at 510.
void frmGamePlayer::buildTeam(int team)
{
    const size_t t = size_t(team - 1);
    auto* frame = Placed(new QGroupBox(team == 1 ? QStringLiteral("チーム１の選手設定") : QStringLiteral("チーム２の選手設定"), this),
                         Indexed("fraPlayerName2", team - 1),
                         QRect(team == 1 ? 4 : 510, kTeamTop, kTeamWidth, kTeamHeight));
    fraPlayerName2[t] = frame;
    SetFore(frame, Qt::black);
    int head = 0;
    for (const Column& c : {kMoveCol, kKubunCol, kNameCol, kNamaeCol, kSebanCol, kPosCol, kImageCol}) {
        // Columns narrower than 40 get 8 extra pixels for their heading: the 24 wide tick column
        // has a 32 wide label, while the 40 wide shirt column keeps its width.
        auto* l = Placed(new QLabel(QString::fromUtf8(c.head), frame),
                         QStringLiteral("lblHead%1_%2").arg(team).arg(head++),
                         QRect(c.left, 22, c.width + (c.width < 40 ? 8 : 0), 20));
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // These must be references to the member arrays. With plain auto the loop would fill local
    // copies and leave the members null.
    auto& chk = team == 1 ? chkMove1 : chkMove2;
    auto& kubun = team == 1 ? cmbKubun1 : cmbKubun2;
    auto& name = team == 1 ? txtName1 : txtName2;
    auto& namae = team == 1 ? txtNamae1 : txtNamae2;
    auto& seban = team == 1 ? txtSeban1 : txtSeban2;
    auto& pos = team == 1 ? cmbPos1 : cmbPos2;
    auto& img = team == 1 ? imgCmbPlayer1 : imgCmbPlayer2;
    const QString n = QString::number(team);
    for (int i = 0; i < kSetupRows; ++i) {
        const size_t k = size_t(i);
        // With 17 rows the last one, i = 16, starts at 46 + 16 * 28 = 494. The colour button below
        // the rows starts at 528 and ends at 560, inside the frame's height of 576, so more rows
        // need a taller frame.
        const int y = kRowTop + i * kRowStep;
        chk[k] = Placed(new QCheckBox(frame), QStringLiteral("chkMove") + n + u'_' + QString::number(i),
                        QRect(kMoveCol.left + 4, y, kMoveCol.width, kRowHeight));
        kubun[k] = Placed(new QComboBox(frame), QStringLiteral("cmbKubun") + n + u'_' + QString::number(i),
                          QRect(kKubunCol.left, y, kKubunCol.width, kRowHeight));
        name[k] = Placed(new QLineEdit(frame), QStringLiteral("txtName") + n + u'_' + QString::number(i),
                         QRect(kNameCol.left, y, kNameCol.width, kRowHeight));
        namae[k] = Placed(new QLineEdit(frame), QStringLiteral("txtNamae") + n + u'_' + QString::number(i),
                          QRect(kNamaeCol.left, y, kNamaeCol.width, kRowHeight));
        seban[k] = Placed(new QLineEdit(frame), QStringLiteral("txtSeban") + n + u'_' + QString::number(i),
                          QRect(kSebanCol.left, y, kSebanCol.width, kRowHeight));
        seban[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        pos[k] = Placed(new QComboBox(frame), QStringLiteral("cmbPos") + n + u'_' + QString::number(i),
                        QRect(kPosCol.left, y, kPosCol.width, kRowHeight));
        // Being editable lets the box show and accept a position that is not among the four
        // listed.
        pos[k]->setEditable(true);
        img[k] = Placed(new QComboBox(frame), QStringLiteral("imgCmbPlayer") + n + u'_' + QString::number(i),
                        QRect(kImageCol.left, y, kImageCol.width, kRowHeight));
        for (QWidget* w : std::initializer_list<QWidget*>{kubun[k], name[k], namae[k], seban[k], pos[k], img[k]})
            SetLightEntry(w);
    }
    QPushButton* colour = Placed(new QPushButton(QStringLiteral("チームカラーの変更"), frame),
                                 QStringLiteral("btnTeamColor") + n,
                                 QRect(kTeamWidth - 200, kRowTop + kSetupRows * kRowStep + 6, 190, 32));
    (team == 1 ? btnTeamColor1 : btnTeamColor2) = colour;
}

void frmGamePlayer::connectControls()
{
    connect(btnFraPlayer, &QPushButton::clicked, this, [this] { btnFraPlayer_Click(); });
    connect(btnMotionMake, &QPushButton::clicked, this, [this] { btnMotionMake_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });
    connect(btnTeamColor1, &QPushButton::clicked, this, [this] { btnTeamColor_Click(1); });
    connect(btnTeamColor2, &QPushButton::clicked, this, [this] { btnTeamColor_Click(2); });
    for (int i = 0; i < 2; ++i)
        connect(btnHelp[size_t(i)], &QPushButton::clicked, this, [this, i] { btnHelp_Click(i); });
    // activated is sent for a choice by the user and not for changes made in code, so filling the
    // list does not trigger the handler.
    connect(cmbHelp, &QComboBox::activated, this, [this](int) { cmbHelp_Click(); });
    for (int i = 0; i < kSetupRows; ++i) {
        // Rows count from 0 and players from 1, hence i + 1. A tick goes straight into the shared
        // flags without waiting for a save, so leaving through "戻る" does not undo it.
        connect(chkMove1[size_t(i)], &QCheckBox::toggled, this, [i](bool on) { SetManualFlag(1, i + 1, on); });
        connect(chkMove2[size_t(i)], &QCheckBox::toggled, this, [i](bool on) { SetManualFlag(2, i + 1, on); });
    }
}

// ---------------------------------------------------------------------------------------
// Life
// ---------------------------------------------------------------------------------------

void frmGamePlayer::Form_Load()
{
    ErrEnter(QStringLiteral("0010-"));
    ErrStep(QStringLiteral("000"));
    gActiveFormName = kName;
    // The "手動" ticks start unticked with every load; the boards read them
    // while the window is loaded.
    ClearManualFlags();
    // Installed after the flags are cleared, so a board asking through the hook finds no ticks
    // left from an earlier load.
    gManualFlagHook = &ManualHook;
    Guarded(kUnit, [this] {
        forms::PlaceTopLeft(this);
        btnMotionMake->move(btnMotionMake->x(), txtName->y() - 2);
        if (gGamePlayerCaller == kDataSelectForm) {
            btnMotionMake->setText(QStringLiteral("戦術分析の画面表示"));
        } else if (gGamePlayerCaller == kDiagramListForm) {
            btnMotionMake->setText(QStringLiteral("作戦図の画面表示"));
            lblTheme->setText(QStringLiteral("テーマ"));
        }
        mHelpKey = kName;
        ShowField(txtName, gSceneHeader.dt023);
        ShowField(txtTheme, gSceneHeader.dt024);
        lblChange->setText(QStringLiteral("変更を画面に反映するには、変更して戻るボタンをクリックします。　⇒"));
        // The choice pictures have to be drawn before playerCmbInitSet below, which fills the
        // colour combos from these two image lists.
        Team1IconMake(gIconStore.imgPlayer1, gIconStore.Picture4, ColorOfBgr(gTeamColor1));
        Team2IconMake(gIconStore.imgPlayer2, gIconStore.Picture4, ColorOfBgr(gTeamColor2));
        // The pending colours start equal to the scene's, so PlayerDataSave finds no difference
        // and applies nothing until the user picks another colour.
        mTeam1Color = gTeamColor1;
        mTeam2Color = gTeamColor2;
        HelpPanelFill(cmbHelp, rtfSetumei, mHelpKey);
        fraHelp->move((width() - fraHelp->width()) / 2, (height() - fraHelp->height()) / 2);
        playerCmbInitSet();
    });
    // event() ignores show events until this is set, so Form_Activate cannot run on combos that
    // have no items yet.
    m_loaded = true;
}

void frmGamePlayer::playerCmbInitSet()
{
    paintTeamFrame(1, gTeamColor1);
    paintTeamFrame(2, gTeamColor2);
    for (int i = 0; i < kSetupRows; ++i) {
        const size_t k = size_t(i);
        SetColorComboItems1(imgCmbPlayer1[k], gIconStore.imgPlayer1);
        SetColorComboItems2(imgCmbPlayer2[k], gIconStore.imgPlayer2);
        for (QComboBox* c : {cmbKubun1[k], cmbKubun2[k]}) {
            // Clearing first keeps the items from being doubled if the lists are filled again.
            c->clear();
            c->addItems(kKubunItems);
        }
        for (QComboBox* c : {cmbPos1[k], cmbPos2[k]}) {
            c->clear();
            c->addItems(kPosItems);
        }
    }
}

void frmGamePlayer::Form_Activate()
{
    Guarded(kUnit, [this] {
        ErrEnter(QStringLiteral("0020-"));
        // Both list forms open the window for a new scene; with another caller it works on the
        // scene already open. This one flag decides the point range, the visible controls and the
        // parking of players below.
        const bool newScene = gGamePlayerCaller == kDataSelectForm || gGamePlayerCaller == kDiagramListForm;
        // The caption is set on each show as well as at load, because the window stays loaded and
        // the next opener may be the other list.
        if (gGamePlayerCaller == kDataSelectForm)
            btnMotionMake->setText(QStringLiteral("戦術分析の画面表示"));
        else if (gGamePlayerCaller == kDiagramListForm)
            btnMotionMake->setText(QStringLiteral("作戦図の画面表示"));
        if (newScene) {
            // A new scene is taken from point 0 to its last point.
            gStartPoint = 0;
            gEndPoint = gLastPoint;
        }
        Frame1->setVisible(newScene);
        btnMotionMake->setVisible(newScene);
        btnFraPlayer->setVisible(!newScene);
        ShowField(txtName, gSceneHeader.dt023);
        ShowField(txtTheme, gSceneHeader.dt024);
        paintTeamFrame(1, gTeamColor1);
        paintTeamFrame(2, gTeamColor2);
        PlayerDataDisp();
        // Opening over a board leaves the scene as it is: players outside
        // the pitch are parked when the rosters are applied. A list's new
        // scene is parked at once.
        if (newScene)
            ParkPlayersOutsidePitch();
        HelpPanelFill(cmbHelp, rtfSetumei, mHelpKey);
    });
}

void frmGamePlayer::PlayerDataDisp()
{
    // The control arrays hold kSetupRows entries, so a larger team would index past their end. The
    // limit is written back to the globals: a size of 20 becomes 17 for other users of them too.
    gTeam1Size = std::min<short>(gTeam1Size, kSetupRows);
    gTeam2Size = std::min<short>(gTeam2Size, kSetupRows);
    for (int team = 1; team <= 2; ++team) {
        const auto& header = team == 1 ? gTeam1Header : gTeam2Header;
        const short size = team == 1 ? gTeam1Size : gTeam2Size;
        for (int p = 1; p <= size; ++p) {
            const size_t i = size_t(p - 1);
            // Roster entries count from 1: header[1] fills row 0 and header[17] fills row 16.
            const PlayerHeaderRec& h = header[p];
            // A class outside -1 to 3 becomes -1, which leaves the combo with nothing selected: 2
            // shows "必要", while 7 shows a blank. RowOf would then hand back -1 for that row.
            const short shown = h.dt018 >= -1 && h.dt018 <= 3 ? h.dt018 : -1;
            (team == 1 ? cmbKubun1 : cmbKubun2)[i]->setCurrentIndex(shown);
            ShowField((team == 1 ? txtName1 : txtName2)[i], h.dt006);
            ShowField((team == 1 ? txtNamae1 : txtNamae2)[i], h.dt007);
            ShowField((team == 1 ? txtSeban1 : txtSeban2)[i], QString::number(h.dt005));
            ShowField((team == 1 ? cmbPos1 : cmbPos2)[i], h.dt008);
            QComboBox* img = (team == 1 ? imgCmbPlayer1 : imgCmbPlayer2)[i];
            const int found = img->findText(Trim(h.dt009), Qt::MatchExactly);
            // findText gives -1 for an unknown picture name, and passing that on would blank the
            // combo.
            if (found >= 0)
                img->setCurrentIndex(found);
        }
    }
}

// The row counts from 0. Texts are returned as typed, without trimming or checks, and the display
// class is -1 when nothing is selected.
SetupRow frmGamePlayer::RowOf(int team, int row) const
{
    const size_t i = size_t(row);
    SetupRow r;
    r.name = (team == 1 ? txtName1 : txtName2)[i]->text();
    r.shortName = (team == 1 ? txtNamae1 : txtNamae2)[i]->text();
    r.shirt = (team == 1 ? txtSeban1 : txtSeban2)[i]->text();
    r.position = (team == 1 ? cmbPos1 : cmbPos2)[i]->currentText();
    r.iconColour = (team == 1 ? imgCmbPlayer1 : imgCmbPlayer2)[i]->currentText();
    r.displayClass = static_cast<short>((team == 1 ? cmbKubun1 : cmbKubun2)[i]->currentIndex());
    return r;
}

// Works in two stages. Both teams are read and checked first, and the scene is written only after
// both pass, so a bad number in team 2 does not leave team 1 half saved.
bool frmGamePlayer::PlayerDataSave()
{
    SetupRoster rosters[2];
    for (int team = 1; team <= 2; ++team) {
        for (int i = 0; i < kSetupRows; ++i)
            rosters[team - 1][size_t(i)] = RowOf(team, i);
        if (const auto bad = FirstBadShirtRow(rosters[team - 1])) {
            // The result is a row index counting from 0, so it leads straight to the box at fault,
            // which gets the focus with its text selected for retyping.
            QLineEdit* box = (team == 1 ? txtSeban1 : txtSeban2)[size_t(*bad)];
            MsgBox(kShirtRangeMessage);
            box->setFocus();
            box->selectAll();
            return false;
        }
    }
    WriteSceneNaming(txtName->text(), txtTheme->text());
    WriteSetupRoster(1, rosters[0]);
    WriteSetupRoster(2, rosters[1]);
    ParkPlayersOutsidePitch();
    for (int team = 1; team <= 2; ++team) {
        // A team whose pending colour equals the scene's is skipped. If only team 2 was changed,
        // the note appears once and ApplyTeamColor runs for team 2 alone.
        const int chosen = team == 1 ? mTeam1Color : mTeam2Color;
        if (chosen == (team == 1 ? gTeamColor1 : gTeamColor2))
            continue;
        showWaitNote(1, true);
        ApplyTeamColor(team, chosen);
    }
    // Reached on each successful save; hiding a note that was not shown does nothing.
    showWaitNote(1, false);
    return true;
}

// ---------------------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------------------

void frmGamePlayer::btnFraPlayer_Click()
{
    // The name and subject are checked only where the window shows them.
    if (gGamePlayerCaller != kStrategyBoardForm && !Frame1->isHidden()) {
        // Trimming makes a name of blanks count as missing.
        if (Trim(txtName->text()).isEmpty()) {
            MsgBox(kNameMissing);
            return;
        }
        if (Trim(txtTheme->text()).isEmpty()) {
            MsgBox(kSubjectMissing);
            return;
        }
    }
    // A rejected shirt number returns before the exit name is set, so the window stays open and no
    // route is taken.
    if (!PlayerDataSave())
        return;
    // This must be set before close(), because closeEvent runs inside that call and routeClose
    // reads the name to choose the next form.
    gGamePlayerExit = QStringLiteral("btnFraPlayer");
    gSceneDirty = 1;
    close();
}

void frmGamePlayer::btnMotionMake_Click()
{
    const QString name = Trim(txtName->text());
    const QString subject = Trim(txtTheme->text());
    if (name.isEmpty()) {
        // The same window serves both lists, so the message names either the analysis or the
        // diagram.
        MsgBox(gGamePlayerCaller == kDataSelectForm ? kNameMissing : kDiagramNameMissing);
        return;
    }
    if (subject.isEmpty()) {
        MsgBox(kSubjectMissing);
        return;
    }
    if (!PlayerDataSave())
        return;
    // PlayerDataSave has just written kSetupRows rows for each team, and the sizes are raised to
    // match before the scene is stored.
    gTeam1Size = kSetupRows;
    gTeam2Size = kSetupRows;
    // A failed save has told the user; the window stays open on the scene.
    // A new scene the database holds all the same (a step after the
    // commit failed) goes on as stored: the board opens on it, and the
    // list that made it lists it.
    const bool made = gSceneOpenMode == 1;
    // The open mode is read before the call because the save can change it. After a failure, a
    // mode that went from 1 to 2 carries on, one still at 1 returns, and one that was already 2
    // beforehand returns as well.
    if (!SaveNewScene(name, subject) && !(made && gSceneOpenMode == 2))
        return;
    gGamePlayerExit = SaveExitName(gGamePlayerCaller, gOperationLevel);
    // The scene has just been stored, so it is marked unchanged, whereas btnFraPlayer_Click sets 1
    // because its changes are in memory only.
    gSceneDirty = 0;
    gSceneListStale = 1;
    close();
}

// Leaves without calling PlayerDataSave, so edited names and rosters do not reach the scene. The
// next show refills the boxes from memory.
void frmGamePlayer::btnExit_Click()
{
    gGamePlayerExit = QStringLiteral("btnExit");
    close();
}

void frmGamePlayer::btnTeamColor_Click(int team)
{
    // The dialog opens on a preset, not on the team's present colour. Values are in BBGGRR order:
    // 0xFF8080 is blue 255, green 128, red 128, a light blue, and 0x8080FF is a light red.
    const std::optional<QColor> picked = Dialogs().Color(ColorOfBgr(kPresetColor[team - 1]));
    // Cancelling the dialog leaves the choice as it was.
    if (!picked)
        return;
    const int chosen = static_cast<int>(BgrOf(*picked));
    // A reference, so the assignment below lands in the right team's member; the old value is kept
    // first for the comparison. The scene's colour is not touched here but left to PlayerDataSave.
    int& pending = team == 1 ? mTeam1Color : mTeam2Color;
    const int shown = pending;
    pending = chosen;
    // The choice pictures show the pending choice; a choice they already
    // show needs no redraw.
    if (chosen == shown)
        return;
    showWaitNote(0, true);
    QGroupBox* frame = fraPlayerName2[size_t(team - 1)];
    // The frame is hidden while its background and icons change, so the rows are not seen half
    // redrawn.
    frame->setVisible(false);
    paintTeamFrame(team, chosen);
    remakeChoiceIcons(team, chosen);
    frame->setVisible(true);
    showWaitNote(0, false);
}

void frmGamePlayer::btnHelp_Click(int index) { HelpFrameToggle(fraHelp, index); }

void frmGamePlayer::cmbHelp_Click()
{
    if (cmbHelp->count() > 0)
        rtfSetumei->setPlainText(HelpTextGet(cmbHelp->currentText(), mHelpKey));
}

// ---------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------

void frmGamePlayer::paintTeamFrame(int team, int bgr)
{
    SetBack(fraPlayerName2[size_t(team - 1)], ColorOfBgr(bgr));
}

void frmGamePlayer::remakeChoiceIcons(int team, int bgr)
{
    ImageList& list = team == 1 ? gIconStore.imgPlayer1 : gIconStore.imgPlayer2;
    if (team == 1)
        Team1IconMake(list, gIconStore.Picture4, ColorOfBgr(bgr));
    else
        Team2IconMake(list, gIconStore.Picture4, ColorOfBgr(bgr));
    // Combo items hold their own pixmap copies, so redrawing the list does not change them and
    // each icon must be set again. Pictures count from 1 and items from 0: picture 9 goes to item
    // 8. An item without a picture keeps its old icon.
    for (QComboBox* combo : team == 1 ? imgCmbPlayer1 : imgCmbPlayer2)
        for (int n = 1; n <= combo->count(); ++n)
            if (const QImage* img = list.Image(n))
                combo->setItemIcon(n - 1, QIcon(QPixmap::fromImage(*img)));
}

void frmGamePlayer::showWaitNote(int index, bool on)
{
    QTextEdit* note = Text2[size_t(index)];
    note->setVisible(on);
    if (on) {
        // The note is raised above its siblings and painted immediately with repaint(). An
        // ordinary update would wait for the event loop, which does not run until the calling
        // handler has finished its slow work.
        note->raise();
        note->repaint();
    }
}

// ---------------------------------------------------------------------------------------
// Closing
// ---------------------------------------------------------------------------------------

void frmGamePlayer::routeClose()
{
    // The local copy keeps the opener's name for the fallback at the end, even if the form shown
    // in between changes the global.
    const QString caller = gGamePlayerCaller;
    gPlayerSetupBack = 1;
    hide();
    gActiveFormName = caller;
    const SetupRoute route = RouteAfterSetup(caller, gGamePlayerExit);
    // An empty target means there is nothing to show, and the window just stays hidden.
    if (route.show.isEmpty())
        return;
    if (route.newSceneStart) {
        // These values are set before forms::Show below, so they are in place when the board
        // opens.
        gSceneSeconds = 5.0;
        gLastPoint = 100;
        gSceneOpenMode = 2;
        // The board opened on the new scene returns to the list that made it.
        if (route.show == kViewerForm)
            gPitchViewerCaller = caller;
        else if (route.show == kSceneEditorForm)
            gEditorCaller = caller;
        else if (route.show == kStrategyBoardForm)
            gBoardCaller = caller;
    }
    // The result is null both for an unregistered form and for one that could not be shown. The
    // fallback tries the caller unless it was the target itself, which would only repeat the same
    // attempt.
    QWidget* shown = forms::IsRegistered(route.show) ? forms::Show(route.show) : nullptr;
    // A board that is not part of the program: the list that opened the
    // window takes the user back.
    if (!shown && route.show != caller && forms::IsRegistered(caller))
        forms::Show(caller);
}

bool frmGamePlayer::event(QEvent* e)
{
    // The boxes are filled before the base class handles the show event. The m_loaded test skips a
    // show that arrives before Form_Load has finished.
    if (e->type() == QEvent::Show && m_loaded)
        Form_Activate();
    return QWidget::event(e);
}

void frmGamePlayer::closeEvent(QCloseEvent* event)
{
    // The one path that really closes the window. Whoever unloads it must set the marker before
    // calling close(), otherwise the window is merely hidden.
    if (gGamePlayerCaller == kUnloadMarker) {
        if (gManualFlagHook == &ManualHook)
            gManualFlagHook = nullptr;
        ClearManualFlags();
        event->accept();
        return;
    }
    // Refusing the event keeps the window and its controls loaded; routeClose hides it instead.
    event->ignore();
    // A window manager's close is "戻る": a button of an earlier opening
    // must not decide where it goes.
    if (event->spontaneous())
        gGamePlayerExit = QStringLiteral("btnExit");
    routeClose();
}

bool frmGamePlayer::eventFilter(QObject* watched, QEvent* e)
{
    // Returning true consumes an event that FrameDragEvent used for the drag; the rest go on to
    // the panel as usual.
    if (watched == fraHelp && FrameDragEvent(fraHelp, e))
        return true;
    return QWidget::eventFilter(watched, e);
}

}  // namespace kv
