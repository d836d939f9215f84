// The strategy board's tool bar and panels: the pitch tools, the analysis
// lines, the compact areas, the link chain, the figures, the free spaces, the
// photo aid with its picture panel, and the position entry. The handlers the
// board shares with the scene editor call the shared board handlers; the
// board's own differences are kept here.
#include "strategy/ui/frmSimpleTboard.h"

#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "board/BoardState.h"
#include "board/DisplayFlags.h"
#include "board/PointRefresh.h"
#include "board/Trails.h"
#include "board/Triangles.h"
#include "board/ui/MatchingAssistant.h"
#include "board/ui/BoardHandlers.h"
#include "board/ui/FigureBoard.h"
#include "board/ui/FormBuilders.h"
#include "board/ui/PhotoMatchBoard.h"
#include "board/ui/Markers.h"
#include "board/ui/Overlays.h"
#include "board/ui/PanelDrag.h"
#include "board/ui/PhotoControls.h"
#include "board/ui/PhotoPanel.h"
#include "board/ui/PicturePanel.h"
#include "board/ui/PieceMouse.h"
#include "board/ui/PositionReadout.h"
#include "platform/Text.h"
#include "platform/ui/Controls.h"
#include "render/MarkerState.h"
#include "render/PhotoState.h"
#include "render/PitchMarks.h"
#include "render/PitchRedraw.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"
#include "scene/SceneState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace kv {

using namespace controls;

namespace {

// Builds, wires and lays out the tool controls of the strategy board, and handles their clicks.
// The controls must be built before they are wired, arranged or coloured, since those steps use
// the pointers that building stores. Most handlers are thin: they read the check boxes, set shared
// state such as the display flags, the pitch view or the scene header, and then call a shared
// drawing routine on the canvas of Picture1. Two guards run through the code: mLoaded holds back
// work until the board has loaded, and gControlSetByCode tells a change made by the program from
// one made by the user. Control arrays keep one meaning per index, mostly 0 to open a panel, 1 to
// close it and 2 to store its settings.
const QString kUnit = QStringLiteral("f0310-");

// A back colour stored as a BGR number.
void PaintBack(QWidget* w, int bgr)
{
    // A missing control is skipped, so TeamColorsShow can hand over array entries without testing
    // them first.
    if (!w)
        return;
    // Red is in the low byte and blue in the high one: 0xFF8040 gives red 64, green 128 and blue
    // 255. Reading it as the usual RGB order would swap red and blue.
    const QColor back(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    QPalette p = w->palette();
    // Both roles are set because a widget may paint its back with either Window or Button,
    // depending on its kind and the style.
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Button, back);
    w->setPalette(p);
    // Without this a child widget lets its parent's back show through and the Window colour is not
    // filled in.
    w->setAutoFillBackground(true);
}

// A tool panel opens at the top-left corner of the pitch, below the bars.
void OpenPanel(QWidget* panel) { OpenPanelAt(panel, QPoint(0, 0)); }

// A missing check box counts as not ticked, so callers need no null test of their own.
bool Ticked(const QCheckBox* c) { return c && c->isChecked(); }

// A size of the fixed area one metre up or down: the number at the start of
// the text, never below 1 going down.
QString SizeStep(const QString& text, bool up)
{
    // The text goes through a number and back, so whatever followed the leading number is dropped
    // by a step.
    const double v = Val(text);
    // Going up has no limit here: "40" becomes "41".
    if (up)
        return DoubleToText(v + 1);
    // Going down, "40" gives "39" and "2" gives "1"; "1.5" would give 0.5, which is under the
    // floor, so the result is "1".
    return v - 1 >= 1 ? DoubleToText(v - 1) : QStringLiteral("1");
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------------------

void frmSimpleTboard::buildTools()
{
    // Expects fraTeamPitch, chkTeam1, chkTeam2, optPitch and hsPitchSize to exist already, because
    // they are only moved here, not created. Controls made with an empty rectangle get their place
    // later, from explicit geometry, a flow row, LayOutPhotoBar or layOutTools.
    QWidget* form = this;

    // Tool bar: each button opens its panel.
    fraTool = Panel(form, QStringLiteral("fraTool"), {830, 28, 190, 30});
    fraTool->setFrameStyle(QFrame::NoFrame);
    // The buttons of the bar are index 0 of their arrays; the closing and storing buttons of the
    // same arrays are loaded further down, each inside its own panel.
    btnFraSpace.Load(0, Button(fraTool, Indexed("btnFraSpace", 0), QStringLiteral("フリースペース"), {}));
    btnLine.Load(0, Button(fraTool, Indexed("btnLine", 0), QStringLiteral("分析補助線"), {}));
    btnFraLink.Load(0, Button(fraTool, Indexed("btnFraLink", 0), QStringLiteral("選手連結線"), {}));
    btnFraArea.Load(0, Button(fraTool, Indexed("btnFraArea", 0), QStringLiteral("コンパクトエリア"), {}));
    btnFraDraw.Load(0, Button(fraTool, Indexed("btnFraDraw", 0), QStringLiteral("図形描画"), {}));
    btnGazo.Load(0, Button(fraTool, Indexed("btnGazo", 0), QStringLiteral("デジタイズ"), {}));
    // These five start hidden and layOutTools shows the ones the operation level and game category
    // allow. btnLine(0) is left out because it is offered at every level.
    for (QPushButton* b : {btnFraSpace[0], btnFraLink[0], btnFraArea[0], btnFraDraw[0], btnGazo[0]})
        b->hide();
    fraTool->show();

    // Pitch tools.
    fraPitchTool = Panel(form, QStringLiteral("fraPitchTool"), {0, 0, 300, 30});
    fraPitchTool->setFrameStyle(QFrame::NoFrame);
    // Index 1 of the clear button stands here and index 0 in the figure panel; both end in the
    // same handler.
    btnPicClear.Load(1, Button(fraPitchTool, Indexed("btnPicClear", 1), QStringLiteral("消去"), {2, 2, 50, 26}));
    btnKiseki = Button(fraPitchTool, QStringLiteral("btnKiseki"), QStringLiteral("選手軌跡"), {54, 2, 76, 26});
    btnLR = Button(fraPitchTool, QStringLiteral("btnLR"), QStringLiteral("左右交換"), {132, 2, 76, 26});
    chkChange = Check(fraPitchTool, QStringLiteral("chkChange"), QStringLiteral("ピッチ交替"), {212, 4, 86, 22});

    // Teams and pitch: display thresholds and the pitch kind.
    cmbKubun1 = Combo(fraTeamPitch, QStringLiteral("cmbKubun1"), {});
    cmbKubun2 = Combo(fraTeamPitch, QStringLiteral("cmbKubun2"), {});
    lblPitchType = Label(fraTeamPitch, QStringLiteral("lblPitchType"), QStringLiteral("ピッチ図"), {});
    cmbPitchType = Combo(fraTeamPitch, QStringLiteral("cmbPitchType"), {});
    // From here the controls of the panel are set in a single row, left to right: the last one
    // starts at 676 and is 140 wide, ending at 816 inside the panel's 826. Widening one means
    // moving all those after it.
    chkTeam1->setGeometry(4, 6, 90, 22);
    cmbKubun1->setGeometry(94, 5, 94, 24);
    chkTeam2->setGeometry(190, 6, 90, 22);
    cmbKubun2->setGeometry(280, 5, 94, 24);
    optPitch[0]->setGeometry(378, 6, 40, 22);
    optPitch[1]->setGeometry(418, 6, 40, 22);
    hsPitchSize->setGeometry(460, 9, 60, 17);
    // The size label is looked up by its object name, as no member is used for it here; if the
    // name changes, the label is silently left where it was.
    if (QLabel* size = findChild<QLabel*>(QStringLiteral("Label24"))) {
        size->setGeometry(522, 8, 96, 20);
        QFont f = size->font();
        // Shrinks the font to four fifths, for example from 10 to 8 points, relative to what the
        // label has now. Running this twice on the same label would shrink it twice.
        f.setPointSizeF(f.pointSizeF() * 0.8);
        size->setFont(f);
    }
    lblPitchType->setGeometry(620, 8, 56, 20);
    cmbPitchType->setGeometry(676, 5, 140, 24);
    fraTeamPitch->resize(826, 34);
    for (QCheckBox* c : {chkTeam1, chkTeam2})
        c->setAutoFillBackground(true);

    // Pitch orientation of the direct entries.
    fraPitch = Panel(form, QStringLiteral("fraPitch"), {830, 60, 190, 30});
    Label(fraPitch, QStringLiteral("Label13"), QStringLiteral("ピッチ"), {4, 5, 50, 20});
    // Index 0 is the horizontal pitch and index 1 the vertical one; layOutTools and opPitch_Click
    // rely on this order.
    opPitch.Load(0, Option(fraPitch, Indexed("opPitch", 0), QStringLiteral("横"), {60, 5, 56, 20}));
    opPitch.Load(1, Option(fraPitch, Indexed("opPitch", 1), QStringLiteral("縦"), {120, 5, 56, 20}));

    // Analysis lines.
    fraDisp = Panel(form, QStringLiteral("fraDisp"), {0, 0, 274, 146});
    chkShoot = Check(fraDisp, QStringLiteral("chkShoot"), QStringLiteral("シュートコース"), {4, 6, 150, 20});
    lblOffSide = Label(fraDisp, QStringLiteral("lblOffSide"), QStringLiteral("オフサイドライン"), {4, 32, 110, 20});
    Label9 = Label(fraDisp, QStringLiteral("Label9"), QStringLiteral("トライアングル表示"), {4, 58, 110, 20});
    for (int i = 0; i < 2; ++i) {
        const QString caption = QString::fromUtf8(i == 0 ? "チーム１" : "チーム２");
        // The index is the team, 0 for the first and 1 for the second, which puts the two columns
        // at x 116 and 194. TeamColorsShow and btnLine_Click depend on the same numbering.
        chkOffSide.Load(i, Check(fraDisp, Indexed("chkOffSide", i), caption, {116 + 78 * i, 32, 76, 20}));
        chkTriangle.Load(i, Check(fraDisp, Indexed("chkTriangle", i), caption, {116 + 78 * i, 58, 76, 20}));
        chkOffSide[i]->setAutoFillBackground(true);
        chkTriangle[i]->setAutoFillBackground(true);
        // Offside switches stay hidden until layOutTools finds a game category above 7.
        chkOffSide[i]->hide();
    }
    lblOffSide->hide();
    btnLine.Load(2, Button(fraDisp, Indexed("btnLine", 2), QStringLiteral("登録"), {4, 110, 80, 28}));
    btnLine.Load(1, Button(fraDisp, Indexed("btnLine", 1), QStringLiteral("閉じる"), {186, 110, 80, 28}));

    // Compact areas.
    fraArea = Panel(form, QStringLiteral("fraArea"), {0, 0, 260, 230});
    Label(fraArea, QStringLiteral("lblAreaHead"), QStringLiteral("範囲（コンパクト）"), {4, 2, 200, 18});
    chkRectangle = Check(fraArea, QStringLiteral("chkRectangle"), QStringLiteral("コンパクトエリアの表示"), {4, 22, 200, 20});
    optArDsp.Load(0, Option(fraArea, Indexed("optArDsp", 0), QStringLiteral("チーム１"), {4, 46, 80, 20}));
    optArDsp.Load(1, Option(fraArea, Indexed("optArDsp", 1), QStringLiteral("チーム２"), {90, 46, 80, 20}));
    for (int i = 0; i < 2; ++i)
        optArDsp[i]->setAutoFillBackground(true);
    Label(fraArea, QStringLiteral("Label12_1"), QStringLiteral("範囲１（選手分布）"), {4, 72, 150, 18});
    // The indexes of chkArea go by function, not by place: 0 and 1 show the first and second
    // range, and 2 and 3 fill them. The fill switch of a range is therefore its show switch plus
    // 2.
    chkArea.Load(0, Check(fraArea, Indexed("chkArea", 0), QStringLiteral("表示"), {4, 92, 60, 20}));
    chkArea.Load(2, Check(fraArea, Indexed("chkArea", 2), QStringLiteral("中塗り"), {70, 92, 80, 20}));
    Label(fraArea, QStringLiteral("Label12_2"), QStringLiteral("範囲２"), {4, 118, 150, 18});
    chkArea.Load(1, Check(fraArea, Indexed("chkArea", 1), QStringLiteral("表示"), {4, 138, 60, 20}));
    chkArea.Load(3, Check(fraArea, Indexed("chkArea", 3), QStringLiteral("中塗り"), {70, 138, 80, 20}));
    Label(fraArea, Indexed("lblAreaSize", 0), QStringLiteral("縦"), {4, 164, 20, 20});
    txtArTate = Text(fraArea, QStringLiteral("txtArTate"), QStringLiteral("40"), {24, 162, 40, 22});
    // Two buttons 11 pixels high are stacked to match the 22 pixels of the text box. Index 0 is
    // the upward step, which wireTools passes on as i == 0.
    updArTate.Load(0, Button(fraArea, Indexed("updArTate", 0), QStringLiteral("▲"), {66, 162, 18, 11}));
    updArTate.Load(1, Button(fraArea, Indexed("updArTate", 1), QStringLiteral("▼"), {66, 173, 18, 11}));
    Label(fraArea, Indexed("lblAreaSize", 1), QStringLiteral("横"), {94, 164, 20, 20});
    txtArYoko = Text(fraArea, QStringLiteral("txtArYoko"), QStringLiteral("30"), {114, 162, 40, 22});
    updArYoko.Load(0, Button(fraArea, Indexed("updArYoko", 0), QStringLiteral("▲"), {156, 162, 18, 11}));
    updArYoko.Load(1, Button(fraArea, Indexed("updArYoko", 1), QStringLiteral("▼"), {156, 173, 18, 11}));
    btnFraArea.Load(2, Button(fraArea, Indexed("btnFraArea", 2), QStringLiteral("登録"), {4, 194, 80, 28}));
    btnFraArea.Load(1, Button(fraArea, Indexed("btnFraArea", 1), QStringLiteral("閉じる"), {172, 194, 80, 28}));

    // Link chain.
    fraLink = Panel(form, QStringLiteral("fraLink"), {0, 0, 300, 214});
    auto* linkCaption = Label(fraLink, QStringLiteral("lblLinkHead"),
                              QStringLiteral("連結線は９本使えます。連結線の両側の選手を線で結びます。ピッチ上の選手をクリックして選択し、連結場所をクリックしてください。"),
                              {4, 2, 292, 56});
    linkCaption->setWordWrap(true);
    chkLinkLine = Check(fraLink, QStringLiteral("chkLinkLine"), QStringLiteral("画面表示"), {4, 60, 140, 20});
    // Shown again by layOutTools from operation level 3 on.
    chkLinkLine->hide();
    for (int k = 0; k <= 8; ++k) {
        // Three boxes to a row: k = 5 falls in column 2 of row 1, at x 200 and y 110.
        auto* t = Text(fraLink, Indexed("txtLinkPlayer", k), QString(), {4 + (k % 3) * 98, 84 + (k / 3) * 26, 94, 22});
        // The boxes are filled by choosing players on the pitch, as the caption above them says,
        // so typing is shut off.
        t->setReadOnly(true);
        txtLinkPlayer.Load(k, t);
    }
    // The captions count from 1 while the indexes count from 0, so the switch marked 8 is
    // chkLink(7).
    for (int i = 0; i <= 7; ++i)
        chkLink.Load(i, Check(fraLink, Indexed("chkLink", i), QString::number(i + 1), {4 + 36 * i, 164, 34, 20}));
    btnFraLink.Load(2, Button(fraLink, Indexed("btnFraLink", 2), QStringLiteral("登録"), {4, 186, 80, 24}));
    btnFraLink.Load(1, Button(fraLink, Indexed("btnFraLink", 1), QStringLiteral("閉じる"), {216, 186, 80, 24}));

    // Figures and pitch marks.
    fraDraw = Panel(form, QStringLiteral("fraDraw"), {0, 0, 300, 184});
    Label(fraDraw, QStringLiteral("lblDrawHead"), QStringLiteral("図形描画"), {4, 2, 120, 18});
    // The tools under the number of clicks each figure takes.
    const char* counts[3] = {"２点指定", "３点指定", "４点指定"};
    // The label index is the number of clicks, 2 to 4, so the column of a tool is its click count
    // less 2.
    for (int c = 0; c < 3; ++c)
        Label(fraDraw, Indexed("Label5", c + 2), QString::fromUtf8(counts[c]), {4 + 76 * c, 22, 72, 18});
    const char* tools[7] = {"円", "直線", "楕円", "三角形", "四角形", "長方形", "曲線"};
    // Column and row are looked up by tool index, so the index of a tool does not depend on where
    // it stands. Tool 5, for example, has column 0 and row 3 and lands at x 4, y 100, under the
    // two-click heading. The three arrays must be changed together.
    const int column[7] = {0, 0, 0, 1, 2, 0, 1};
    const int row[7] = {0, 1, 2, 0, 0, 3, 1};
    for (int i = 0; i < 7; ++i)
        optZukei.Load(i, Option(fraDraw, Indexed("optZukei", i), QString::fromUtf8(tools[i]),
                                {4 + 76 * column[i], 40 + 20 * row[i], 72, 20}));
    // Placed in the column of the four-click tools, at the height of row 2, which no tool uses
    // there.
    chkZukei = Check(fraDraw, QStringLiteral("chkZukei"), QStringLiteral("図形中塗"), {156, 80, 100, 20});
    lblZukei = Label(fraDraw, QStringLiteral("lblZukei"), QStringLiteral("各種ピッチ図形"), {4, 124, 100, 20});
    cmbZukei = Combo(fraDraw, QStringLiteral("cmbZukei"), {106, 122, 120, 24});
    btnPicClear.Load(0, Button(fraDraw, Indexed("btnPicClear", 0), QStringLiteral("消去"), {4, 152, 64, 28}));
    btnFraDraw.Load(1, Button(fraDraw, Indexed("btnFraDraw", 1), QStringLiteral("閉じる"), {230, 152, 66, 28}));

    // Free spaces.
    fraSpace = Panel(form, QStringLiteral("fraSpace"), {0, 0, 300, 198});
    auto* spaceCaption = Label(fraSpace, QStringLiteral("lblSpaceHead"),
                               QStringLiteral("フリースペースの使用設定は黄色の設定ポイント毎に行ってください。設定が終わったら記憶ボタンを押してください。"),
                               {4, 2, 292, 56});
    spaceCaption->setWordWrap(true);
    // Index 5 is the switch for showing the free spaces as a whole; 0 to 4 belong to the single
    // spaces. It is hidden until layOutTools finds level 2 or higher.
    chkSpace.Load(5, Check(fraSpace, Indexed("chkSpace", 5), QStringLiteral("フリースペース表示"), {4, 60, 160, 20}));
    chkSpace[5]->hide();
    for (int i = 0; i < 5; ++i) {
        chkSpace.Load(i, Check(fraSpace, Indexed("chkSpace", i), QStringLiteral("FS%1").arg(i + 1), {4 + 58 * i, 84, 56, 20}));
        // The radio buttons share one parent, so Qt lets just one of the five spaces be the one
        // being set.
        optSpace.Load(i, Option(fraSpace, Indexed("optSpace", i), QStringLiteral("設定"), {4 + 58 * i, 106, 56, 20}));
    }
    btnSpace.Load(0, Button(fraSpace, Indexed("btnSpace", 0), QStringLiteral("コピー"), {4, 132, 60, 24}));
    Label(fraSpace, QStringLiteral("Label27"), QStringLiteral("コピー先配置"), {68, 136, 90, 18});
    cmbSpPos = Combo(fraSpace, QStringLiteral("cmbSpPos"), {160, 132, 60, 24});
    btnSpace.Load(1, Button(fraSpace, Indexed("btnSpace", 1), QStringLiteral("目印消"), {4, 164, 60, 24}));
    btnSpace[1]->hide();
    btnFraSpace.Load(1, Button(fraSpace, Indexed("btnFraSpace", 1), QStringLiteral("閉じる"), {216, 164, 80, 24}));

    // The photo bar at the top right of the pitch, two rows as the scene
    // editor's: low enough to leave the right penalty area free.
    const int pitchTop = gPictureTop;
    fraGazo = Panel(form, QStringLiteral("fraGazo"), {});
    QLabel* caption = Label(fraGazo, QStringLiteral("lblGazoHead"), QStringLiteral("画像"), {});
    btnGazo.Load(1, Button(fraGazo, Indexed("btnGazo", 1), QStringLiteral("閉じる"), {}));
    btnGazo.Load(2, Button(fraGazo, Indexed("btnGazo", 2), QStringLiteral("画像ファイル読込"), {}));
    const char* modes[4] = {"画像で配置", "ピッチで配置", "４点クリックで対応", "マークで対応"};
    for (int i = 0; i < 4; ++i)
        optPitchGazo.Load(i, Option(fraGazo, Indexed("optPitchGazo", i), QString::fromUtf8(modes[i]), {}));
    for (int i = 0; i < 2; ++i) {
        chkPitchDisp.Load(i, Check(fraGazo, Indexed("chkPitchDisp", i), QStringLiteral("ピッチ"), {}));
        chkShibame.Load(i, Check(fraGazo, Indexed("chkShibame", i), QStringLiteral("芝目"), {}));
        chkShibame[i]->hide();
    }
    QLabel* turfLabel = Label(fraGazo, QStringLiteral("lblShibahaba"), QStringLiteral("芝目幅"), {});
    cmbShibame = Combo(fraGazo, QStringLiteral("cmbShibame"), {});
    // Filled when the board loads: as wide as its widest width's name.
    cmbShibame->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The list is still empty at this point, so a minimum in characters gives the layout below a
    // usable width.
    cmbShibame->setMinimumContentsLength(3);
    btnImage.Load(0, Button(fraGazo, Indexed("btnImage", 0), QStringLiteral("デジタイズ管理"), {}));
    // Gives the photo bar its layout, so it has to come after all the controls of the bar are made
    // and before the bar's width is used to align it on the right.
    LayOutPhotoBar(this, caption, turfLabel, 22);
    fraGazo->move(kBoardFormWidth - fraGazo->width(), pitchTop);

    // The matching assistant, over the bars above the pitch.
    BuildMatchingAssistant(form, this, {0, 28, kBoardFormWidth, pitchTop - 28});

    // Correspondence handles and their lines on the pitch picture.
    LoadCorrespondenceHandles(this);

    // The picture panel: covers the board while it is open.
    Frame7 = Panel(form, QStringLiteral("Frame7"), {0, 0, 1015, 708});
    Picture5 = Named(new PictureBox(Frame7), QStringLiteral("Picture5"));
    Picture5->SetPictureSize(1015, 640);
    // The picture begins 4 pixels under the 64 pixel control strip and, being 640 high, ends at
    // 708, the height of Frame7. A change of one of these sizes needs the others changed too.
    Picture5->move(0, 68);
    fraImage = Panel(Frame7, QStringLiteral("fraImage"), {0, 0, 1015, 64});
    fraImage->show();
    // First row: the points (shown photo, matched photo, photos there are)
    // and the shown photo's file; second row: the digitise file, the size
    // and place of the preview and the buttons.
    lblGazoFile = Placed(new kv::controls::PathLabel(fraImage), QStringLiteral("lblGazoFile"), QRect());
    {
        // The frame and the minimum width keep a point label visible while it has no text.
        const auto point = [this](int i) {
            QLabel* l = Label(fraImage, Indexed("lblGpos", i), QString(), {});
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
            l->setAlignment(Qt::AlignCenter);
            l->setMinimumWidth(36);
            return l;
        };
        QLabel* shownLabel = Label(fraImage, QStringLiteral("Label15"), QStringLiteral("画像の時間ポイント"), {});
        // Index 1 is the point of the shown photo and index 0 that of the matching work; they are
        // loaded in the order they appear in the row, not by index.
        lblGpos.Load(1, point(1));
        QLabel* workLabel = Label(fraImage, Indexed("Label23", 0), QStringLiteral("対応作業中の時間ポイント"), {});
        lblGpos.Load(0, point(0));
        QLabel* listLabel = Label(fraImage, Indexed("Label23", 1), QStringLiteral("画像のある時間ポイント"), {});
        cmbGazo.Load(0, Combo(fraImage, QStringLiteral("cmbGazo"), {}));
        cmbGazo[0]->setMinimumWidth(60);
        QLabel* fileLabel = Label(fraImage, QStringLiteral("Label18"), QStringLiteral("表示画像ファイル"), {});
        int right = controls::FlowRow({shownLabel, lblGpos[1], workLabel, lblGpos[0], listLabel, cmbGazo[0], fileLabel}, 4, 4, 24, 6, 36);
        // Takes what the row leaves over and stops 8 pixels short of the panel's edge: with right
        // at 700 the label starts at 704, is 303 wide and ends at 1007.
        lblGazoFile->setGeometry(right + 4, 4, 1015 - right - 12, 24);

        QLabel* digitizeLabel = Label(fraImage, QStringLiteral("Label2"), QStringLiteral("デジタイズファイル"), {});
        right = controls::FlowRow({digitizeLabel}, 4, 34, 24);
        lblDigitizeCtrl = Placed(new kv::controls::PathLabel(fraImage), QStringLiteral("lblDigitizeCtrl"), QRect(right + 4, 34, 250, 24));
        QLabel* small = Label(fraImage, Indexed("lblImgSize", 0), QStringLiteral("サイズ 小"), {});
        // The file label starts at right + 4 and is 250 wide, so right + 258 continues the row
        // with a gap of 4.
        right = controls::FlowRow({small}, right + 258, 34, 24);
        hsPicSize = Named(new QScrollBar(Qt::Horizontal, fraImage), QStringLiteral("hsPicSize"));
        // The range is set before the value, since a scroll bar clamps its value to the range in
        // force.
        hsPicSize->setRange(2, 40);
        hsPicSize->setPageStep(5);
        hsPicSize->setValue(10);
        hsPicSize->setGeometry(right + 4, 38, 100, 17);
        QLabel* large = Label(fraImage, Indexed("lblImgSize", 1), QStringLiteral("大"), {});
        QLabel* place = Label(fraImage, QStringLiteral("Label28"), QStringLiteral("位置"), {});
        // The scroll bar ends at right + 104, so the row goes on 4 pixels after it.
        right = controls::FlowRow({large, place}, right + 108, 34, 24);
        const char* arrows[4] = {"↑", "↓", "←", "→"};
        // The order up, down, left, right is the direction number that wireTools hands to
        // PreviewMoveClick.
        for (int i = 0; i < 4; ++i)
            btnGazoMove.Load(i, Button(fraImage, Indexed("btnGazoMove", i), QString::fromUtf8(arrows[i]),
                                       {right + 4 + 30 * i, 32, 28, 28}));
        // Steps over four buttons set 30 apart plus the 4 pixels before them, 124 in all.
        right += 4 + 30 * 4;
        btnSave.Load(3, Button(fraImage, Indexed("btnSave", 3), QStringLiteral("取消"), {}));
        Command1 = Button(fraImage, QStringLiteral("Command1"), QStringLiteral("削除"), {});
        btnImage.Load(1, Button(fraImage, Indexed("btnImage", 1), QStringLiteral("閉じる"), {}));
        controls::FlowRow({btnSave[3], Command1, btnImage[1]}, right + 6, 32, 28, 4, 50);
    }

    // Position entry of a piece.
    FraPosData = Panel(form, QStringLiteral("FraPosData"), {0, 0, 230, 134});
    Label(FraPosData, QStringLiteral("lblPosHead"), QStringLiteral("位置・角度設定"), {4, 2, 120, 18});
    lblTeam = Label(FraPosData, QStringLiteral("lblTeam"), QString(), {4, 22, 90, 18});
    lblPlayer = Label(FraPosData, QStringLiteral("lblPlayer"), QString(), {100, 22, 120, 18});
    // Each pair of radio buttons needs a parent of its own. Directly in FraPosData, left, right,
    // up and down would form one exclusive group and just one of the four could be chosen.
    auto* frame5 = Placed(new QFrame(FraPosData), QStringLiteral("Frame5"), {4, 42, 110, 54});
    auto* frame8 = Placed(new QFrame(FraPosData), QStringLiteral("Frame8"), {116, 42, 110, 54});
    txtXpos = Text(frame5, QStringLiteral("txtXpos"), QString(), {0, 0, 100, 22});
    txtYpos = Text(frame8, QStringLiteral("txtYpos"), QString(), {0, 0, 100, 22});
    for (int i = 0; i < 2; ++i) {
        // Coordinates from here on are relative to the inner frame, not to the panel.
        optLR.Load(i, Option(frame5, Indexed("optLR", i), QString::fromUtf8(i == 0 ? "左" : "右"), {50 * i, 28, 48, 20}));
        optUpDown.Load(i, Option(frame8, Indexed("optUpDown", i), QString::fromUtf8(i == 0 ? "上" : "下"), {50 * i, 28, 48, 20}));
    }
    Label(FraPosData, QStringLiteral("Label35"), QStringLiteral("角度(0-360)"), {4, 104, 80, 20});
    txtAngle = Text(FraPosData, QStringLiteral("txtAngle"), QString(), {84, 102, 40, 22});
    btnData.Load(0, Button(FraPosData, Indexed("btnData", 0), QStringLiteral("設定"), {128, 100, 48, 26}));
    btnData.Load(1, Button(FraPosData, Indexed("btnData", 1), QStringLiteral("中止"), {178, 100, 48, 26}));
}

// Needs every control of buildTools, because the arrays are read by fixed index without null
// tests. It should run once per window, as a second run would connect each handler again.
void frmSimpleTboard::wireTools()
{
    auto click = [this](QPushButton* b, std::function<void()> fn) {
        // The handler is copied into the connection, so it outlives this function, and runs inside
        // Guarded under this unit's error prefix.
        connect(b, &QPushButton::clicked, this, [fn] { Guarded(kUnit, fn); });
    };
    for (int i = 0; i <= 2; ++i) {
        click(btnLine[i], [this, i] { btnLine_Click(i); });
        click(btnFraArea[i], [this, i] { btnFraArea_Click(i); });
        click(btnFraLink[i], [this, i] { btnFraLink_Click(i); });
    }
    for (int i = 0; i <= 1; ++i) {
        click(btnFraSpace[i], [this, i] { btnFraSpace_Click(i); });
        click(btnPicClear[i], [this, i] { btnPicClear_Click(i); });
        click(btnImage[i], [this, i] { btnImage_Click(i); });
        click(updArTate[i], [this, i] { updArTate_Change(i == 0); });
        click(updArYoko[i], [this, i] { updArYoko_Change(i == 0); });
    }
    // btnFraDraw(1) "閉じる" is the shared figure panel's.
    click(btnFraDraw[0], [this] { btnFraDraw_Click(0); });
    // Connected before ConnectPhotoControls below: Qt calls slots in the order of connection, so
    // the view tools are switched first and the shared photo work follows.
    for (int i : {0, 1})
        click(btnGazo[i], [this, i] { btnGazo_Click(i); });
    click(btnKiseki, [this] { btnKiseki_Click(); });
    click(btnLR, [this] { btnLR_Click(); });
    click(btnSave[3], [this] { btnSave_Click(3); });
    // The position entry's buttons are the shared piece panel's; "コピー"
    // and "目印消" of the free spaces change the scene.
    for (int i = 0; i <= 1; ++i)
        connect(btnSpace[i], &QPushButton::clicked, this, [] { gSceneDirty = 1; });
    click(Command1, [] { DigitizeDeleteClick(); });
    for (int i = 0; i < 4; ++i)
        click(btnGazoMove[i], [i] { PreviewMoveClick(static_cast<short>(i)); });
    connect(chkZukei, &QCheckBox::toggled, this, [](bool on) { FigureFillClick(on); });
    // There is no test for a change made by code here; chkChange_Click passes that on to
    // HalfTurnChoose instead.
    connect(chkChange, &QCheckBox::toggled, this, [this] { Guarded(kUnit, [this] { chkChange_Click(); }); });
    for (int i = 0; i <= 1; ++i) {
        connect(opPitch[i], &QRadioButton::toggled, this, [this](bool on) {
            // A choice toggles two buttons, one off and one on. Acting on the one switched on runs
            // the handler once, and a choice set by code does not run it.
            if (on && gControlSetByCode != 1)
                Guarded(kUnit, [this] { opPitch_Click(); });
        });
        // The shared toggle has switched the team's triangles; the board draws them at once.
        connect(chkTriangle[i], &QCheckBox::toggled, this, [this, i] {
            if (gControlSetByCode != 1)
                Guarded(kUnit, [this, i] { chkTriangle_Click(i); });
        });
    }
    // The signal activated comes from the user's choice alone, so the handler can put the list
    // back to its first entry without calling itself. It also comes when the same entry is chosen
    // again.
    connect(cmbZukei, &QComboBox::activated, this, [this] { Guarded(kUnit, [this] { cmbZukei_Click(); }); });
    // This signal also comes when the program changes the index, as layOutTools does, hence the
    // test.
    connect(cmbPitchType, &QComboBox::currentIndexChanged, this, [this] {
        if (gControlSetByCode != 1)
            Guarded(kUnit, [this] { cmbPitchType_Click(); });
    });
    // Left without a test on purpose of order: cmbKubun_Click stores the threshold even for a
    // change made by code and does its own test before drawing.
    connect(cmbKubun1, &QComboBox::currentIndexChanged, this, [this] { Guarded(kUnit, [this] { cmbKubun_Click(1); }); });
    connect(cmbKubun2, &QComboBox::currentIndexChanged, this, [this] { Guarded(kUnit, [this] { cmbKubun_Click(2); }); });
    ConnectPhotoControls(this);
    ConnectPicturePanelControls(this);
    ConnectFigureControls(this);
    // Releasing the mouse on the pitch gives every marker the mouse back.
    connect(Picture1, &PictureBox::MouseUp, this, [] { Guarded(kUnit, [] { EnablePieces(); }); });
    // The photo bar opens below the bars, beside the pitch.
    connect(btnGazo[0], &QPushButton::clicked, this, [this] {
        if (fraGazo->isVisible()) {
            fraGazo->move(kBoardFormWidth - fraGazo->width(), gPictureTop);
            KeepOverPitch(fraGazo);
            KeepReadoutClear();
        }
    });
    // Events of these panels pass through this window's eventFilter before the panels see them.
    for (QFrame* f : {fraSpace, fraArea, fraDisp, fraDraw, fraLink})
        f->installEventFilter(this);
}

void frmSimpleTboard::layOutTools()
{
    // Exercise types from 3 on use the layout with the tools at the right; the others use the top
    // strip.
    const bool themeList = gExerciseType >= 3;
    const short level = gOperationLevel;
    const bool eleven = gGameCategory == 11;
    btnLine[0]->show();
    // The levels add up: level 3 gets all that level 2 gets. At level 1 the analysis lines are the
    // one button of the bar, and the pitch tools are not shown.
    if (level >= 2) {
        fraPitchTool->show();
        for (QPushButton* b : {btnFraDraw[0], btnGazo[0], btnFraSpace[0]})
            b->show();
        chkSpace[5]->show();
    }
    if (level >= 3) {
        btnFraLink[0]->show();
        chkLinkLine->show();
        // Compact areas need both level 3 and the eleven-a-side category.
        if (eleven)
            btnFraArea[0]->show();
    }
    // The choice of pitch drawings and pitch marks is offered for eleven-a-side alone.
    if (!eleven)
        for (QWidget* w : std::initializer_list<QWidget*>{lblPitchType, cmbPitchType, lblZukei, cmbZukei})
            w->hide();
    if (gGameCategory > 7) {
        lblOffSide->show();
        chkOffSide[0]->show();
        chkOffSide[1]->show();
    }
    if (eleven)
        ByCode([&] { cmbPitchType->setCurrentIndex(0); });
    // Brings the radio button in line with the orientation in force; any value other than 1 counts
    // as horizontal.
    ByCode([&] { opPitch[gPitchView.gPitchOrientation == 1 ? 1 : 0]->setChecked(true); });

    // The tool buttons in one row, in the order of the bar.
    int x = 2;
    for (QPushButton* b : {btnFraSpace[0], btnLine[0], btnFraLink[0], btnFraArea[0], btnFraDraw[0], btnGazo[0]}) {
        // Tests isHidden and not isVisible, because a button whose window is not on screen yet is
        // never visible, and the whole row would be skipped.
        if (b->isHidden())
            continue;
        // The width follows the caption in the current font plus 20 pixels: a caption of 60 gives
        // a button of 80, and the next one starts 82 further on.
        const int w = b->fontMetrics().horizontalAdvance(b->text()) + 20;
        b->setGeometry(x, 2, w, 26);
        x += w + 2;
    }
    // Here x stands 2 pixels past the last button, which gives the bar its right margin. The moves
    // below use this width, so the resize comes first.
    fraTool->resize(x, 30);
    if (themeList) {
        // Beside the diagram choice, above the pitch orientation.
        fraTool->move(kBoardFormWidth - fraTool->width() - 4, 28);
        fraPitch->move(kBoardFormWidth - fraPitch->width() - 4, 60);
    } else {
        // The top strip of the board, the hint after the tools.
        fraTool->move(0, 0);
        fraPitchTool->move(fraTool->width(), 0);
        // Read after fraPitchTool has been moved. With both panels 300 wide, its right edge is 599
        // and the hint starts at 603; with the pitch tools hidden, the hint follows the tool bar
        // directly.
        const int hintLeft = (fraPitchTool->isHidden() ? fraTool->width() : fraPitchTool->geometry().right()) + 4;
        // The hint ends 4 pixels before btnfraAnime(0), which must have its place by now. The
        // floor of 40 keeps the width from turning negative when the tools reach that far.
        const int hintWidth = std::max(40, btnfraAnime[0]->x() - hintLeft - 4);
        lblHelp->setGeometry(hintLeft, 0, hintWidth, lblHelp->height());
        // A hint that no longer fits beside the tools is kept as the strip's tip.
        if (lblHelp->heightForWidth(hintWidth) > lblHelp->height()) {
            // The tip takes the text before the label is cleared; the other way round it would be
            // empty.
            lblHelp->setToolTip(lblHelp->text());
            lblHelp->clear();
        }
    }
    fraTool->raise();
    fraPitchTool->raise();
    fraPitch->raise();
}

// Gives each team's switches that team's colour as a key to the pitch. To be called again when
// gTeamColor1 or gTeamColor2 changes, as the palettes hold copies of the values.
void frmSimpleTboard::TeamColorsShow()
{
    for (QWidget* w : std::initializer_list<QWidget*>{chkTeam1, chkOffSide.At(0), chkTriangle.At(0), optArDsp.At(0)})
        PaintBack(w, gTeamColor1);
    for (QWidget* w : std::initializer_list<QWidget*>{chkTeam2, chkOffSide.At(1), chkTriangle.At(1), optArDsp.At(1)})
        PaintBack(w, gTeamColor2);
}

// ---------------------------------------------------------------------------------------
// Handlers shared with the scene editor
// ---------------------------------------------------------------------------------------

void frmSimpleTboard::SelectCancel(int keyCode) { CancelSelectionKey(keyCode, true); }

// Passes the key to SelectCancel inside Guarded, which the direct call does not have.
void frmSimpleTboard::Form_KeyDown(int keyCode)
{
    Guarded(kUnit, [this, keyCode] { SelectCancel(keyCode); });
}

// Index 0 opens the panel; any other index leaves the closing to the shared routine instead of
// just hiding the panel.
void frmSimpleTboard::btnFraSpace_Click(int index)
{
    if (index == 0) {
        OpenPanel(fraSpace);
        return;
    }
    CloseFreeSpacePanel();
}

void frmSimpleTboard::btnGazo_Click(int index)
{
    // The view tools stay as they are while the photo bar is open; the
    // shared photo connection then opens or works the bar.
    if (index == 0 || index == 1) {
        // Index 0 opens the bar and locks the view tools, index 1 closes it and frees them; index
        // 2 changes nothing here.
        const bool enable = index == 1;
        // Disabling fraTool disables the buttons in it as well, so no other tool panel can be
        // opened meanwhile. The closing button sits in fraGazo and stays usable.
        for (QWidget* w : std::initializer_list<QWidget*>{fraTool, cmbPitchType, hsPitchSize, optPitch[0], optPitch[1],
                                                          chkChange, btnLR})
            w->setEnabled(enable);
    }
}

void frmSimpleTboard::btnImage_Click(int)
{
    // The index is ignored: what a click does depends on whether Frame7 is open, so both buttons
    // share this handler.
    if (Frame7->isVisible()) {
        LoadKeyPositionImage();
        // Undoes the lock set when the panel opened; a new way of closing the panel must do this
        // too, or the board cannot be left by this button.
        btnEnd->setEnabled(true);
        return;
    }
    ImagePanelButtonClick(lblDigitizeCtrl);
    // The list holds the placements of the current tactic that have a photo.
    btnEnd->setEnabled(false);
}

void frmSimpleTboard::btnKiseki_Click()
{
    // Draws straight onto the pitch canvas, between the current start and end points, for the
    // teams ticked at this moment.
    DrawTrails(Picture1->Canvas(), gStartPoint, gEndPoint, Ticked(chkTeam1) ? 1 : 0, Ticked(chkTeam2) ? 1 : 0);
}

void frmSimpleTboard::btnPicClear_Click(int) { ClearBoardDrawings(); }

void frmSimpleTboard::opPitch_Click()
{
    // Choices made before the board has finished loading are ignored.
    if (mLoaded != 1)
        return;
    HelpPitchLayout(opPitch[0]->isChecked());
}

void frmSimpleTboard::cmbDisp_Click() { MarkerStyleChoose(cmbDisp->currentIndex(), true); }

void frmSimpleTboard::cmbSize_Click() { MarkerSizeChoose(cmbSize->currentIndex(), mLoaded > 0); }

// The second argument is false when the program set the box, so the shared routine can tell it
// from a user's click.
void frmSimpleTboard::chkChange_Click() { HalfTurnChoose(chkChange->isChecked(), gControlSetByCode != 1); }

// ---------------------------------------------------------------------------------------
// Analysis and drawing tools
// ---------------------------------------------------------------------------------------

void frmSimpleTboard::btnLine_Click(int index)
{
    switch (index) {
    case 0:
        OpenPanel(fraDisp);
        return;
    case 1:
        fraDisp->hide();
        return;
    case 2: {
        // The panel's switches become the scene's stored display.
        const bool offside[2] = {Ticked(chkOffSide[0]), Ticked(chkOffSide[1])};
        // Until this runs, the ticks live in the panel; closing it with index 1 stores nothing
        // through this handler.
        StoreAnalysisLineSwitches(offside, Ticked(chkTriangle[0]), Ticked(chkTriangle[1]), Ticked(chkShoot));
        return;
    }
    default:
        return;
    }
}

void frmSimpleTboard::btnFraArea_Click(int index)
{
    // Opening, closing and storing are told apart by the shared routine from the index, which is
    // why there is no switch here.
    AreaPanelButton(fraArea, Ticked(chkRectangle), index, QPoint(0, 0));
}

void frmSimpleTboard::btnFraLink_Click(int index)
{
    switch (index) {
    case 0:
        // Unlike the analysis line button, this one works as a toggle: a second click hides the
        // panel.
        if (fraLink->isVisible())
            fraLink->hide();
        else
            OpenPanel(fraLink);
        return;
    case 1:
        fraLink->hide();
        return;
    case 2:
        // Marks the scene as changed along with the flag, as the link display is part of what is
        // stored.
        gSceneDirty = 1;
        SetDisplayFlag(9, Ticked(chkLinkLine));
        return;
    default:
        return;
    }
}

void frmSimpleTboard::btnFraDraw_Click(int index)
{
    if (index == 0)
        OpenPanel(fraDraw);
    else
        FigurePanelClose();
}

void frmSimpleTboard::chkTriangle_Click(int index)
{
    if (mLoaded != 1)
        return;
    // Drawn now even for a team that is not shown; the next redraw of the
    // pitch leaves such a team out.
    if (gOverlayFlags.gTriangleOn1 == 1)
        DrawTriangleTeam(Picture1->Canvas(), 0);
    if (gOverlayFlags.gTriangleOn2 == 1)
        DrawTriangleTeam(Picture1->Canvas(), 1);
    (void)index;
}

void frmSimpleTboard::updArTate_Change(bool up) { txtArTate->setText(SizeStep(txtArTate->text(), up)); }

void frmSimpleTboard::updArYoko_Change(bool up) { txtArYoko->setText(SizeStep(txtArYoko->text(), up)); }

void frmSimpleTboard::cmbZukei_Click()
{
    // The text is read before the list is put back below; a blank entry draws nothing.
    const QString mark = Trim(cmbZukei->currentText());
    if (!mark.isEmpty())
        DrawPitchMarks(Picture1->Canvas(), mark);
    ByCode([&] { cmbZukei->setCurrentIndex(0); });
}

void frmSimpleTboard::chkTeam_Click(int team)
{
    // Any number other than 1 means the second team. The flag is set first, because the redraws
    // that follow work from the new state.
    if (team == 1)
        gShowTeam1 = Ticked(chkTeam1) ? 1 : 0;
    else
        gShowTeam2 = Ticked(chkTeam2) ? 1 : 0;
    if (team == 1)
        ShowTeam1Markers();
    else
        ShowTeam2Markers();
    // Links, areas, offside lines and triangles are refreshed after the markers, since hiding or
    // showing a team affects them too.
    ShowLinkLines();
    ShowCompactAreas();
    ShowOffsideLines(linOffSide.At(0), linOffSide.At(1));
    DrawTriangleAll(Picture1->Canvas());
}

void frmSimpleTboard::cmbKubun_Click(int team)
{
    // An empty list has index -1, which is stored as 0. The threshold is set before the return
    // below, so a value chosen while loading is kept though nothing is drawn yet.
    QComboBox* combo = team == 1 ? cmbKubun1 : cmbKubun2;
    (team == 1 ? gDisplayThreshold1 : gDisplayThreshold2) = static_cast<short>(std::max(0, combo->currentIndex()));
    if (mLoaded <= 0 || gControlSetByCode == 1)
        return;
    if (team == 1)
        ShowTeam1Markers();
    else
        ShowTeam2Markers();
    ShowLinkLines();
}

void frmSimpleTboard::cmbPitchType_Click()
{
    gPitchName = Trim(cmbPitchType->currentText());
    // The name goes into the scene header as well as the global, so the two stay equal even when
    // the board has not loaded and nothing is redrawn.
    gSceneHeader.dt043 = gPitchName;
    if (mLoaded == 1)
        RedrawPitch(Picture1->Canvas());
}

void frmSimpleTboard::btnLR_Click()
{
    // Each click flips the sign: 1 becomes -1, and any other value becomes 1. Both fields get the
    // same sign, so positions and facing turn together.
    const short sign = gPitchView.gMirrorUD == 1 ? -1 : 1;
    gPitchView.gMirrorUD = sign;
    gPitchView.gFacingSign = sign;
    RedrawPitch(Picture1->Canvas());
    // The order matters: the sign must be set before the screen positions are worked out, and the
    // markers are built last so that they use the new positions.
    CalcScreenPositions();
    BuildMarkers();
}

}  // namespace kv
