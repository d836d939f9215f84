/*
 * Builds a window with the controls that the shared board code works on, and the scenes and
 * program state that tests run it with. The constructor makes the controls and then connects them;
 * StandardLoad registers the board and lets the shared functions fill it. Most of the data passes
 * through globals: handlers store a control's new value in one and then call a shared function to
 * redraw. Presses on pieces are recorded in piecePresses instead of being acted on, so a test can
 * read which piece was hit.
 */
#include "support/TestBoard.h"
#include "support/ProgramState.h"

#include "platform/ui/Controls.h"

#include "board/BoardState.h"
#include "board/ScenePlay.h"
#include "content/BuiltinContent.h"
#include "store/BuiltinRegistry.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "board/ui/BoardWork.h"
#include "board/ui/PanelDrag.h"
#include "platform/Text.h"
#include "render/IconStore.h"
#include "render/MarkerState.h"
#include "scene/PitchView.h"
#include "render/RenderState.h"
#include "board/ui/Markers.h"
#include "render/ui/PictureBox.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "viewer/ui/frmAnimationPitch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextEdit>

namespace kv::test {

namespace {



// The filled background keeps the pitch or the controls beneath a panel from showing through it.
// The panel is left visible, so a caller that wants it closed at the start hides it itself.
QFrame* Panel(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* f = Named(new QFrame(parent), QLatin1String(name));
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    f->setAutoFillBackground(true);
    f->setGeometry(x, y, w, h);
    return f;
}

}  // namespace

// The handlers are connected after the controls are built. They need the controls to exist, and
// the values set while building then reach no handler, so no shared redraw runs on a half-made
// board.
TestBoard::TestBoard(const QString& formName, QWidget* parent)
    : QWidget(parent), BoardForm(this, formName)
{
    setObjectName(formName);
    resize(1030, 730);
    build();
    wireHandlers();
}

TestBoard::~TestBoard() = default;

void TestBoard::build()
{
    QWidget* form = this;
    // Pitch picture and view controls.
    Picture1 = Named(new PictureBox(form), QStringLiteral("Picture1"));
    // This size holds until StandardLoad gives the picture the one from gPitchView.
    Picture1->SetPictureSize(kVisiblePitchWidth, kVisiblePitchHeight);
    Picture1->move(0, 148);
    picPitch = Named(new PictureBox(form), QStringLiteral("picPitch"));
    picPitch->hide();
    Picture2 = Named(new PictureBox(form), QStringLiteral("Picture2"));
    Picture2->hide();
    Picture5 = Named(new PictureBox(form), QStringLiteral("Picture5"));
    Picture5->hide();
    HScroll1 = Named(new QScrollBar(Qt::Horizontal, form), QStringLiteral("HScroll1"));
    HScroll1->setGeometry(0, 708, kVisiblePitchWidth, 17);
    VScroll1 = Named(new QScrollBar(Qt::Vertical, form), QStringLiteral("VScroll1"));
    VScroll1->setGeometry(kVisiblePitchWidth, 148, 17, kVisiblePitchHeight);
    // Both bars hold a percentage of the hidden part of the picture, which panScroll turns into a
    // position. They start in the middle and hidden.
    for (QScrollBar* bar : {HScroll1, VScroll1}) {
        bar->setRange(1, 100);
        bar->setSingleStep(20);
        bar->setPageStep(20);
        bar->setValue(50);
        bar->hide();
    }
    hsPitchSize = Named(new QScrollBar(Qt::Horizontal, form), QStringLiteral("hsPitchSize"));
    hsPitchSize->setRange(1, 6);
    hsPitchSize->setValue(2);
    hsPitchSize->setGeometry(4, 4, 120, 17);
    optPitch.Load(0, Named(new QRadioButton(QStringLiteral("横"), form), Indexed("optPitch", 0)));
    optPitch.Load(1, Named(new QRadioButton(QStringLiteral("縦"), form), Indexed("optPitch", 1)));
    optPitch[0]->setGeometry(130, 2, 50, 20);
    optPitch[1]->setGeometry(180, 2, 50, 20);
    optPitch[0]->setChecked(true);
    chkChange = Named(new QCheckBox(QStringLiteral("ピッチ交替"), form), QStringLiteral("chkChange"));
    chkChange->setGeometry(240, 2, 100, 20);
    chkLR = Named(new QCheckBox(QStringLiteral("左右交換"), form), QStringLiteral("chkLR"));
    chkLR->setGeometry(340, 2, 100, 20);
    chkTeam1 = Named(new QCheckBox(QStringLiteral("チーム１"), form), QStringLiteral("chkTeam1"));
    chkTeam1->setGeometry(440, 2, 90, 20);
    chkTeam2 = Named(new QCheckBox(QStringLiteral("チーム２"), form), QStringLiteral("chkTeam2"));
    chkTeam2->setGeometry(530, 2, 90, 20);
    chkTeam1->setChecked(true);
    chkTeam2->setChecked(true);

    int x = 4;
    // Each call places a combo at x and moves x on by its width and a gap of 4: cmbDisp stands at
    // 4, cmbSize at 4 + 90 + 4 = 98 and cmbShibame at 98 + 60 + 4 = 162. The order of the calls is
    // therefore the order on the screen.
    auto combo = [&](QComboBox*& c, const char* name, int w) {
        c = Named(new QComboBox(form), QLatin1String(name));
        c->setGeometry(x, 26, w, 22);
        x += w + 4;
    };
    combo(cmbDisp, "cmbDisp", 90);
    combo(cmbSize, "cmbSize", 60);
    combo(cmbShibame, "cmbShibame", 60);
    combo(cmbKubun1, "cmbKubun1", 100);
    combo(cmbKubun2, "cmbKubun2", 100);
    combo(cmbPitchType, "cmbPitchType", 100);
    combo(cmbLine, "cmbLine", 60);
    combo(cmbZukei, "cmbZukei", 100);
    combo(cmbSpPos, "cmbSpPos", 70);

    fraCursor = Panel(form, "fraCursor", 405, 148, 200, 40);
    lblTate = Named(new QLabel(fraCursor), QStringLiteral("lblTate"));
    lblTate->setGeometry(4, 4, 90, 30);
    lblYoko = Named(new QLabel(fraCursor), QStringLiteral("lblYoko"));
    lblYoko->setGeometry(100, 4, 90, 30);
    fraHelp = Panel(form, "fraHelp", 506, 180, 300, 508);
    rtfSetumei = Named(new QTextEdit(fraHelp), QStringLiteral("rtfSetumei"));
    rtfSetumei->setGeometry(4, 4, 290, 459);
    fraHelp->hide();

    // Markers, children of the pitch picture.
    imgBall = Named(new PieceImage(Picture1), QStringLiteral("imgBall"));
    imgBall->resize(12, 12);
    imgPly1.Load(0, Named(new PieceImage(Picture1), Indexed("imgPly1", 0)));
    imgPly2.Load(0, Named(new PieceImage(Picture1), Indexed("imgPly2", 0)));
    // The loop runs over the addresses of the two arrays, so comparing the pointer tells which
    // team's name the new picture gets.
    for (auto* pics : {&picPly1, &picPly2}) {
        auto* p = new PictureBox(Picture1);
        p->setObjectName(pics == &picPly1 ? Indexed("picPly1", 0) : Indexed("picPly2", 0));
        p->SetPictureSize(17, 17);
        p->Canvas().SetBackColor(QColor(255, 255, 255));
        p->Canvas().FillStyle = PictureCanvas::FillSolid;
        p->Canvas().ForeColor = QColor(0, 0, 0);
        pics->Load(0, p);
    }
    lblPly1.Load(0, Named(new PieceLabel(Picture1), Indexed("lblPly1", 0)));
    lblPly2.Load(0, Named(new PieceLabel(Picture1), Indexed("lblPly2", 0)));
    // The widgets are of three classes, and a braced list in a range loop needs one element type,
    // hence the casts to QWidget.
    for (QWidget* w : {static_cast<QWidget*>(imgPly1[0]), static_cast<QWidget*>(imgPly2[0]),
                       static_cast<QWidget*>(picPly1[0]), static_cast<QWidget*>(picPly2[0]),
                       static_cast<QWidget*>(lblPly1[0]), static_cast<QWidget*>(lblPly2[0])})
        w->hide();
    lblPly1[0]->resize(17, 12);
    lblPly2[0]->resize(17, 12);
    lblPly1[0]->SetBorderStyle(1);  // flattened by the marker loading
    imgPly2[0]->SetBorderStyle(1);
    picPlayerAngle = Named(new PictureBox(Picture1), QStringLiteral("picPlayerAngle"));
    picPlayerAngle->SetPictureSize(90, 90);
    picPlayerAngle->hide();
    Image1 = Named(new PieceImage(picPlayerAngle), QStringLiteral("Image1"));
    lblCoach = Named(new QLabel(Picture1), QStringLiteral("lblCoach"));
    lblCoach->hide();

    // Overlays.
    LoadPitchOverlayControls();

    // Switches.
    chkShoot = Named(new QCheckBox(QStringLiteral("シュート"), form), QStringLiteral("chkShoot"));
    chkShoot->setGeometry(4, 52, 90, 20);
    for (int i = 0; i < 2; ++i) {
        // The three groups share one row: chkOffSide at 100 and 130, chkTriangle at 170 and 200,
        // and chkSpace from 240 to 390 in steps of 30.
        chkOffSide.Load(i, Named(new QCheckBox(form), Indexed("chkOffSide", i)));
        chkOffSide[i]->setGeometry(100 + 30 * i, 52, 26, 20);
        chkTriangle.Load(i, Named(new QCheckBox(form), Indexed("chkTriangle", i)));
        chkTriangle[i]->setGeometry(170 + 30 * i, 52, 26, 20);
    }
    for (int i = 0; i < 6; ++i) {
        chkSpace.Load(i, Named(new QCheckBox(form), Indexed("chkSpace", i)));
        chkSpace[i]->setGeometry(240 + 30 * i, 52, 26, 20);
    }

    // Piece panels.
    fraBall = Panel(form, "fraBall", -2000, 200, 110, 170);
    const char* ballCaptions[6] = {"白球", "赤球", "ドリブル", "パス", "浮き球", "グランダ"};
    for (int i = 0; i < 6; ++i) {
        // The captions are narrow strings with Japanese text, so they must be read as UTF-8; the
        // Latin-1 reading used for the plain control names would garble them.
        auto* o = Named(new QRadioButton(QString::fromUtf8(ballCaptions[i]), fraBall), Indexed("optBall", i));
        o->setGeometry(4, 4 + 22 * i, 100, 20);
        optBall.Load(i, o);
    }
    fraBall->hide();
    fraCurve = Panel(form, "fraCurve", 0, 0, 150, 80);
    chkCurve = Named(new QCheckBox(QStringLiteral("カーブ"), fraCurve), QStringLiteral("chkCurve"));
    chkCurve->setGeometry(4, 4, 140, 20);
    btnCurve.Load(0, Named(new QPushButton(QStringLiteral("終了"), fraCurve), Indexed("btnCurve", 0)));
    btnCurve.Load(1, Named(new QPushButton(QStringLiteral("カーブ軌道設定"), fraCurve), Indexed("btnCurve", 1)));
    btnCurve[0]->setGeometry(4, 28, 60, 22);
    btnCurve[1]->setGeometry(4, 52, 140, 22);
    fraCurve->hide();
    FraPosData = Panel(form, "FraPosData", 0, 0, 200, 120);
    lblTeam = Named(new QLabel(FraPosData), QStringLiteral("lblTeam"));
    lblPlayer = Named(new QLabel(FraPosData), QStringLiteral("lblPlayer"));
    txtXpos = Named(new QLineEdit(FraPosData), QStringLiteral("txtXpos"));
    txtYpos = Named(new QLineEdit(FraPosData), QStringLiteral("txtYpos"));
    txtAngle = Named(new QLineEdit(FraPosData), QStringLiteral("txtAngle"));
    for (int i = 0; i < 2; ++i) {
        optLR.Load(i, Named(new QRadioButton(QString::fromUtf8(i == 0 ? "左" : "右"), FraPosData), Indexed("optLR", i)));
        optUpDown.Load(i, Named(new QRadioButton(QString::fromUtf8(i == 0 ? "上" : "下"), FraPosData), Indexed("optUpDown", i)));
        btnData.Load(i, Named(new QPushButton(QString::fromUtf8(i == 0 ? "設定" : "中止"), FraPosData), Indexed("btnData", i)));
    }
    FraPosData->hide();

    // Point, time and key marks.
    Slider1 = Named(new QSlider(Qt::Horizontal, form), QStringLiteral("Slider1"));
    Slider1->setRange(0, 100);
    Slider1->setGeometry(4, 76, 500, 20);
    lblCurTime = Named(new QLabel(form), QStringLiteral("lblCurTime"));
    lblCurTime->setGeometry(510, 76, 60, 20);
    lblCurPos = Named(new QLabel(form), QStringLiteral("lblCurPos"));
    lblCurPos->setGeometry(575, 76, 40, 20);
    lblSceneLength = Named(new QLabel(form), QStringLiteral("lblSceneLength"));
    lblSceneLength->setGeometry(620, 76, 60, 20);
    // There are 101 marks, one for each value of Slider1 from 0 to 100, so the index of a mark is
    // a slider value. They stand 5 pixels apart: mark 0 at x 4, mark 100 at 504.
    for (int i = 0; i <= 100; ++i) {
        auto* mark = Named(new PieceLabel(form), Indexed("lblKeyFr1", i));
        mark->setGeometry(4 + 5 * i, 100, 4, 8);
        mark->SetBackColor(QColor(0, 255, 255));
        lblKeyFr1.Load(i, mark);
    }
    txtInfo = Named(new QLineEdit(form), QStringLiteral("txtInfo"));
    txtInfo->setGeometry(4, 112, 400, 22);
    txtTimeExp1 = Named(new QLineEdit(form), QStringLiteral("txtTimeExp1"));
    txtTimeExp1->setGeometry(410, 112, 200, 22);
    txtTimeExp2 = Named(new QLineEdit(form), QStringLiteral("txtTimeExp2"));
    txtTimeExp2->setGeometry(615, 112, 200, 22);
    txtTimeTime3 = Named(new QLineEdit(form), QStringLiteral("txtTimeTime3"));
    txtTimeTime3->setGeometry(820, 112, 60, 22);

    // Draggable tool panels.
    fraSpace = Panel(form, "fraSpace", 700, 200, 150, 100);
    fraArea = Panel(form, "fraArea", 720, 220, 150, 100);
    fraDisp = Panel(form, "fraDisp", 740, 240, 150, 100);
    fraDraw = Panel(form, "fraDraw", 760, 260, 150, 100);
    fraLink = Panel(form, "fraLink", 780, 280, 150, 100);
    fraInfo = Panel(form, "fraInfo", 800, 300, 150, 100);
    for (QFrame* f : {fraSpace, fraArea, fraDisp, fraDraw, fraLink, fraInfo})
        f->hide();
    // Mouse events of these eight panels pass through eventFilter, which drags them. A new panel
    // that should be draggable has to be added to this list; fraBall, fraCurve and FraPosData are
    // not in it.
    for (QFrame* f : {fraCursor, fraHelp, fraSpace, fraArea, fraDisp, fraDraw, fraLink, fraInfo})
        f->installEventFilter(this);
}

void TestBoard::wireHandlers()
{
    // Qt sends valueChanged and toggled for changes made by code as well as by the user. While
    // gControlSetByCode is 1 the handlers return at once, so code can set several controls without
    // a redraw for each.
    auto orientation = [] {
        if (gControlSetByCode == 1)
            return;
        ApplyPitchOrientation();
    };
    connect(hsPitchSize, &QScrollBar::valueChanged, this, orientation);
    // Choosing one radio button sends toggled twice, off for the old one and on for the new one.
    // Acting on the second alone gives one update for each switch.
    for (int i = 0; i < 2; ++i)
        connect(optPitch[i], &QRadioButton::toggled, this, [orientation](bool on) {
            if (on)
                orientation();
        });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { panScroll(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { panScroll(); });
    // A combo reports index -1 when it is emptied, as happens on refilling, and that must not be
    // stored as a style.
    connect(cmbDisp, &QComboBox::currentIndexChanged, this, [](int index) {
        if (gControlSetByCode == 1 || index < 0)
            return;
        gMarkerStyle = static_cast<short>(index);
        RebuildMarkers();
    });
    // Entry 0 leaves the size class to SetMarkerSizeClass, and the entries after it name a class
    // directly, one lower than their index: entry 3 gives class 2. CheckAngleEditing stands last
    // in the condition, so it is not called for changes made by code or for an emptied combo.
    connect(cmbSize, &QComboBox::currentIndexChanged, this, [](int index) {
        if (gControlSetByCode == 1 || index < 0 || !CheckAngleEditing())
            return;
        gMarkerSizeChoice = static_cast<short>(index);
        if (index == 0)
            SetMarkerSizeClass();
        else
            gMarkerSizeClass = static_cast<short>(index - 1);
        BuildMarkers();
    });
    // The index is stored as the threshold itself, so the order of the entries in the combo
    // carries meaning. Only team 1 is shown anew; cmbKubun2 does the same for team 2.
    connect(cmbKubun1, &QComboBox::currentIndexChanged, this, [](int index) {
        if (gControlSetByCode == 1 || index < 0)
            return;
        gDisplayThreshold1 = static_cast<short>(index);
        ShowTeam1Markers();
    });
    connect(cmbKubun2, &QComboBox::currentIndexChanged, this, [](int index) {
        if (gControlSetByCode == 1 || index < 0)
            return;
        gDisplayThreshold2 = static_cast<short>(index);
        ShowTeam2Markers();
    });
    connect(chkTeam1, &QCheckBox::toggled, this, [](bool on) {
        if (gControlSetByCode == 1)
            return;
        gShowTeam1 = on ? 1 : 0;
        ShowTeam1Markers();
    });
    connect(chkTeam2, &QCheckBox::toggled, this, [](bool on) {
        if (gControlSetByCode == 1)
            return;
        gShowTeam2 = on ? 1 : 0;
        ShowTeam2Markers();
    });
    // The ball is a single control made in build, so it is connected here once. The player markers
    // are connected in MarkerElementLoaded, one element at a time.
    connect(imgBall, &PieceImage::MouseDown, this, [this] { piecePresses.emplace_back(0, 0); });
}

// The position of each bar marks where the visible part of the pitch begins, and its value says
// how many percent of the overhang are scrolled away. With HScroll1 at x 0 and a picture 200
// pixels wider than the bar, value 50 puts the picture at -100 and value 100 at -200, where its
// right edge meets the end of the bar.
void TestBoard::panScroll()
{
    const int w = Picture1->width();
    const int h = Picture1->height();
    const int left = HScroll1->x() - static_cast<int>(RoundHalfEven(HScroll1->value() * double(w - HScroll1->width()) / 100.0));
    const int top = VScroll1->y() - static_cast<int>(RoundHalfEven(VScroll1->value() * double(h - VScroll1->height()) / 100.0));
    // A direction in which the picture fits keeps its place, so moving one bar does not shift the
    // picture along the other.
    Picture1->move(w > kVisiblePitchWidth ? left : Picture1->x(), h > kVisiblePitchHeight ? top : Picture1->y());
}

// The element must already be loaded in all three arrays of its team, since each is indexed here.
// All three controls get the same press handler, so a press is recorded alike whether it lands on
// the image, the drawn picture or the label. Calling this twice for the same controls would record
// each press twice, because connections to a lambda add up. Any team other than 1 is taken as team
// 2.
void TestBoard::MarkerElementLoaded(int team, int index)
{
    routedElements.emplace_back(team, index);
    auto press = [this, team, index] { piecePresses.emplace_back(team, index); };
    if (team == 1) {
        connect(imgPly1[index], &PieceImage::MouseDown, this, press);
        connect(picPly1[index], &PictureBox::MouseDown, this, press);
        connect(lblPly1[index], &PieceLabel::MouseDown, this, press);
    } else {
        connect(imgPly2[index], &PieceImage::MouseDown, this, press);
        connect(picPly2[index], &PictureBox::MouseDown, this, press);
        connect(lblPly2[index], &PieceLabel::MouseDown, this, press);
    }
}

// Returning true ends the handling of the event, so a press on a panel does not go on to the form
// behind it. Positions are in the panel's own pixels. The button is not looked at, so each of them
// starts a drag. Without mouse tracking Qt sends moves while a button is held, which keeps plain
// hovering from reaching FrameDragMove.
bool TestBoard::eventFilter(QObject* watched, QEvent* event)
{
    auto* panel = qobject_cast<QWidget*>(watched);
    if (panel) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const QPointF p = static_cast<QMouseEvent*>(event)->position();
            FrameDragStart(panel, float(p.x()), float(p.y()));
            return true;
        }
        case QEvent::MouseMove: {
            const QPointF p = static_cast<QMouseEvent*>(event)->position();
            FrameDragMove(panel, float(p.x()), float(p.y()));
            return true;
        }
        case QEvent::MouseButtonRelease:
            FrameDragEnd();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The order matters. Registration comes first, because the shared functions called after it take
// no board as an argument. The picture gets its size before its scale is read back into
// gPitchView, otherwise the scale would be that of the size set in build. The marker controls are
// loaded after the picture and the combos are ready.
void TestBoard::StandardLoad()
{
    RegisterBoard(this);
    gBoardScaleWidth = width();
    PreparePlayerImages();
    ResetSceneWorkState();
    Picture1->move(0, gPictureTop);
    Picture1->SetPictureSize(static_cast<int>(gPitchView.gBoxWidth), static_cast<int>(gPitchView.gBoxHeight));
    gPitchView.gBoxScaleWidth = static_cast<float>(Picture1->Canvas().ScaleWidth());
    gPitchView.gBoxScaleHeight = static_cast<float>(Picture1->Canvas().ScaleHeight());
    FillSceneCombos();
    gBallPieceState.holdPoint = -1;  // every piece free, as the piece controls start
    LoadMarkerControls();
    FinishSceneFormLoad();
}

void ResetBoardTestState()
{
    ResetProgramState();
    IconStoreMake();
}

// Writes straight into the global scene records and sets just the fields named here. Whatever
// other fields held before stays, so a test that needs a known state resets it first, as with
// ResetBoardTestState.
void MakeBoardTestScene()
{
    gSceneOpenMode = 1;
    gMenuArea = QStringLiteral("Senjutu");
    gTimePoints[0].dt002 = 1;
    gTimePoints[0].dt006 = 1;
    gSceneHeader.dt007 = 5.0;
    gSceneHeader.dt010 = 100;
    gSceneHeader.dt050 = QString(40, u'0');
    gBallFrames[0].dt003 = 0.0f;
    gBallFrames[0].dt004 = 0.0f;
    gBallFrames[0].dt022 = QStringLiteral("White");
    // The four tables run in parallel: entry i - 1 describes player i, since players are counted
    // from 1.
    static const char* const shortNames[11] = {"GK", "RB", "CB", "CB2", "LB", "DM", "CM", "AM", "RW", "CF", "LW"};
    static const char* const colours[11] = {"GK", "", "Team1", "", "Red", "", "", "Cyan", "", "", "White"};
    static const float xs[11] = {-48, -35, -38, -38, -35, -25, -20, -12, -8, -3, -8};
    static const float ys[11] = {0, 25, 9, -9, -25, 0, 15, -5, 28, 2, -28};
    for (int t = 1; t <= 2; ++t) {
        auto& header = t == 1 ? gTeam1Header : gTeam2Header;
        auto& motion = t == 1 ? gTeam1Motion : gTeam2Motion;
        for (int i = 1; i <= 17; ++i) {
            PlayerHeaderRec& h = header[i];
            h.dt002 = static_cast<short>(t);
            h.dt003 = static_cast<short>(i);
            // Unused places get class 0 and a position of (0, -40), and the loop goes on before
            // the tables are read, which have no entries beyond player 11.
            if (i > 11) {
                h.dt018 = 0;
                motion(i, 0).dt007 = 0.0f;
                motion(i, 0).dt008 = -40.0f;
                continue;
            }
            h.dt005 = static_cast<short>(i);
            h.dt006 = QStringLiteral("選手%1-%2").arg(t).arg(i);
            h.dt007 = QString::fromUtf8(shortNames[i - 1]);
            h.dt009 = QString::fromUtf8(colours[i - 1]);
            // Both teams read the same colour table, so the word for the own team is swapped for
            // team 2. This concerns player 3.
            if (t == 2 && h.dt009 == QLatin1String("Team1"))
                h.dt009 = QStringLiteral("Team2");
            // Spreads the classes over the players: 1, 2 and 3 get 2, 3 and 1, and so on, so each
            // threshold has players on both sides.
            h.dt018 = static_cast<short>(1 + (i % 3));
            PlayerMotionRec& m = motion(i, 0);
            // Team 2 is team 1 turned half round the centre: player 2 stands at (-35, 25) in team
            // 1 and at (35, -25) in team 2.
            m.dt007 = t == 1 ? xs[i - 1] : -xs[i - 1];
            m.dt008 = t == 1 ? ys[i - 1] : -ys[i - 1];
            // Steps of 30 give each player of a team a different value, and team 2 is half a turn
            // further: player 11 has 300 in team 1 and (180 + 300) % 360 = 120 in team 2.
            m.dt011 = static_cast<short>(t == 1 ? (i - 1) * 30 % 360 : (180 + (i - 1) * 30) % 360);
            m.dt023 = 1;
        }
    }
}

// The viewer takes no arguments, so the globals that tell it how it is opened are set before it is
// made. The caller owns the window, which closes when the pointer goes.
std::unique_ptr<frmAnimationPitch> OpenDirectViewer(short orientation)
{
    gPitchViewerCaller = QStringLiteral("frmMainMenu");
    gOperationLevel = 0;
    gSceneOpenMode = 2;
    gPitchView.gPitchOrientation = orientation;
    auto viewer = std::make_unique<frmAnimationPitch>();
    viewer->show();
    return viewer;
}

// The reset comes first, or it could undo the values set below it. The registry is emptied before
// the built-in content is registered, so starting a second world in the same process does not
// build on the first one's entries. The databases are opened last, with category, area and id in
// place.
void StartViewerWorld(const QString& installationId)
{
    ResetBoardTestState();
    ClearBuiltinRegistry();
    RegisterBuiltinContent();
    gGameCategory = 11;
    gMenuArea = QStringLiteral("Senjutu");
    gInstallationId = installationId;
    gIdSettingsLoaded = true;
    OpenDatabases();
}

void EndViewerWorld()
{
    CloseDatabases();
    ResetStoreState();
    // An empty function takes away a play clock that a test has set, so it does not run on into
    // the next test.
    SetPlayClockForTest({});
}

}  // namespace kv::test
