// The viewer's tool panels beyond the analysis overlays: the data analysis,
// the coaching words, the scene information (note lines), the section
// settings, the figures with the trails, and the photo work with its
// digitise management. The photo bar, the picture management panel and the
// figure tools are wired through the shared board connections; the viewer
// adds only the buttons it handles itself.
#include "viewer/ui/frmAnimationPitch.h"

#include "platform/ui/Controls.h"

#include "app/ErrorReport.h"
#include "app/TextHelpers.h"
#include "board/ui/BoardWork.h"
#include "board/BoardState.h"
#include "board/OverlayState.h"
#include "board/Trails.h"
#include "board/ui/FormBuilders.h"
#include "board/ui/MatchingAssistant.h"
#include "board/ui/FigureBoard.h"
#include "board/ui/Overlays.h"
#include "board/ui/PanelDrag.h"
#include "board/ui/PieceMouse.h"
#include "board/ui/PhotoMatchBoard.h"
#include "board/ui/PhotoPanel.h"
#include "board/ui/PicturePanel.h"
#include "board/ui/PiecePanels.h"
#include "board/ui/PositionReadout.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "render/PhotoState.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/DigitizeTable.h"
#include "scene/FrameNotes.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"
#include "scene/SectionTiming.h"
#include "viewer/DataAnalysis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace kv {

using namespace controls;

namespace {

// Passed to every Guarded call in this file, so the handlers wired through Guarded here all report
// under the same tag.
const QString kUnit = QStringLiteral("f0230-");

// The parent given to the constructor owns the label, so nothing here deletes it. The name may
// stay empty for fixed texts that no code has to find again.
QLabel* Label(QWidget* parent, const QString& text, const QRect& r, const QString& name = QString())
{
    return Placed(new QLabel(text, parent), name, r);
}

// The bold flag is set on a copy of the font and handed back with setFont, because a widget's
// font() gives only read access. Size and family stay those the label already had.
QLabel* Caption(QWidget* parent, const QString& text, const QRect& r)
{
    QLabel* l = Label(parent, text, r);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLineEdit* Text(QWidget* parent, const QString& name, const QRect& r, const QString& text = QString())
{
    return Placed(new QLineEdit(text, parent), name, r);
}

// Starts empty and is right-aligned so that figures line up. The four readouts of the data
// analysis get their texts in btnCalc_Click.
QLabel* Readout(QWidget* parent, const QString& name, const QRect& r)
{
    QLabel* l = Label(parent, QString(), r, name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------------------

void frmAnimationPitch::buildToolPanels()
{
    // The rectangles below settle each panel's size, while the place given here is only the first
    // one: togglePanel moves its panel again at every opening, using gPictureTop as it is then.
    QWidget* form = this;
    const int top = gPictureTop;

    // Data analysis: two targets, the time, the results.
    fraData = Panel(form, QStringLiteral("fraData"), {0, top, 392, 214});
    Caption(fraData, QStringLiteral("データ分析"), {4, 2, 120, 18});
    Label(fraData, QStringLiteral("背番号:名前"), {178, 22, 140, 18});
    Label(fraData, QStringLiteral("配置点"), {322, 22, 64, 18});
    // One row for each target, at y = 42 and y = 70. The index ties the three boxes of a row
    // together: a choice in cmbDt1[i] refills cmbDt2[i], and btnCalc_Click reads row i into target
    // i.
    for (int i = 0; i < 2; ++i) {
        const int y = 42 + 28 * i;
        Label(fraData, QString::fromUtf8(i == 0 ? "分析対象１" : "分析対象２"), {4, y + 2, 70, 20});
        cmbDt1.Load(i, Combo(fraData, Indexed("cmbDt1", i), {74, y, 100, 24}));
        cmbDt2.Load(i, Combo(fraData, Indexed("cmbDt2", i), {178, y, 140, 24}));
        cmbDt3.Load(i, Combo(fraData, Indexed("cmbDt3", i), {322, y, 64, 24}));
    }
    Label(fraData, QStringLiteral("時間（秒）"), {4, 102, 70, 20});
    // The time starts at one second. The user may type another, but a later choice in either
    // cmbDt3 box overwrites it with the time computed from the two points.
    txtByo = Text(fraData, QStringLiteral("txtByo"), {74, 100, 70, 24}, QStringLiteral("1.00"));
    btnCalc = Button(fraData, QStringLiteral("btnCalc"), QStringLiteral("計算"), {150, 98, 70, 28});
    Label(fraData, QStringLiteral("距離(m)"), {4, 136, 60, 20});
    lblKyori = Readout(fraData, QStringLiteral("lblKyori"), {64, 134, 70, 22});
    Label(fraData, QStringLiteral("角度"), {150, 136, 40, 20});
    lblAngle = Readout(fraData, QStringLiteral("lblAngle"), {190, 134, 70, 22});
    lblSpeed1 = Readout(fraData, QStringLiteral("lblSpeed1"), {4, 164, 70, 22});
    Label(fraData, QStringLiteral("km/h"), {78, 166, 50, 20});
    lblSpeed2 = Readout(fraData, QStringLiteral("lblSpeed2"), {150, 164, 70, 22});
    Label(fraData, QStringLiteral("秒/100m"), {224, 166, 60, 20});
    // Index 1 is the button inside the panel. Index 0 is not made here but must exist before
    // wireToolPanels runs, as both are connected there to the same toggle; pressing this one finds
    // the panel visible and so closes it.
    btnFraData.Load(1, Button(fraData, Indexed("btnFraData", 1), QStringLiteral("閉じる"), {306, 180, 80, 28}));

    // Coaching words at one player of the current point.
    fraCoach = Panel(form, QStringLiteral("fraCoach"), {0, top, 330, 150});
    Caption(fraCoach, QStringLiteral("コーチング"), {4, 2, 120, 18});
    // Both radio buttons have fraCoach as parent, which makes them exclude each other.
    // btnCoach_Click turns the index of the checked one into team 1 or 2 and reads the player from
    // the cmbCoach box of the same index.
    for (int i = 0; i < 2; ++i) {
        optCoach.Load(i, Placed(new QRadioButton(QString::fromUtf8(i == 0 ? "チーム１" : "チーム２"), fraCoach),
                                Indexed("optCoach", i), {4, 24 + 28 * i, 84, 22}));
        cmbCoach.Load(i, Combo(fraCoach, Indexed("cmbCoach", i), {92, 22 + 28 * i, 232, 24}));
    }
    Label(fraCoach, QStringLiteral("言葉"), {4, 84, 40, 20});
    txtCoach = Text(fraCoach, QStringLiteral("txtCoach"), {44, 82, 280, 24});
    // Keep this equal to the cut in btnCoach_Click, otherwise the user could type words that are
    // lost without notice when they are stored.
    txtCoach->setMaxLength(60);
    btnCoach.Load(0, Button(fraCoach, Indexed("btnCoach", 0), QStringLiteral("登録"), {4, 114, 70, 28}));
    btnCoach.Load(1, Button(fraCoach, Indexed("btnCoach", 1), QStringLiteral("削除"), {78, 114, 70, 28}));
    chkCoach = Placed(new QCheckBox(QStringLiteral("表示"), fraCoach), QStringLiteral("chkCoach"), {156, 118, 70, 22});
    btnfraCoach.Load(1, Button(fraCoach, Indexed("btnfraCoach", 1), QStringLiteral("戻る"), {244, 114, 80, 28}));
    // A QLabel has no clicked signal, so its mouse events have to be caught through the form's
    // event filter. The label is not made here and must exist before this function runs.
    lblCoach->installEventFilter(this);

    // Scene information: the nine note lines of the current point, at the
    // bottom left of the pitch.
    const int infoHeight = 284;
    // The ninth line starts at 22 + 24 * 8 = 214 and ends at 236, just above the buttons at 240.
    // btnfraInfo_Click works out the same bottom-left place from the panel's height, so a change
    // of height needs no second edit there.
    fraInfo = Panel(form, QStringLiteral("fraInfo"), {4, kBoardFormHeight - infoHeight - 4, 330, infoHeight});
    Caption(fraInfo, QStringLiteral("場面の情報　９件登録できます。"), {4, 2, 320, 18});
    // Addresses of the members, not their values: the loop creates the boxes and assigns them to
    // the nine separately named pointers. The order matters, because btnInfo_Click stores box k as
    // note line k.
    QLineEdit** lines[9] = {&txtInfo1, &txtInfo2, &txtInfo3, &txtInfo4, &txtInfo5,
                            &txtInfo6, &txtInfo7, &txtInfo8, &txtInfo9};
    for (int i = 0; i < 9; ++i) {
        *lines[i] = Text(fraInfo, QStringLiteral("txtInfo%1").arg(i + 1), {4, 22 + 24 * i, 320, 22});
        (*lines[i])->setMaxLength(40);
    }
    btnInfo = Button(fraInfo, QStringLiteral("btnInfo"), QStringLiteral("設定"), {4, 240, 80, 28});
    btnfraInfo.Load(1, Button(fraInfo, Indexed("btnfraInfo", 1), QStringLiteral("閉じる"), {244, 240, 80, 28}));

    // Section settings: play time, title and subtitle of the current section.
    fraAnime = Panel(form, QStringLiteral("fraAnime"), {0, top, 340, 150});
    Caption(fraAnime, QStringLiteral("アニメーション設定"), {4, 2, 200, 18});
    Label(fraAnime, QStringLiteral("アニメ設定"), {4, 26, 70, 20});
    Label(fraAnime, QStringLiteral("時間"), {78, 26, 34, 20});
    txtTimeTime3 = Text(fraAnime, QStringLiteral("txtTimeTime3"), {112, 24, 70, 24});
    Label(fraAnime, QStringLiteral("秒"), {186, 26, 20, 20});
    Label(fraAnime, QStringLiteral("テーマ"), {4, 56, 60, 20});
    txtTimeExp1 = Text(fraAnime, QStringLiteral("txtTimeExp1"), {78, 54, 256, 24});
    Label(fraAnime, QStringLiteral("課題"), {4, 86, 60, 20});
    txtTimeExp2 = Text(fraAnime, QStringLiteral("txtTimeExp2"), {78, 84, 256, 24});
    // Title and subtitle share the limit of 40 characters that Command4_Click applies when it
    // stores them.
    txtTimeExp1->setMaxLength(40);
    txtTimeExp2->setMaxLength(40);
    Command4 = Button(fraAnime, QStringLiteral("Command4"), QStringLiteral("変更"), {4, 116, 80, 28});
    btnfraAnime.Load(1, Button(fraAnime, Indexed("btnfraAnime", 1), QStringLiteral("閉じる"), {254, 116, 80, 28}));

    // The section title on the slider bar; a click opens the section settings.
    lblAnime = Label(fraSlider, QStringLiteral("アニメーション"), {120, 1, 780, 15}, QStringLiteral("lblAnime"));
    lblAnime->setCursor(Qt::PointingHandCursor);
    lblAnime->installEventFilter(this);
    lblSceneLength->setCursor(Qt::PointingHandCursor);

    // Figures.
    // The trails and the clearing of the drawings sit here too: the tool bar
    // has no room left at the advanced level.
    fraDraw = Panel(form, QStringLiteral("fraDraw"), {kBoardFormWidth - 232, top, 232, 152});
    Caption(fraDraw, QStringLiteral("図形描画"), {4, 2, 120, 18});
    const char* tools[7] = {"円", "直線", "楕円", "三角形", "四角形", "長方形", "曲線"};
    // Four tools fill the left column and three the right: tool 5 has column 5 / 4 = 1 and row 5 %
    // 4 = 1, so it stands at x = 100, y = 44. The free fourth place on the right, y = 88, takes
    // the fill box.
    for (int i = 0; i < 7; ++i) {
        optZukei.Load(i, Placed(new QRadioButton(QString::fromUtf8(tools[i]), fraDraw), Indexed("optZukei", i),
                                {4 + 96 * (i / 4), 22 + 22 * (i % 4), 92, 20}));
    }
    chkZukei = Placed(new QCheckBox(QStringLiteral("図形中塗"), fraDraw), QStringLiteral("chkZukei"), {100, 88, 120, 20});
    btnPicClear.Load(1, Button(fraDraw, Indexed("btnPicClear", 1), QStringLiteral("消去"), {4, 116, 64, 28}));
    btnKiseki = Button(fraDraw, QStringLiteral("btnKiseki"), QStringLiteral("選手軌跡"), {72, 116, 86, 28});
    btnFraDraw.Load(1, Button(fraDraw, Indexed("btnFraDraw", 1), QStringLiteral("閉じる"), {162, 116, 66, 28}));

    // Pins: pieces that keep their place while the point changes.
    fraMove = Panel(form, QStringLiteral("fraMove"), {4, top + 4, 310, 168});
    Caption(fraMove, QStringLiteral("選手動き"), {4, 2, 120, 18});
    const char* moves[3] = {"自動", "手動", "選択手動"};
    for (int team = 0; team < 2; ++team) {
        // Each team gets a frame of its own because radio buttons with the same parent exclude
        // each other. Placed directly on fraMove, all six would form one group and a choice for
        // one team would clear the other's.
        auto* row = Placed(new QFrame(fraMove), QString(), {4, 22 + 28 * team, 302, 26});
        Label(row, QString::fromUtf8(team == 0 ? "チーム１" : "チーム２"), {0, 3, 64, 20});
        ControlArray<QRadioButton>& options = team == 0 ? optMove1 : optMove2;
        for (int i = 0; i < 3; ++i)
            options.Load(i, Placed(new QRadioButton(QString::fromUtf8(moves[i]), row),
                                   Indexed(team == 0 ? "optMove1" : "optMove2", i), {66 + 64 * i, 3, i == 2 ? 104 : 62, 20}));
        // Checked before wireToolPanels connects the toggled signals, so setting this default does
        // not reset any regions.
        options[0]->setChecked(true);
    }
    chkMoveBall = Placed(new QCheckBox(QStringLiteral("ボールを手動"), fraMove), QStringLiteral("chkMoveBall"), {4, 80, 200, 22});
    auto* note = Label(fraMove, QStringLiteral("選択手動は、選手設定画面で選手毎に指定します。"), {4, 104, 302, 30});
    note->setWordWrap(true);
    Command3 = Button(fraMove, QStringLiteral("Command3"), QStringLiteral("閉じる"), {226, 136, 80, 28});

    // The ball-colour panel's own close button.
    fraBall->resize(110, 172);
    btnFraBall = Button(fraBall, QStringLiteral("btnFraBall"), QStringLiteral("閉じる"), {4, 138, 100, 28});
}

void frmAnimationPitch::buildPhotoPanels()
{
    QWidget* form = this;

    // The photo bar at the top right of the pitch, two rows as the scene
    // editor's and a third with the photo's file and point: low enough to
    // leave the right penalty area free.
    fraGazo = Panel(form, QStringLiteral("fraGazo"), {});
    QLabel* caption = Caption(fraGazo, QStringLiteral("画像"), {});
    btnGazo.Load(2, Button(fraGazo, Indexed("btnGazo", 2), QStringLiteral("画像ファイル読込"), {}));
    btnGazo.Load(1, Button(fraGazo, Indexed("btnGazo", 1), QStringLiteral("閉じる"), {}));
    const char* modes[4] = {"画像で配置", "ピッチで配置", "４点クリックで対応", "マークで対応"};
    for (int i = 0; i < 4; ++i)
        optPitchGazo.Load(i, Placed(new QRadioButton(QString::fromUtf8(modes[i]), fraGazo), Indexed("optPitchGazo", i), {}));
    for (int i = 0; i < 2; ++i) {
        chkPitchDisp.Load(i, Placed(new QCheckBox(QStringLiteral("ピッチ"), fraGazo), Indexed("chkPitchDisp", i), {}));
        chkShibame.Load(i, Placed(new QCheckBox(QStringLiteral("芝目"), fraGazo), Indexed("chkShibame", i), {}));
        chkShibame[i]->hide();
    }
    QLabel* turfLabel = Label(fraGazo, QStringLiteral("芝目幅"), {});
    // Setting a new parent hides a widget in Qt, so the box needs the explicit show that follows.
    cmbShibame->setParent(fraGazo);
    cmbShibame->show();
    // Clearing, filling and selecting can each emit a change signal. They run inside ByCode so
    // that they count as changes made by the program and not as a choice of the user; the middle
    // width is preselected.
    ByCode([&] {
        cmbShibame->clear();
        cmbShibame->addItems({QStringLiteral("狭い"), QStringLiteral("普通"), QStringLiteral("広い")});
        cmbShibame->setCurrentIndex(1);
    });
    btnImage.Load(0, Button(fraGazo, Indexed("btnImage", 0), QStringLiteral("デジタイズ管理"), {}));
    // Starts disabled, so the digitise management cannot be opened with this button until other
    // code enables it.
    btnImage[0]->setEnabled(false);
    constexpr int kRow = 22;
    LayOutPhotoBar(this, caption, turfLabel, kRow);
    // The top of the third row: two rows of 22 and three gaps of 4 give 56. The file label takes
    // what is left of the bar's width, so it can only be made after LayOutPhotoBar has settled
    // that width.
    const int third = 3 * 4 + 2 * kRow;
    lblGpos.Load(0, Label(fraGazo, QString(), {4, third, 60, 18}, Indexed("lblGpos", 0)));
    lblGazoFile = Placed(new controls::PathLabel(fraGazo), QStringLiteral("lblGazoFile"),
                         QRect(68, third, fraGazo->width() - 72, 18));
    // The laid-out width is kept and used to align the bar with the right edge of the form. The
    // height becomes 56 + 18 + 4 = 78 to take in the third row.
    fraGazo->setGeometry(kBoardFormWidth - fraGazo->width(), gPictureTop, fraGazo->width(), third + 18 + 4);

    // The matching assistant: over the play and slider bars while the
    // pitch takes the clicks.
    BuildMatchingAssistant(form, this, {0, 37, kBoardFormWidth, gPictureTop - 37});

    // Correspondence handles and their lines on the pitch picture.
    LoadCorrespondenceHandles(this);

    // Digitise management: covers the board while it is open.
    Frame7 = Panel(form, QStringLiteral("Frame7"), {0, 0, 1015, 708});
    fraImage = Panel(Frame7, QStringLiteral("fraImage"), {0, 0, 1015, 64});
    fraImage->show();
    Caption(fraImage, QStringLiteral("画像"), {4, 6, 40, 18});
    cmbGazo.Load(0, Combo(fraImage, QStringLiteral("cmbGazo"), {48, 4, 80, 24}));
    lblGpos.Load(1, Label(fraImage, QString(), {132, 6, 40, 20}, Indexed("lblGpos", 1)));
    hsPicSize = Named(new QScrollBar(Qt::Horizontal, fraImage), QStringLiteral("hsPicSize"));
    hsPicSize->setRange(2, 40);
    hsPicSize->setPageStep(5);
    hsPicSize->setValue(10);
    // The zoom slider between its captions "サイズ 小" and "大", then the
    // position steps and the buttons.
    QLabel* smaller = Label(fraImage, QStringLiteral("サイズ 小"), {}, Indexed("lblImgSize", 0));
    // FlowRow gives back the x behind the labels it placed, so the row adapts to the width of the
    // texts. The scroll bar then runs from x + 4 to x + 154 and the next label starts at x + 158,
    // again 4 further on.
    int x = FlowRow({smaller}, 176, 6, 20);
    hsPicSize->setGeometry(x + 4, 8, 150, 17);
    QLabel* larger = Label(fraImage, QStringLiteral("大"), {}, Indexed("lblImgSize", 1));
    x = FlowRow({larger}, x + 158, 6, 20);
    QLabel* place = Label(fraImage, QStringLiteral("位置"), {});
    x = FlowRow({place}, x + 10, 6, 20);
    const char* arrows[4] = {"↑", "↓", "←", "→"};
    for (int i = 0; i < 4; ++i)
        btnGazoMove.Load(i, Button(fraImage, Indexed("btnGazoMove", i), QString::fromUtf8(arrows[i]), {x + 2 + 32 * i, 2, 30, 28}));
    // Four buttons of 30 at a step of 32, after a lead of 2: the last ends at x + 128 and x moves
    // on by 130.
    x += 2 + 32 * 4;
    Command1 = Button(fraImage, QStringLiteral("Command1"), QStringLiteral("削除"), {x + 6, 2, 70, 28});
    btnImage.Load(1, Button(fraImage, Indexed("btnImage", 1), QStringLiteral("閉じる"), {x + 80, 2, 80, 28}));
    lblDigitizeCtrl = Label(fraImage, QString(), {4, 36, 1000, 20}, QStringLiteral("lblDigitizeCtrl"));
    Picture5->setParent(Frame7);
    // An explicit hide keeps the picture hidden when its new parent frame is shown; without it a
    // child would appear together with the frame.
    Picture5->hide();
}

void frmAnimationPitch::wireToolPanels()
{
    // The slot keeps its own copy of fn, as the function passed in is gone once click returns. The
    // form is the connection's context, so the connection ends with the form.
    auto click = [this](QPushButton* b, std::function<void()> fn) {
        connect(b, &QPushButton::clicked, this, [fn] { Guarded(kUnit, fn); });
    };
    // Both indexes of all these arrays are dereferenced, so build must have loaded them before
    // this function is called, including the index 0 buttons that sit outside the panels.
    for (int i = 0; i < 2; ++i) {
        click(btnFraData[i], [this, i] { btnFraData_Click(i); });
        click(btnfraCoach[i], [this, i] { btnfraCoach_Click(i); });
        click(btnCoach[i], [this, i] { btnCoach_Click(i); });
        click(btnfraInfo[i], [this, i] { btnfraInfo_Click(i); });
        click(btnImage[i], [this, i] { btnImage_Click(i); });
        // currentIndexChanged also fires when the program fills or selects in the box. The flag
        // test lets only changes from outside such a stretch reach the handler; the cmbDt3 boxes
        // below follow the same rule.
        connect(cmbDt1[i], &QComboBox::currentIndexChanged, this, [this, i] {
            if (gControlSetByCode != 1)
                Guarded(kUnit, [this, i] { cmbDt1_Click(i); });
        });
        connect(cmbDt3[i], &QComboBox::currentIndexChanged, this, [this, i] {
            if (gControlSetByCode != 1)
                Guarded(kUnit, [this, i] { cmbDt3_Click(i); });
        });
    }
    click(btnPicClear[1], [this] { btnPicClear_Click(1); });
    click(btnCalc, [this] { btnCalc_Click(); });
    click(btnInfo, [this] { btnInfo_Click(); });
    click(btnfraAnime[1], [this] { btnfraAnime_Click(1); });
    click(Command4, [this] { Command4_Click(); });
    click(btnFraDraw[0], [this] { btnFraDraw_Click(0); });
    click(btnKiseki, [this] { btnKiseki_Click(); });
    click(btnFraBall, [this] { btnFraBall_Click(); });
    click(btnMove, [this] { btnMove_Click(); });
    click(Command3, [this] { fraMove->hide(); });
    for (int i = 0; i < 3; ++i) {
        // A choice toggles two buttons, the one switched off and the one switched on. Testing on
        // makes the reset run once, with the index of the newly chosen way.
        connect(optMove1[i], &QRadioButton::toggled, this, [i](bool on) {
            if (on)
                Guarded(kUnit, [i] { ResetTeam1Regions(static_cast<short>(i)); });
        });
        connect(optMove2[i], &QRadioButton::toggled, this, [i](bool on) {
            if (on)
                Guarded(kUnit, [i] { ResetTeam2Regions(static_cast<short>(i)); });
        });
    }
    connect(chkMoveBall, &QCheckBox::toggled, this, [](bool on) {
        Guarded(kUnit, [on] {
            if (on)
                BallRegionSquare();
            else
                BallRegionRound();
        });
    });
    click(Command1, [this] { Command1_Click(); });
    for (int i = 0; i < 4; ++i)
        click(btnGazoMove[i], [i] { PreviewMoveClick(static_cast<short>(i)); });
    connect(chkZukei, &QCheckBox::toggled, this, [](bool on) { FigureFillClick(on); });

    // The shared photo, picture-panel and figure connections.
    ConnectPhotoControls(this);
    ConnectPicturePanelControls(this);
    ConnectFigureControls(this);
    // The photo bar opens below the bars, beside the pitch.
    connect(btnGazo[0], &QPushButton::clicked, this, [this] {
        if (fraGazo->isVisible()) {
            fraGazo->move(kBoardFormWidth - fraGazo->width(), gPictureTop);
            KeepOverPitch(fraGazo);
            KeepReadoutClear();
        }
    });
    for (QFrame* f : {fraData, fraCoach, fraAnime, fraMove})
        f->installEventFilter(this);
}

void frmAnimationPitch::togglePanel(QFrame* panel, int left, int top)
{
    // Serves the opening and the closing buttons alike, since the state is read from the panel
    // itself and not kept in a flag.
    if (panel->isVisible()) {
        panel->hide();
        return;
    }
    // The place is set at every opening, so a panel moved while it was open comes back to its
    // standard place. KeepOverPitch follows the move because it works on the new place, and the
    // show comes last so that the panel does not jump.
    panel->move(left, top);
    KeepOverPitch(panel);
    panel->raise();
    panel->show();
}

// ---------------------------------------------------------------------------------------
// Data analysis
// ---------------------------------------------------------------------------------------

void frmAnimationPitch::btnFraData_Click(int) { togglePanel(fraData, 0, gPictureTop); }

void frmAnimationPitch::cmbDt1_Click(int index)
{
    // Only the player box of the same row is refilled. Kinds 1 and 2 list the players of team 1 or
    // team 2; any other kind leaves the list empty.
    QComboBox* players = cmbDt2[index];
    ByCode([&] {
        players->clear();
        const int kind = cmbDt1[index]->currentIndex();
        if (kind == 1 || kind == 2) {
            // All 17 slots are added, even blank ones, so that row n is always slot n + 1.
            // Skipping a slot would shift every later player against the row number that
            // btnCalc_Click passes on.
            for (int slot = 1; slot <= 17; ++slot) {
                const PlayerHeaderRec& h = kind == 1 ? gTeam1Header[slot] : gTeam2Header[slot];
                players->addItem(QString::number(h.dt005) + QStringLiteral(" : ") + Trim(h.dt006));
            }
        }
        // A combo box selects its first entry by itself when it is filled from empty. Taking the
        // selection back makes the user pick a player.
        players->setCurrentIndex(-1);
    });
}

void frmAnimationPitch::cmbDt3_Click(int)
{
    // The time depends on both points, so the changed index does not matter. A box without a
    // selection gives -1 and counts as point 0.
    txtByo->setText(DataTimeFromPoints(std::max(0, cmbDt3[0]->currentIndex()), std::max(0, cmbDt3[1]->currentIndex()),
                                       gSceneSeconds));
}

void frmAnimationPitch::btnCalc_Click()
{
    DataTarget t[2];
    for (int i = 0; i < 2; ++i) {
        t[i].kind = std::max(0, cmbDt1[i]->currentIndex());
        // Passed on unclamped, unlike kind and point: -1 means that no player is chosen and must
        // stay distinct from row 0, the first player.
        t[i].player = cmbDt2[i]->currentIndex();
        t[i].point = std::max(0, cmbDt3[i]->currentIndex());
    }
    const DataMeasurement m = MeasureTargets(txtByo->text(), t[0], t[1], gPitchView.gPitchOrientation);
    // A message means there is no result. The readouts then keep the figures of the last
    // successful calculation.
    if (!m.message.isEmpty()) {
        MsgBox(m.message);
        return;
    }
    lblKyori->setText(m.distance);
    lblSpeed1->setText(m.speed);
    lblSpeed2->setText(m.per100);
    lblAngle->setText(m.angle);
}

// ---------------------------------------------------------------------------------------
// Coaching words
// ---------------------------------------------------------------------------------------

void frmAnimationPitch::btnfraCoach_Click(int) { togglePanel(fraCoach, 0, gPictureTop); }

void frmAnimationPitch::btnCoach_Click(int index)
{
    // The current point is used as an array index below, so it is held within 0 and
    // kLastPointBound.
    const short p = std::clamp<short>(gCurrentPoint, 0, kLastPointBound);
    if (index == 0) {
        // Text made up of blanks only counts as missing. The trimmed copy serves just this test;
        // the text as typed goes on to be stored.
        if (Trim(txtCoach->text()).isEmpty()) {
            MsgBox(QStringLiteral("コーチング文を入力してください。"));
            return;
        }
        // The words are stored as every other text of the scene is.
        const QString words = SqlSafeText(txtCoach->text()).left(60);
        // Team and player are counted from 1, with 0 for none: the second button and the fourth
        // row (index 3) give mode 2 and player 4. A box without a selection gives -1 + 1 = 0, and
        // without a checked button both stay 0.
        short mode = 0;
        short player = 0;
        for (short team = 0; team < 2; ++team) {
            if (optCoach[team]->isChecked()) {
                mode = static_cast<short>(team + 1);
                player = static_cast<short>(std::max(0, cmbCoach[team]->currentIndex() + 1));
                break;
            }
        }
        FrameNoteRec& note = gFrameNotes[p];
        note.dt011 = mode;
        note.dt012 = player;
        note.dt013 = words;
        SetFrameNoteMode(mode, player, p, words);
        gSceneDirty = 1;
        ShowCoachLabel(lblCoach);
        // Ticking the box runs its handler (the words shown) when it was clear.
        chkCoach->setChecked(true);
        fraCoach->hide();
        return;
    }
    // Removal stores mode 0, player 0 and a single blank in place of the words. Only the label is
    // hidden; the tick in chkCoach stays as the user left it.
    SetFrameNoteMode(0, 0, p, QStringLiteral(" "));
    gSceneDirty = 1;
    lblCoach->hide();
    fraCoach->hide();
}

void frmAnimationPitch::lblCoach_Click() { CoachLabelClick(lblCoach); }

// ---------------------------------------------------------------------------------------
// Scene information and section settings
// ---------------------------------------------------------------------------------------

void frmAnimationPitch::btnfraInfo_Click(int)
{
    togglePanel(fraInfo, 4, kBoardFormHeight - fraInfo->height() - 4);
}

void frmAnimationPitch::btnInfo_Click()
{
    const short p = std::clamp<short>(gCurrentPoint, 0, kLastPointBound);
    QLineEdit* boxes[9] = {txtInfo1, txtInfo2, txtInfo3, txtInfo4, txtInfo5, txtInfo6, txtInfo7, txtInfo8, txtInfo9};
    FrameNoteRec& note = gFrameNotes[p];
    // Note lines count from 1, the array from 0. The cut to 40 comes after SqlSafeText, so the
    // stored line keeps the limit even if that call changes the length.
    for (int k = 1; k <= 9; ++k)
        note.Line(k) = SqlSafeText(boxes[k - 1]->text()).left(40);
    // Gets only the point number, so the lines must already be in the point's record. The panel
    // stays open afterwards, unlike the coaching panel after a registration.
    SpreadFrameNote(p);
    gSceneDirty = 1;
}

void frmAnimationPitch::btnfraAnime_Click(int) { togglePanel(fraAnime, 0, gPictureTop); }

void frmAnimationPitch::lblAnime_Click()
{
    // A click on the title only opens the panel: with the panel already open it moves it back to
    // its standard place, where the button would close it.
    fraAnime->move(0, gPictureTop);
    fraAnime->show();
}

void frmAnimationPitch::Command4_Click()
{
    CalcSceneTiming();
    const short s = std::clamp<short>(gSectionStart, 0, kLastPointBound);
    // The typed text goes in and the accepted value is read back from gSceneSeconds, so box and
    // label show the time in use and not the raw input; 2.5 seconds appears as 2.50.
    SetSceneTime(txtTimeTime3->text());
    const QString seconds = FormatFixed(gSceneSeconds, QStringLiteral("###0.00"));
    txtTimeTime3->setText(seconds);
    lblSceneLength->setText(seconds);
    // Time, title and subtitle belong to the section and are kept at its first point, not at the
    // current one. The change therefore holds for the section whichever of its points is shown.
    TimePointRec& start = gTimePoints[s];
    start.dt010 = static_cast<float>(gSceneSeconds);
    start.dt007 = SqlSafeText(txtTimeExp1->text()).left(40);
    start.dt008 = SqlSafeText(txtTimeExp2->text()).left(40);
    lblAnime->setText(Trim(start.dt007));
    // At point 0 the scene header takes over the same title, subtitle and time. Mind the field
    // names: dt007 is the title in the point record but the seconds in the header. The cut to 60
    // cannot shorten texts already held to 40.
    if (gCurrentPoint == 0) {
        gSceneHeader.dt023 = start.dt007.left(60);
        gSceneHeader.dt024 = start.dt008.left(60);
        gSceneHeader.dt007 = gSceneSeconds;
    }
    gSceneDirty = 1;
    fraAnime->hide();
}

// ---------------------------------------------------------------------------------------
// Figures, trails and the ball-colour panel
// ---------------------------------------------------------------------------------------

void frmAnimationPitch::btnFraDraw_Click(int)
{
    // The move below follows on every press, also on one that hides the panel, so the next opening
    // always starts at the standard place.
    ToggleFrame(fraDraw, 0);
    // Below the bars, at the right of the pitch.
    fraDraw->move(kBoardFormWidth - fraDraw->width(), gPictureTop);
    KeepOverPitch(fraDraw);
}

void frmAnimationPitch::btnPicClear_Click(int)
{
    // The trails switched the triangles off; the display flags bring back those the scene shows.
    if (gDisplayFlags.size() >= 12) {
        // Flags are only switched on here: a character other than 1 leaves the triangle as it is.
        // The length of 12 is tested first because positions 10 and 11 are read.
        if (gDisplayFlags[10] == u'1')
            gOverlayFlags.gTriangleOn1 = 1;
        if (gDisplayFlags[11] == u'1')
            gOverlayFlags.gTriangleOn2 = 1;
    }
    // Comes last so that the triangle flags are already restored when it runs.
    FigureClearClick();
}

void frmAnimationPitch::btnKiseki_Click()
{
    // The trails are painted straight onto the picture's canvas for the points from gStartPoint to
    // gEndPoint, and a team whose box is clear is passed as 0. The update is needed to bring the
    // changed canvas to the screen.
    DrawTrails(Picture1->Canvas(), gStartPoint, gEndPoint, chkTeam1->isChecked() ? 1 : 0, chkTeam2->isChecked() ? 1 : 0);
    Picture1->update();
}

void frmAnimationPitch::btnFraBall_Click() { CloseBallPanel(); }

void frmAnimationPitch::btnMove_Click() { togglePanel(fraMove, 4, gPictureTop + 4); }

// ---------------------------------------------------------------------------------------
// Digitise management
// ---------------------------------------------------------------------------------------

void frmAnimationPitch::btnImage_Click(int) { ImagePanelButtonClick(lblDigitizeCtrl); }

void frmAnimationPitch::Command1_Click()
{
    // Only the scene's own file in the digitise folder is ever deleted; once
    // it is gone the scene's digitise table is empty.
    const bool inUse = !Trim(gDigitizeFilePath).isEmpty();
    // Whether something was deleted is read from the path: set before the call and empty after it.
    // If the path survives, or there was none to begin with, the scene is not marked as changed.
    DigitizeDeleteClick();
    if (inUse && Trim(gDigitizeFilePath).isEmpty())
        gSceneDirty = 1;
}

}  // namespace kv
