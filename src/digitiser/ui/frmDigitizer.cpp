#include "digitiser/ui/frmDigitizer.h"

#include "digitiser/ui/DigitizerLooks.h"
#include "platform/ui/Looks.h"
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "app/HelpText.h"
#include "app/NavState.h"
#include "app/ui/ClearPanelPlace.h"
#include "app/ui/HelpPanel.h"
#include "board/BoardState.h"
#include "board/Photo.h"
#include "board/PitchToolState.h"
#include "board/ui/PanelDrag.h"
#include "board/ui/PhotoControls.h"
#include "board/ui/PhotoMatchBoard.h"
#include "board/DigitizeRows.h"
#include "digitiser/DigitiserPoints.h"
#include "digitiser/DigitiserState.h"
#include "scene/DigitizeTable.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "digitiser/DigitiserWork.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"
#include "render/PhotoChild.h"
#include "render/PhotoHeader.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"
#include "render/PitchDraw.h"
#include "render/PitchFit.h"
#include "render/RenderState.h"
#include "render/ui/PictureBox.h"
#include "scene/PitchView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextDocument>
#include <QTextEdit>

namespace kv {

using namespace digitizer_looks;

frmDigitizer::frmDigitizer(QWidget* parent) : QWidget(parent), BoardForm(this, kName)
{
    setObjectName(kName);
    setAttribute(Qt::WA_DeleteOnClose, true);
    build();
    connectControls();
    Form_Load();
}

frmDigitizer::~frmDigitizer()
{
    UnregisterBoard(this);
}

// ---- Building ---------------------------------------------------------------------------------

void frmDigitizer::build()
{
    setWindowTitle(QStringLiteral("簡易デジタイザー"));
    setFixedSize(kFormWidth, kPictureTop + kPictureHeight + 4);

    // Top bar: pitch size and pitch kinds.
    Frame1 = Panel(this, QStringLiteral("Frame1"), {0, 0, 629, 33}, kDarkGrey);
    SetFore(Frame1, Qt::white);
    Label(Frame1, QStringLiteral("Label1"), QStringLiteral("横"), {4, 7, 16, 20});
    txtWidth = Placed(new QLineEdit(QStringLiteral("105"), Frame1), QStringLiteral("txtWidth"), {20, 5, 36, 23});
    Label(Frame1, QStringLiteral("Label3"), QStringLiteral("縦"), {60, 7, 16, 20});
    txtHeight = Placed(new QLineEdit(QStringLiteral("68"), Frame1), QStringLiteral("txtHeight"), {76, 5, 36, 23});
    for (QLineEdit* e : {txtWidth, txtHeight}) {
        SetFore(e, Qt::black);
        SetBack(e, Qt::white);
    }
    btnSize = Button(Frame1, QStringLiteral("btnSize"), QStringLiteral("変更"), {116, 4, 42, 25});
    Command4 = Button(Frame1, QStringLiteral("Command4"), QStringLiteral("色変更"), {162, 4, 52, 25});
    const int kindX[4] = {218, 326, 434, 520};
    const int kindW[4] = {106, 106, 84, 46};
    for (int i = 0; i < 4; ++i) {
        auto* b = Button(Frame1, Indexed("btnPitch", i), DigitiserPitchKindAt(i).caption, {kindX[i], 4, kindW[i], 25});
        btnPitch.Load(i, b);
    }
    for (QPushButton* b : {btnSize, Command4, btnPitch[0], btnPitch[1], btnPitch[2], btnPitch[3]}) {
        SetButtonBack(b, ButtonFaceColor());
        SetFore(b, Qt::black);
    }
    SetButtonBack(btnPitch[0], kChosenKind);
    cmbMasu = Combo(Frame1, QStringLiteral("cmbMasu"), {568, 4, 56, 25});
    // A light face with a dark arrow, not the dark bar's face.
    StandardFace(cmbMasu);
    // Below the bar's visible height, out of sight: controls without a
    // handler that are only enabled and disabled.
    auto* label24 = Label(Frame1, QStringLiteral("Label24"), QStringLiteral("画面表示　小"), {4, 40, 80, 20});
    hsPitchSize = Placed(new QScrollBar(Qt::Horizontal, Frame1), QStringLiteral("hsPitchSize"), {90, 40, 100, 16});
    hsPitchSize->setRange(1, 6);
    hsPitchSize->setValue(2);
    auto* label4 = Label(Frame1, QStringLiteral("Label4"), QStringLiteral("大"), {194, 40, 16, 20});
    auto* frame2 = Panel(Frame1, QStringLiteral("Frame2"), {220, 40, 160, 26}, kDarkGrey);
    optPitchDisp.Load(0, Option(frame2, Indexed("optPitchDisp", 0), QStringLiteral("横表示"), {2, 2, 70, 20}));
    optPitchDisp.Load(1, Option(frame2, Indexed("optPitchDisp", 1), QStringLiteral("縦表示"), {76, 2, 70, 20}));
    optPitchDisp[0]->setChecked(true);
    for (QWidget* hidden : std::initializer_list<QWidget*>{label24, hsPitchSize, label4, frame2})
        hidden->hide();

    // Top-right bar: work kind, help and end.
    Frame4 = Panel(this, QStringLiteral("Frame4"), {628, 0, kFormWidth - 628, 33}, Qt::black);
    SetFore(Frame4, Qt::black);
    optGazo.Load(0, Option(Frame4, Indexed("optGazo", 0), QStringLiteral("デジタイズ作業"), {4, 5, 118, 23}));
    optGazo.Load(1, Option(Frame4, Indexed("optGazo", 1), QStringLiteral("２画像比較"), {126, 5, 96, 23}));
    SetBack(optGazo[0], QColor(0, 255, 255));
    SetBack(optGazo[1], QColor(255, 255, 0));
    optGazo[0]->setChecked(true);
    btnHelp.Load(0, Button(Frame4, Indexed("btnHelp", 0), QStringLiteral("ヘルプ"), {228, 4, 70, 25}));
    btnEnd = Button(Frame4, QStringLiteral("btnEnd"), QStringLiteral("終了"), {302, 4, 80, 25});
    btnEnd->setToolTip(QStringLiteral("終了します。"));
    for (QPushButton* b : {btnHelp[0], btnEnd}) {
        SetBack(b, ButtonFaceColor());
        SetFore(b, Qt::black);
    }

    // Photo panel. Its top strip holds what serves at every step: the photo
    // button, the photo's path, the restart buttons and the working row.
    // Below the strip lie the instructions, the prompt and the progress grid
    // of the eight clicks; the placement panel takes their place once the
    // clicks are done (showPlacementPanel).
    auto* gazo = Panel(this, QStringLiteral("fraGazo"), {0, 32, 669, 117}, ButtonFaceColor());
    fraGazo = gazo;
    Label(gazo, QStringLiteral("lblGazoCaption"), QStringLiteral("画像"), {6, 8, 30, 18});
    btnGazoButton = Button(gazo, QStringLiteral("btnGazo"), QStringLiteral("画像ファイル"), {38, 5, 92, 24});
    btnGazo.Load(0, btnGazoButton);
    lblFile = Placed(new QLineEdit(gazo), QStringLiteral("lblFile"), {134, 6, 210, 22});
    lblFile->setReadOnly(true);
    Command2 = Button(gazo, QStringLiteral("Command2"), QStringLiteral("やり直し"), {348, 5, 72, 24});
    Command3 = Button(gazo, QStringLiteral("Command3"), QStringLiteral("中止"), {424, 5, 58, 24});
    Label(gazo, QStringLiteral("Label26"), QStringLiteral("作業中の画像"), {488, 8, 90, 18});
    lblGazoNo = Label(gazo, QStringLiteral("lblGazoNo"), QStringLiteral("ファイル"), {580, 7, 82, 20});
    lblGazoNo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    txtTaiouText = Placed(new QTextEdit(gazo), QStringLiteral("txtTaiou"), {6, 38, 300, 74});
    txtTaiouText->setReadOnly(true);
    txtTaiouText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblSagyo = Label(gazo, QStringLiteral("lblSagyo"), QString(), {312, 38, 202, 74});
    lblSagyo->setWordWrap(true);
    lblSagyo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const char* circled[4] = {"①", "②", "③", "④"};
    for (int i = 0; i < 4; ++i) {
        auto* h = Label(gazo, Indexed("Label31", i), QString::fromUtf8(circled[i]), {560 + 26 * i, 38, 24, 16});
        h->setAlignment(Qt::AlignCenter);
        Label31.Load(i, h);
    }
    lblGazo.Load(0, Label(gazo, Indexed("lblGazo", 0), QStringLiteral("画像"), {518, 56, 40, 18}));
    lblPitch.Load(0, Label(gazo, Indexed("lblPitch", 0), QStringLiteral("ピッチ"), {518, 76, 40, 18}));
    for (int k = 1; k <= 4; ++k) {
        lblGazo.Load(k, Cell(gazo, Indexed("lblGazo", k), {560 + 26 * (k - 1), 56, 24, 18}));
        lblPitch.Load(k, Cell(gazo, Indexed("lblPitch", k), {560 + 26 * (k - 1), 76, 24, 18}));
    }
    auto* label2 = Label(gazo, QStringLiteral("Label2"), QStringLiteral("位置"), {680, 20, 30, 20});
    label2->hide();
    for (int i = 0; i < 4; ++i) {
        auto* b = Button(gazo, Indexed("btnGazoMove", i), QString(), {680, 44 + 16 * i, 20, 14});
        b->setEnabled(false);
        b->hide();
        btnGazoMove.Load(i, b);
    }

    // Picture-list panel.
    auto* list = Panel(this, QStringLiteral("Frame3"), {668, 32, kFormWidth - 668, 117}, ButtonFaceColor());
    Frame3 = list;
    Label(list, QStringLiteral("Label21"), QStringLiteral("画像データの無い場所"), {6, 4, 120, 18});
    cmbGazo.Load(0, Combo(list, Indexed("cmbGazo", 0), {6, 22, 60, 24}));
    btnSave.Load(0, Button(list, Indexed("btnSave", 0), QStringLiteral("登録"), {70, 22, 50, 24}));
    Label(list, QStringLiteral("Label25"), QStringLiteral("画像データの有る場所"), {6, 50, 120, 18});
    cmbGazo.Load(1, Combo(list, Indexed("cmbGazo", 1), {6, 68, 60, 24}));
    btnSave.Load(1, Button(list, Indexed("btnSave", 1), QStringLiteral("登録"), {70, 68, 46, 24}));
    btnSave.Load(2, Button(list, Indexed("btnSave", 2), QStringLiteral("読込み"), {118, 68, 54, 24}));
    btnSave.Load(3, Button(list, Indexed("btnSave", 3), QStringLiteral("削除"), {70, 92, 46, 22}));
    lblDigitizeFile = Label(list, QStringLiteral("lblDigitizeFile"), QStringLiteral("デジタイズ・データファイル"), {176, 4, 166, 18});
    const char* fileCaptions[3] = {"読込み", "書出し", "削除"};
    for (int i = 0; i < 3; ++i)
        btnSettingFile.Load(i, Button(list, Indexed("btnSettingFile", i), QString::fromUtf8(fileCaptions[i]),
                                      {176 + 56 * i, 22, 54, 24}));
    Command1 = Button(list, QStringLiteral("Command1"), QStringLiteral("画像の確認用画面を表示"), {176, 50, 166, 24});
    Command1->hide();
    lblImgSize = Label(list, QStringLiteral("lblImgSize"), QStringLiteral("小　　 画像表示の大きさ　　　大"), {176, 76, 166, 18});
    QFont small = lblImgSize->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    lblImgSize->setFont(small);
    lblImgSize->hide();
    hsPicSize = Placed(new QScrollBar(Qt::Horizontal, list), QStringLiteral("hsPicSize"), {176, 96, 166, 16});
    hsPicSize->setRange(2, 40);
    hsPicSize->setValue(10);
    hsPicSize->hide();

    // Pitch picture with its position panel, markers, lines and handles.
    Picture1 = Placed(new PictureBox(this), QStringLiteral("Picture1"), {0, kPictureTop, kPictureWidth, kPictureHeight});
    Picture1->SetPictureSize(kPictureWidth, kPictureHeight);
    fraCursor = Panel(Picture1, QStringLiteral("fraCursor"), {880, 4, 110, 46}, ButtonFaceColor());
    fraCursor->setToolTip(QStringLiteral("ドラッグすると動きます。"));
    lblTate = Label(fraCursor, QStringLiteral("lblTate"), QString(), {6, 24, 98, 18});
    lblYoko = Label(fraCursor, QStringLiteral("lblYoko"), QString(), {6, 4, 98, 18});
    for (QLabel* l : {lblTate, lblYoko}) {
        l->setToolTip(QStringLiteral("マウスの位置"));
        SetFore(l, Qt::black);
    }
    for (int k = 0; k < 4; ++k) {
        auto* line = Named(new LineControl(Picture1), Indexed("linKyori", k));
        line->BorderWidth = 2;
        line->Refresh();
        linKyori.Load(k, line);
        auto* l = Named(new LineControl(Picture1), Indexed("linImg", k));
        l->BorderColor = QColor(255, 192, 128);
        l->BorderWidth = 2;
        l->Refresh();
        l->hide();
        linImg.Load(k, l);
    }
    linZukei = Named(new LineControl(Picture1), QStringLiteral("linZukei"));
    linZukei->hide();
    for (int k = 0; k < 4; ++k) {
        auto* p1 = Named(new PieceLabel(Picture1), Indexed("lblPnt1", k));
        p1->SetBackColor(kPoint1Colors[k]);
        lblPnt1.Load(k, p1);
        auto* p2 = Named(new PieceLabel(Picture1), Indexed("lblPnt2", k));
        p2->SetBackColor(kPoint2Colors[k]);
        lblPnt2.Load(k, p2);
        linKyori[k]->BorderColor = kLineColors[k];
        linKyori[k]->Refresh();
    }
    for (int k = 0; k < 4; ++k) {
        auto* h1 = Named(new PieceLabel(Picture1), Indexed("lblLine1", k));
        h1->SetBackColor(QColor(255, 255, 255));
        auto* h2 = Named(new PieceLabel(Picture1), Indexed("lblLine2", k));
        h2->SetBackColor(QColor(128, 255, 128));
        for (PieceLabel* h : {h1, h2}) {
            h->SetBorderStyle(1);
            h->resize(kHandleSize, kHandleSize);
            h->hide();
        }
        lblLine1.Load(k, h1);
        lblLine2.Load(k, h2);
    }

    // Hidden holders of the photos.
    Picture2 = Named(new PictureBox(this), QStringLiteral("Picture2"));
    Picture2->SetPictureSize(1, 1);
    Picture2->hide();
    Picture6 = Named(new PictureBox(this), QStringLiteral("Picture6"));
    Picture7 = Named(new PictureBox(this), QStringLiteral("Picture7"));
    for (PictureBox* p : {Picture6, Picture7}) {
        p->SetPictureSize(1, 1);
        p->hide();
    }

    // Placement panel.
    fraData = Panel(this, QStringLiteral("fraData"), {0, 0, kPlacementPanelWidth, 80}, kTeal);
    SetFore(fraData, Qt::white);
    // Placement options with the drawings over the photo under the
    // "ピッチ" and "画像" columns, then the rows of the four pairs on show.
    optPitchGazo.Load(2, Option(fraData, Indexed("optPitchGazo", 2), QStringLiteral("４点で対応"), {4, 4, 88, 20}));
    optPitchGazo.Load(3, Option(fraData, Indexed("optPitchGazo", 3), QStringLiteral("マーク対応"), {4, 28, 88, 20}));
    optPitchGazo.Load(1, Option(fraData, Indexed("optPitchGazo", 1), QStringLiteral("ピッチ"), {96, 4, 62, 20}));
    optPitchGazo.Load(0, Option(fraData, Indexed("optPitchGazo", 0), QStringLiteral("画像"), {160, 4, 58, 20}));
    for (int i = 0; i <= 2; ++i)
        optPitchGazo[i]->setEnabled(false);
    chkPitchDisp.Load(1, Check(fraData, Indexed("chkPitchDisp", 1), QStringLiteral("ピッチ"), {96, 28, 62, 20}));
    chkPitchDisp.Load(0, Check(fraData, Indexed("chkPitchDisp", 0), QStringLiteral("ピッチ"), {160, 28, 60, 20}));
    chkShibame.Load(1, Check(fraData, Indexed("chkShibame", 1), QStringLiteral("芝目"), {96, 52, 62, 20}));
    chkShibame.Load(0, Check(fraData, Indexed("chkShibame", 0), QStringLiteral("芝目"), {160, 52, 58, 20}));
    lblShibahaba = Label(fraData, QStringLiteral("lblShibahaba"), QStringLiteral("芝目幅"), {222, 6, 60, 18});
    cmbShibame = Combo(fraData, QStringLiteral("cmbShibame"), {222, 26, 60, 24});
    SetFore(cmbShibame, Qt::black);
    updNo = Placed(new QSpinBox(fraData), QStringLiteral("updNo_0"), {4, 52, 44, 24});
    SetFore(updNo, Qt::black);
    updNo->setRange(0, 3);
    QFont rowFont = fraData->font();
    rowFont.setPointSizeF(rowFont.pointSizeF() * 0.85);
    for (int k = 0; k < 4; ++k) {
        const int y = 3 + 19 * k;
        lblNo.Load(k, Label(fraData, Indexed("lblNo", k), QString::number(k + 1), {288, y, 12, 18}));
        auto* p1 = Label(fraData, Indexed("lblPos1", k), QString(), {302, y, 100, 18});
        auto* p2 = Label(fraData, Indexed("lblPos2", k), QString(), {404, y, 100, 18});
        for (QLabel* p : {p1, p2}) {
            p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            p->setFont(rowFont);
            SetFore(p, Qt::black);
        }
        SetBack(p1, kPoint1Colors[k]);
        SetBack(p2, kPos2Colors[k]);
        lblPos1.Load(k, p1);
        lblPos2.Load(k, p2);
        chkKyori.Load(k, Check(fraData, Indexed("chkKyori", k), QStringLiteral("距離 角度"), {506, y, 80, 18}));
        lblKyori.Load(k, Label(fraData, Indexed("lblKyori", k), QString(), {588, y, 34, 18}));
        lblAngle.Load(k, Label(fraData, Indexed("lblAngle", k), QString(), {624, y, 42, 18}));
        for (QLabel* l : {lblKyori[k], lblAngle[k]}) {
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setFont(rowFont);
        }
    }
    // The indicators of the options and check boxes are drawn light with a
    // dark mark, so that an unticked box stands out on the teal panel; their
    // captions stay white.
    for (QAbstractButton* b : fraData->findChildren<QAbstractButton*>()) {
        QPalette p = b->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        b->setPalette(p);
    }
    fraData->hide();

    // Check view of the photo.
    Frame5 = Panel(this, QStringLiteral("Frame5"), {0, kCheckViewTop, kCheckFrameWidth, kCheckFrameHeight}, QColor(128, 128, 128));
    Picture5 = Placed(new PictureBox(Frame5), QStringLiteral("Picture5"), {0, 0, kCheckPictureWidth, kCheckPictureHeight});
    Picture5->SetPictureSize(kCheckPictureWidth, kCheckPictureHeight);
    Picture5->Canvas().SetBackColor(QColor(224, 224, 224));
    Picture5->Canvas().Cls();
    HScroll1Check = Placed(new QScrollBar(Qt::Horizontal, Frame5), QStringLiteral("HScroll1"),
                           {0, kCheckFrameHeight - kScrollBarSize, kCheckFrameWidth - kScrollBarSize, kScrollBarSize});
    HScroll1Check->setRange(0, 99);
    HScroll1Check->setValue(50);
    HScroll1Check->setPageStep(20);
    VScroll1Check = Placed(new QScrollBar(Qt::Vertical, Frame5), QStringLiteral("VScroll1"),
                           {kCheckFrameWidth - kScrollBarSize, 0, kScrollBarSize, kCheckFrameHeight - kScrollBarSize});
    VScroll1Check->setRange(1, 100);
    VScroll1Check->setValue(50);
    VScroll1Check->setPageStep(20);
    HScroll1Check->hide();
    VScroll1Check->hide();
    Frame5->hide();

    // Comparison panel, hidden.
    fraDataComp = Panel(this, QStringLiteral("fraDataComp"), {0, 32, kFormWidth, 680}, ButtonFaceColor());
    SetFore(fraDataComp, Qt::black);
    auto* top = Panel(fraDataComp, QStringLiteral("Frame8"), {4, 2, kFormWidth - 8, 76}, ButtonFaceColor());
    Frame8 = top;
    for (int side = 0; side < 2; ++side) {
        const int x = 4 + 502 * side;
        Label(top, QString::fromLatin1(side == 0 ? "Label20" : "Label29"),
              side == 0 ? QStringLiteral("左の画像の選択") : QStringLiteral("右の画像の選択"), {x, 6, 96, 20});
        Label(top, QStringLiteral("lblKioku_%1").arg(side), QStringLiteral("記憶場所"), {x + 98, 6, 56, 20});
        cmbGazo.Load(2 + side, Combo(top, Indexed("cmbGazo", 2 + side), {x + 156, 4, 60, 24}));
        auto* file = Placed(new QLineEdit(top), Indexed("txtImgFl", side), {x + 220, 4, 276, 24});
        file->setAlignment(Qt::AlignRight);
        file->setReadOnly(true);
        txtImgFl.Load(side, file);
    }
    optPitchGazo34.Load(0, Option(top, Indexed("optPitchGazo34", 0), QStringLiteral("画像表示"), {4, 32, 90, 22}));
    optPitchGazo34.Load(1, Option(top, Indexed("optPitchGazo34", 1), QStringLiteral("ピッチ表示"), {98, 32, 100, 22}));
    Label(top, QStringLiteral("Label27"), QStringLiteral("測定点マーカーの大きさ"), {206, 34, 150, 20});
    cmbMark = Combo(top, QStringLiteral("cmbMark"), {358, 32, 70, 24});
    Label(top, QStringLiteral("Label28"), QStringLiteral("NO"), {440, 34, 24, 20});
    updNo1 = Placed(new QSpinBox(top), QStringLiteral("updNo_1"), {466, 32, 50, 24});
    updNo1->setRange(0, 3);
    txtByo = Placed(new QLineEdit(QStringLiteral("1.00"), top), QStringLiteral("txtByo"), {530, 32, 50, 24});
    Label(top, QStringLiteral("Label14"), QStringLiteral("秒の時間差で"), {584, 34, 90, 20});
    btnSpeed = Button(top, QStringLiteral("btnSpeed"), QStringLiteral("速度計算"), {676, 31, 84, 26});
    Label(top, QStringLiteral("Label6"), QStringLiteral("左右の画像の時間差を入力し、速度を計算します"), {530, 58, 400, 16});
    Picture3 = Placed(new PictureBox(fraDataComp), QStringLiteral("Picture3"), {2, 82, 7575 / gTwipsPerPixel, 4200 / gTwipsPerPixel});
    Picture4 = Placed(new PictureBox(fraDataComp), QStringLiteral("Picture4"), {509, 82, 7575 / gTwipsPerPixel, 4200 / gTwipsPerPixel});
    Picture3->SetPictureSize(7575 / gTwipsPerPixel, 4200 / gTwipsPerPixel);
    Picture4->SetPictureSize(7575 / gTwipsPerPixel, 4200 / gTwipsPerPixel);
    auto* table = Panel(fraDataComp, QStringLiteral("Frame6"), {4, 368, kFormWidth - 8, 306}, ButtonFaceColor());
    Frame6 = table;
    Label(table, QStringLiteral("lblTableCaption"), QStringLiteral("２画像の比較計算結果"), {8, 2, 200, 18});
    const char* heads[6] = {"左の画像のデータ", "右の画像のデータ", "距離(m)", "角度", "Km/H", "１００ｍ走"};
    const int colX[6] = {48, 228, 408, 498, 588, 678};
    const int colW[6] = {176, 176, 86, 86, 86, 96};
    for (int c = 0; c < 6; ++c)
        Label(table, QStringLiteral("lblHead_%1").arg(c), QString::fromUtf8(heads[c]), {colX[c], 22, colW[c], 18})
            ->setAlignment(Qt::AlignCenter);
    for (int row = 0; row < 8; ++row) {
        const int y = 44 + 32 * row;
        const QColor colour = kRowColors[row];
        auto* number = Label(table, Indexed(row < 4 ? "lblNo2" : "lblNo3", row % 4), QString::number(row % 4 + 1), {8, y, 34, 26});
        number->setAlignment(Qt::AlignCenter);
        SetBack(number, colour);
        (row < 4 ? lblNo2 : lblNo3).Load(row % 4, number);
        ControlArray<QLabel>* columns[6] = {&lblPos3, &lblPos4, &lblKyori2, &lblAngle2, &lblSpeed1, &lblSpeed2};
        const char* names[6] = {"lblPos3", "lblPos4", "lblKyori2", "lblAngle2", "lblSpeed1", "lblSpeed2"};
        for (int c = 0; c < 6; ++c) {
            auto* cell = Label(table, Indexed(names[c], row), QString(), {colX[c], y, colW[c], 26});
            cell->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            cell->setAlignment(c < 2 ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter));
            SetBack(cell, c < 2 ? colour : QColor(255, 255, 255));
            columns[c]->Load(row, cell);
        }
    }
    fraDataComp->hide();

    // Help panel.
    auto* help = Panel(this, QStringLiteral("fraHelp"), {0, 0, 525, 421}, QColor(192, 192, 0));
    Label(help, QStringLiteral("lblHelpCaption"), QStringLiteral("ヘルプ"), {12, 4, 60, 18});
    fraHelp = help;
    SetFore(help, Qt::black);
    Label(help, QStringLiteral("Label22"), QStringLiteral("項目選択"), {12, 26, 70, 24});
    cmbHelp = Combo(help, QStringLiteral("cmbHelp"), {84, 24, 300, 28});
    lblSinshuku.Load(0, Label(help, Indexed("lblSinshuku", 0), QStringLiteral("伸"), {392, 28, 20, 20}));
    lblSinshuku.Load(1, Label(help, Indexed("lblSinshuku", 1), QStringLiteral("縮"), {414, 28, 20, 20}));
    btnHelp.Load(1, Button(help, Indexed("btnHelp", 1), QStringLiteral("消す"), {440, 24, 74, 28}));
    rtfSetumei = Placed(new QTextEdit(help), QStringLiteral("rtfSetumei"), {12, 60, 501, 349});
    rtfSetumei->setAcceptRichText(false);
    rtfSetumei->setReadOnly(true);
    SetBack(rtfSetumei, Qt::white);
    help->hide();
}

void frmDigitizer::connectControls()
{
    connect(btnEnd, &QPushButton::clicked, this, [this] { btnEnd_Click(); });
    for (int i = 0; i < 4; ++i)
        connect(btnPitch[i], &QPushButton::clicked, this, [this, i] { handled([&] { btnPitch_Click(i); }); });
    connect(btnSize, &QPushButton::clicked, this, [this] { handled([&] { btnSize_Click(); }); });
    for (QLineEdit* box : {txtWidth, txtHeight})
        connect(box, &QLineEdit::textChanged, this, [this] { refreshChosenKind(); });
    connect(txtTaiouText, &QTextEdit::textChanged, this, [this] { refreshChosenKind(); });
    connect(cmbMasu, &QComboBox::activated, this, [this](int) { handled([&] { cmbMasu_Click(); }); });
    connect(btnGazoButton, &QPushButton::clicked, this, [this] { handled([&] { btnGazo_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { handled([&] { Command1_Click(); }); });
    connect(hsPicSize, &QScrollBar::valueChanged, this, [this](int) { handled([&] { GazoCheckDraw(); }); });
    connect(HScroll1Check, &QScrollBar::valueChanged, this, [this](int) { handled([&] { HScroll1_Change(); }); });
    connect(VScroll1Check, &QScrollBar::valueChanged, this, [this](int) { handled([&] { VScroll1_Change(); }); });
    for (int i = 0; i <= 1; ++i) {
        connect(chkPitchDisp[i], &QCheckBox::toggled, this, [this, i](bool) { handled([&] { chkPitchDisp_Click(i); }); });
        connect(chkShibame[i], &QCheckBox::toggled, this, [this, i](bool) { handled([&] { chkShibame_Click(i); }); });
    }
    connect(cmbShibame, &QComboBox::activated, this, [this](int) { handled([&] { cmbShibame_Click(); }); });
    for (int i = 0; i <= 3; ++i) {
        connect(optPitchGazo[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                handled([&] { optPitchGazo_Click(i); });
        });
    }
    connect(Picture1, &PictureBox::MouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) { handled([&] { Picture1_MouseDown(x, y); }); });
    connect(Picture1, &PictureBox::MouseMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) { handled([&] { Picture1_MouseMove(x, y); }); });
    for (short side : {short(1), short(2)}) {
        for (short i = 0; i <= 3; ++i) {
            PieceLabel* h = side == 1 ? lblLine1[i] : lblLine2[i];
            connect(h, &PieceLabel::MouseDown, this, [side, i](Qt::MouseButton button, Qt::KeyboardModifiers, float x, float y) {
                BoardEvent([&] { HandleMouseDown(side, i, button, x, y); });
            });
            connect(h, &PieceLabel::MouseMove, this, [side, i](Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) {
                BoardEvent([&] { HandleMouseMove(side, i, x, y); });
            });
            connect(h, &PieceLabel::MouseUp, this, [side, i](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) {
                BoardEvent([&] { HandleMouseUp(side, i, x, y); });
            });
        }
    }
    for (int k = 0; k <= 3; ++k) {
        for (int which = 1; which <= 2; ++which) {
            PieceLabel* m = which == 1 ? lblPnt1[k] : lblPnt2[k];
            connect(m, &PieceLabel::MouseDown, this, [this, which, k](Qt::MouseButton, Qt::KeyboardModifiers, float, float) {
                handled([&] {
                    gHandleDrag = 10;
                    (which == 1 ? gPoint1DragIndex : gPoint2DragIndex) = static_cast<short>(k);
                    if (!(which == 1 ? lblPos2 : lblPos1)[k]->text().isEmpty())
                        chkKyori[k]->show();
                });
            });
            connect(m, &PieceLabel::MouseMove, this, [this, which, m](Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) {
                handled([&] {
                    // Over a marker at rest the read-out follows the pointer
                    // as it does over the rest of the picture.
                    if (gHandleDrag == 10)
                        pointDrag(which, x, y);
                    else
                        Picture1_MouseMove(float(m->x()) + x, float(m->y()) + y);
                });
            });
            connect(m, &PieceLabel::MouseUp, this, [this, which](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) {
                handled([&] {
                    pointDrag(which, x, y);
                    gHandleDrag = 0;
                });
            });
        }
        connect(chkKyori[k], &QCheckBox::toggled, this, [this, k](bool) { handled([&] { chkKyori_Click(k); }); });
    }
    for (int i = 0; i <= 3; ++i) {
        connect(btnSave[i], &QPushButton::clicked, this, [this, i] { handled([&] { btnSave_Click(i); }); });
        connect(cmbGazo[i], &QComboBox::activated, this, [this, i](int) { handled([&] { cmbGazo_Click(i); }); });
    }
    for (int i = 0; i <= 2; ++i)
        connect(btnSettingFile[i], &QPushButton::clicked, this, [this, i] { handled([&] { btnSettingFile_Click(i); }); });
    for (int i = 0; i <= 1; ++i) {
        connect(optGazo[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                handled([&] { optGazo_Click(i); });
        });
        connect(optPitchGazo34[i], &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                handled([&] { Pic34Refresh(); });
        });
    }
    connect(updNo, &QSpinBox::valueChanged, this, [this](int) { handled([&] { updNo_Change(0); }); });
    connect(updNo1, &QSpinBox::valueChanged, this, [this](int) { handled([&] { updNo_Change(1); }); });
    connect(btnSpeed, &QPushButton::clicked, this, [this] { handled([&] { KyoriSpeedCalc(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { handled([&] { Command2_Click(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { handled([&] { Command3_Click(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { handled([&] { Command4_Click(); }); });
    for (int i = 0; i <= 1; ++i)
        connect(btnHelp[i], &QPushButton::clicked, this, [this, i] { btnHelp_Click(i); });
    connect(cmbHelp, &QComboBox::activated, this, [this](int) { cmbHelp_Click(); });
    for (int i = 0; i <= 1; ++i)
        lblSinshuku[i]->installEventFilter(this);
    fraCursor->installEventFilter(this);
    fraHelp->installEventFilter(this);
}

// ---- Life -----------------------------------------------------------------------------------------

void frmDigitizer::Form_Load()
{
    Guarded(kUnit, [this] {
        ErrEnter(QStringLiteral("0010-"));
        // The menu's game category and pitch, given back on closing.
        m_navAtOpen = {gGameCategory, gPitchLength, gPitchWidth, gPitchRatio, gPitchName};
        gActiveFormName = kName;
        mLoaded = 0;
        forms::PlaceTopLeft(this);
        RegisterBoard(this);

        // Each opening starts afresh: no photo, no correspondence, nothing
        // drawn over a photo.
        gPicLoaded = 0;
        gPicPath.clear();
        gPhotoPlacing = 0;
        gPhotoMode = 0;
        gPlainPitchShown = 0;
        gPhotoPitchShown = 0;
        gPhotoPitchActive = 0;
        gMarkEditOn = 0;
        gCheckRedrawOff = 0;
        gTurfLines[0] = gTurfLines[1] = 0;
        gCalibClicksLeft = 0;
        gCalibClickSide = 0;
        gCalibPairIndex = 0;
        SyncMarkMatching();
        mPlacementMode = 1;
        setReadout(QString(), QString());
        gLineWidths.gPitchLineWidth = 1;
        gLineWidths.gOverlayLineWidth = 1;
        gLineWidths.gThinLineWidth = 1;
        gPitchView.gPitchOrientation = 0;

        gGameCategory = 11;
        gPitchKind = 11;
        gPitchLength = 105.0f;
        gPitchWidth = 68.0f;
        gPitchRatio = 105.0f / 68.0f;

        gPitchView.gBoxWidth = float(kPictureWidth);
        gPitchView.gBoxHeight = float(kPictureHeight);
        gPitchView.gBoxScaleWidth = float(Picture1->Canvas().ScaleWidth());
        gPitchView.gBoxScaleHeight = float(Picture1->Canvas().ScaleHeight());

        mMarkerParkTop = 4;
        mMarkerParkLeft = 640;
        mMarkerRadius = 4;
        fraData->move(0, 68);

        ClearAllDigitizeDataTbl();
        m_settingFile.clear();
        lblDigitizeFile->setText(QStringLiteral("デジタイズ・データファイル"));
        PointMarkerSize();
        PointMarkerPark();
        HidePointLine();

        cmbMark->addItems({QStringLiteral("小"), QStringLiteral("中"), QStringLiteral("大"), QStringLiteral("最大")});
        cmbMark->setCurrentIndex(1);
        cmbShibame->addItems({QStringLiteral("狭い"), QStringLiteral("普通"), QStringLiteral("広い")});
        cmbShibame->setCurrentIndex(1);
        cmbShibame_Click();
        refillPointList();
        cmbGazo[0]->setCurrentIndex(0);
        cmbMasu->addItems({QStringLiteral("4"), QStringLiteral("16"), QStringLiteral("36"), QStringLiteral("64")});
        cmbMasu->setCurrentIndex(0);
        cmbMasu_Click();

        gGridSquareCount = 4;
        gPitchView.gPitchSizeStep = 2;
        gPitchColorScheme = 2;
        SetPitchColors(Picture1->Canvas());

        txtTaiouText->setPlainText(DigitiserInstructions());
        lblSagyo->setText(DigitiserOpeningTask());

        mHelpKey = kName;
        HelpPanelFill(cmbHelp, rtfSetumei, mHelpKey);
        fraHelp->move((width() - fraHelp->width()) / 2, (height() - fraHelp->height()) / 2);

        Picture1->Canvas().Cls();
        PicturePitchDraw(Picture1);
        refreshButtons();
        mLoaded = 1;
    });
}

void frmDigitizer::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The shared board code must not reach this window once it is gone.
    UnregisterBoard(this);
    // The menu goes on with the category it shows, and no other board finds
    // this window's correspondence or projected-pitch switches.
    gGameCategory = m_navAtOpen.category;
    gPitchLength = m_navAtOpen.length;
    gPitchWidth = m_navAtOpen.width;
    gPitchRatio = m_navAtOpen.ratio;
    gPitchName = m_navAtOpen.name;
    gCalibClicksLeft = 0;
    gCalibClickSide = 0;
    gPhotoPitchActive = 0;
    gMarkEditOn = 0;
    SyncMarkMatching();
    forms::Show(QStringLiteral("frmMainMenu"));
}

void frmDigitizer::btnEnd_Click() { close(); }

void frmDigitizer::closeEvent(QCloseEvent* event)
{
    // The photos and measured points kept by point live in this window only:
    // a close over them asks first, as a pitch change does (not at the
    // program's shutdown).
    if (gProgramEnding != 1 && !m_unloaded && !keptPhotosMayGo(KeptPhotosGoCloseQuestion())) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

bool frmDigitizer::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == fraCursor || watched == fraHelp) && FrameDragEvent(static_cast<QWidget*>(watched), e))
        return true;
    for (int i = 0; i <= 1; ++i) {
        if (watched == lblSinshuku[i] && e->type() == QEvent::MouseButtonRelease) {
            lblSinshuku_Click(i);
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// ---- Pitch -------------------------------------------------------------------------------------

void frmDigitizer::PicturePitchDraw(PictureBox* box)
{
    if (!box)
        return;
    PictureCanvas& c = box->Canvas();
    c.ForeColor = gPitchColors.gPitchLineColor;
    gOverlayKind = 0;
    gPitchView.gPitchOrientation = 0;
    gPitchView.gBoxScaleWidth = float(c.ScaleWidth());
    gPitchView.gBoxScaleHeight = float(c.ScaleHeight());
    switch (gPitchKind) {
    case 2: DrawGridPitch(c); break;
    case 5: DrawFutsalPitch(c); break;
    case 8: DrawEightPitch(c); break;
    case 11:
        FitPitchToBox(c, gPitchLength, gPitchWidth);
        DrawSoccerPitchH(c);
        break;
    default: break;
    }
    if (c.Changed)
        c.Changed();
}

void frmDigitizer::btnPitch_Click(int index)
{
    if (index < 0 || index > 3)
        return;
    // Another kind comes with its standard size; the kind in force stays as
    // it is. What the size boxes hold is taken by "変更" only.
    const short kind = DigitiserPitchKindAt(index).kind;
    changePitch(kind != gPitchKind ? StandardPitch(kind) : PitchInForce(), true);
}

bool frmDigitizer::changePitch(const DigitiserPitch& to, bool kindClick)
{
    // Every road that changes the pitch's kind or size comes here. The
    // photos kept by point were measured on the pitch the table notes: when
    // they would be measured on another one, they go, after one question.
    // Rows that belong to the new pitch (a setting file's) stay.
    const DigitiserPitch from = PitchInForce();
    const bool changes = !SamePitch(to, from);
    const bool kindChanges = to.kind != from.kind;
    const bool rowsKept = !RowsWithPhoto().isEmpty();
    const bool rowsFit = rowsKept && SamePitch(to, KeptRowsPitch());
    if (changes && rowsKept && !rowsFit) {
        if (!keptPhotosMayGo(kindChanges ? KeptPhotosGoQuestion() : KeptPhotosGoSizeQuestion())) {
            showPitchInForce();
            return false;
        }
        letPhotosGo();
    } else if (kindChanges && !rowsFit) {
        letPhotosGo();
    }
    if (kindClick) {
        txtTaiouText->setPlainText(DigitiserInstructions());
        lblSagyo->setText(DigitiserOpeningTask());
    }
    gGameCategory = to.kind;
    gPitchKind = to.kind;
    const int index = DigitiserPitchKindIndex(to.kind);
    if (index >= 0)
        gPitchName = DigitiserPitchKindAt(index).name;
    gPitchLength = to.length;
    gPitchWidth = to.width;
    gPitchRatio = gPitchWidth != 0.0f ? gPitchLength / gPitchWidth : 0.0f;
    showPitchInForce();
    drawPitchAfresh();
    gPhotoMode = 0;
    if (changes)
        untieWorkingPhoto();
    // The board shows the pitch alone now: a photo or mark view still chosen
    // gives way to the pitch view, so that the options say what is drawn.
    // The photo stays tied to the pitch when the pitch is the same, and
    // "画像" shows it again.
    if (mPlacementMode == 0 || mPlacementMode == 3)
        selectMode(1);
    matchingAfterPitchChange();
    refreshButtons();
    refreshChosenKind();
    return true;
}

void frmDigitizer::showPitchInForce()
{
    const int index = DigitiserPitchKindIndex(gPitchKind);
    for (int i = 0; i < 4; ++i)
        SetButtonBack(btnPitch[i], i == index ? kChosenKind : ButtonFaceColor());
    refreshChosenKind();
    for (QWidget* w : std::initializer_list<QWidget*>{chkShibame[0], chkShibame[1], cmbShibame, lblShibahaba})
        w->setVisible(gPitchKind == 11);
    txtWidth->setText(SingleToText(gPitchLength));
    txtHeight->setText(SingleToText(gPitchWidth));
}

void frmDigitizer::refreshChosenKind()
{
    // A press on the kind in force puts the opening texts, the size in force
    // and the pitch view back, and starts running clicks again. With all of
    // that as it is, the press would show nothing: the button then stands
    // chosen and takes no press, its caption in the colour of a live button.
    if (!txtTaiouText || !lblSagyo || !btnPitch[3])
        return;
    const int index = DigitiserPitchKindIndex(gPitchKind);
    // The instructions as the text box gives them back (its line ends).
    static const QString instructions = [] {
        QTextDocument d;
        d.setPlainText(DigitiserInstructions());
        return d.toPlainText();
    }();
    // Only texts in sight count: behind the placement panel, the prompt of
    // a correspondence answered long ago is nothing a press would show; the
    // photo or mark view chosen there is.
    const bool shows = txtWidth->text() != SingleToText(gPitchLength) ||
                       txtHeight->text() != SingleToText(gPitchWidth) ||
                       (txtTaiouText->isVisibleTo(this) && txtTaiouText->toPlainText() != instructions) ||
                       (lblSagyo->isVisibleTo(this) && lblSagyo->text() != DigitiserOpeningTask()) ||
                       gPhotoMode != 0 || gCalibClicksLeft >= 2 ||
                       (fraData->isVisibleTo(this) && (mPlacementMode == 0 || mPlacementMode == 3));
    for (int i = 0; i < 4; ++i) {
        QPalette p = btnPitch[i]->palette();
        p.setColor(QPalette::Disabled, QPalette::ButtonText, p.color(QPalette::Active, QPalette::ButtonText));
        btnPitch[i]->setPalette(p);
        btnPitch[i]->setEnabled(i != index || shows);
    }
}

void frmDigitizer::untieWorkingPhoto()
{
    // The loaded photo was tied to the pitch drawn before: its pitch points
    // and measured points lie on that one. The clicks start again on the new
    // pitch (running clicks are started again by matchingAfterPitchChange).
    if (Trim(lblFile->text()).isEmpty() || gCalibClicksLeft >= 2)
        return;
    ClearWorkPointData();
    ClearDigitizeData();
    selectMode(2);
}

bool frmDigitizer::keptPhotosMayGo(const QString& question)
{
    if (RowsWithPhoto().isEmpty())
        return true;
    return MsgBox(question, MsgButtons::YesNo) == MsgResult::Yes;
}

void frmDigitizer::letPhotosGo()
{
    // The photos kept by point and their measured points lie on the pitch
    // they were registered on: they go with it, so that no list, comparison
    // or setting file shows them on the new one. The loaded photo and its
    // correspondence go too: the task is to load a photo again.
    ClearAllDigitizeDataTbl();
    lblFile->setText(QString());
    lblSagyo->setText(DigitiserOpeningTask());
    gPicPath.clear();
    for (int i = 0; i <= 3; ++i)
        cmbGazo[i]->clear();
    refillPointList();
    clearComparison();
    forgetPhotoOnShow();
}

void frmDigitizer::clearComparison()
{
    // No row is chosen for the comparison: its file boxes, pictures and
    // table show nothing.
    for (int i = 0; i <= 1; ++i)
        txtImgFl[i]->clear();
    Picture6->SetPictureSize(1, 1);
    Picture7->SetPictureSize(1, 1);
    Point34DispClear();
    for (PictureBox* p : {Picture3, Picture4}) {
        p->Canvas().Cls();
        if (p->Canvas().Changed)
            p->Canvas().Changed();
    }
}

void frmDigitizer::matchingAfterPitchChange()
{
    // Pitch points clicked on the pitch drawn before no longer lie on the
    // new one: clicks still running start again on the photo and the new
    // pitch, or stop when the photo was let go with the pitch kind.
    if (gCalibClicksLeft < 2)
        return;
    if (!Trim(lblFile->text()).isEmpty()) {
        selectMode(2);
        return;
    }
    stopClicksForNewPhoto();
}

void frmDigitizer::stopClicksForNewPhoto()
{
    gCalibClicksLeft = 0;
    gCalibClickSide = 0;
    HideCorrespondenceLines();
    lblSagyo->setText(DigitiserOpeningTask());
}

void frmDigitizer::drawPitchAfresh()
{
    HideCorrespondenceHandles();
    Picture1->Canvas().Cls();
    PicturePitchDraw(Picture1);
    PointMarkerPark();
}

void frmDigitizer::forgetPhotoOnShow()
{
    // The photo let go (with the pitch kind, or with the work a setting
    // file's read or delete clears) leaves no trace on show: the
    // placement panel gives way to the prompt and the progress grid (empty
    // again), the working row and the read-out are blank, and the check view
    // and its button go until a photo is loaded again.
    showPlacementPanel(false);
    for (int k = 1; k <= 4; ++k) {
        for (QLabel* cell : {lblGazo[k], lblPitch[k]}) {
            SetLabelBack(cell, ButtonFaceColor());
            cell->setText(QString());
        }
    }
    lblGazoNo->setText(QString());
    setReadout(QString(), QString());
    if (Frame5->isVisible())
        Command1_Click();
    Command1->hide();
}

void frmDigitizer::refillPointList()
{
    QStringList points;
    for (int p = 0; p <= 100; ++p)
        points << QString::number(p);
    cmbGazo[0]->clear();
    cmbGazo[0]->addItems(points);
    cmbGazo[0]->setCurrentIndex(-1);
}

void frmDigitizer::btnSize_Click()
{
    // The typed size, for the kind in force. An invalid one is refused: the
    // kind's standard size is taken instead, but with photos kept by point
    // the size in force stays as it is.
    DigitiserPitch to = PitchInForce();
    if (!PitchSizeTextsValid(txtWidth->text(), txtHeight->text())) {
        MsgBox(PitchSizeErrorText());
        if (!RowsWithPhoto().isEmpty()) {
            showPitchInForce();
            return;
        }
        to = StandardPitch(gPitchKind);
    } else {
        to.length = float(Val(txtWidth->text()));
        to.width = float(Val(txtHeight->text()));
    }
    changePitch(to, false);
}

void frmDigitizer::cmbMasu_Click()
{
    gGridSquareCount = RoundToShort(Val(cmbMasu->currentText()));
    if (mLoaded == 1)
        btnPitch_Click(3);
}

// ---- Photo -----------------------------------------------------------------------------------------

void frmDigitizer::paintPhoto(PictureCanvas& target)
{
    PaintPhotoAtPlacement(target, Picture2->Canvas());
}

void frmDigitizer::redrawPhotoWork()
{
    PitchGazoDraw(Picture1->Canvas(), Picture2->Canvas());
}

void frmDigitizer::setCheckWithoutRedraw(int index, bool on)
{
    gCheckRedrawOff = 1;
    SetCheck(chkPitchDisp, index, on);
    gCheckRedrawOff = 0;
}

void frmDigitizer::btnGazo_Click()
{
    PitchChangeOn();
    const QString path = Trim(Dialogs().OpenFileName(QString(), gImageFolder, kPhotoFilter));
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // Only a regular picture file, decoded within the loader's limits, is
    // taken; anything else is told to the user and leaves everything as it
    // was.
    if (!IsPhotoFile(path) || !LoadPhotoIntoHolder(Picture2->Canvas(), path)) {
        MsgBox(PhotoRefusalMessage(IsPhotoFile(path) ? LastPhotoLoadRefusal() : PhotoRefusal::Unreadable));
        return;
    }

    setCheckWithoutRedraw(0, false);
    chkPitchDisp[0]->setEnabled(false);
    ClearWorkPointData();
    ClearDigitizeData();
    PointMarkerPark();

    lblFile->setText(path);
    gPicPath = path;
    const PictureCanvas& photo = Picture2->Canvas();
    PlaceDigitiserPhoto(static_cast<short>(photo.SourceWidth()), static_cast<short>(photo.SourceHeight()));
    lblGazoNo->setText(QStringLiteral("ファイル"));
    gPicLoaded = 1;

    SetBack(optPitchGazo[2], kStartOption);
    SetFore(optPitchGazo[2], Qt::black);
    selectMode(2);
    for (int i : {0, 1, 3})
        optPitchGazo[i]->setEnabled(false);
    chkPitchDisp[0]->setEnabled(false);
    setCheckWithoutRedraw(0, false);
    Command1->show();
    checkViewFollowsPhoto();
    refreshButtons();
}

void frmDigitizer::checkViewFollowsPhoto()
{
    // An open check view shows the photo now held, never the one before it.
    if (Frame5->isVisible())
        GazoCheckDraw();
}

void frmDigitizer::Command1_Click()
{
    if (Frame5->isVisible()) {
        Frame5->hide();
        hsPicSize->hide();
        lblImgSize->hide();
        Command1->setText(QStringLiteral("確認画像の表示"));
        return;
    }
    GazoCheckDraw();
    hsPicSize->show();
    lblImgSize->show();
    Frame5->move(0, kCheckViewTop);
    Picture5->move(0, 0);
    HScroll1_Change();
    VScroll1_Change();
    Frame5->show();
    Frame5->raise();
    keepHelpInFront();
    Command1->setText(QStringLiteral("確認画像の消去"));
}

void frmDigitizer::GazoCheckDraw()
{
    const CheckViewGeometry g = GazoCheckGeometry(hsPicSize->value(), Frame5->width(), Frame5->height());
    const int w = g.hScroll ? g.width : kCheckPictureWidth;
    const int h = g.vScroll ? g.height : kCheckPictureHeight;
    HScroll1Check->setVisible(g.hScroll);
    VScroll1Check->setVisible(g.vScroll);
    Picture5->resize(w, h);
    Picture5->SetPictureSize(w, h);
    if (!g.hScroll)
        Picture5->move(0, Picture5->y());
    if (!g.vScroll)
        Picture5->move(Picture5->x(), 0);
    PictureCanvas& c = Picture5->Canvas();
    c.Cls();
    c.PaintPicture(PhotoForSize(Picture2->Canvas(), g.width, g.height), float(g.left), float(g.top), float(g.width),
                   float(g.height));
    if (c.Changed)
        c.Changed();
    HScroll1_Change();
    VScroll1_Change();
    HScroll1Check->raise();
    VScroll1Check->raise();
}

void frmDigitizer::HScroll1_Change()
{
    if (!HScroll1Check->isVisibleTo(Frame5))
        return;
    Picture5->move(CheckViewScrollPosition(HScroll1Check->x(), Picture5->width(), HScroll1Check->width(),
                                           HScroll1Check->value()),
                   Picture5->y());
}

void frmDigitizer::VScroll1_Change()
{
    if (!VScroll1Check->isVisibleTo(Frame5))
        return;
    Picture5->move(Picture5->x(), CheckViewScrollPosition(VScroll1Check->y(), Picture5->height(),
                                                          VScroll1Check->height(), VScroll1Check->value()));
}

void frmDigitizer::chkPitchDisp_Click(int index)
{
    const short on = chkPitchDisp[index]->isChecked() ? 1 : 0;
    if (index == 0) {
        gPhotoPitchShown = on;
        gPhotoPitchActive = on;
        SyncMarkMatching();
    } else {
        gPlainPitchShown = on;
    }
    if (gCheckRedrawOff == 0 && gControlSetByCode == 0)
        redrawPhotoWork();
    gCheckRedrawOff = 0;
}

void frmDigitizer::chkShibame_Click(int index)
{
    gTurfLines[index] = chkShibame[index]->isChecked() ? 1 : 0;
    redrawPhotoWork();
}

void frmDigitizer::cmbShibame_Click()
{
    gStripeWidth = static_cast<short>(cmbShibame->currentIndex());
    redrawPhotoWork();
}

// ---- Correspondence ------------------------------------------------------------------------------

void frmDigitizer::selectMode(int index)
{
    if (OptionOn(optPitchGazo, index))
        optPitchGazo_Click(index);
    else
        SetOption(optPitchGazo, index, true);
}

void frmDigitizer::optPitchGazo_Click(int index) { DigitizeModeSet(static_cast<short>(index)); }

void frmDigitizer::DigitizeModeSet(short mode)
{
    mPlacementMode = mode;
    if (mode != 2 && fraData->isVisible() && fraData->width() != kPlacementPanelWidth)
        showPlacementPanel(true);
    if (mode > 1)
        HidePointLine();
    DigitiserModeValues(mode);
    HideCorrespondenceMarks();
    // The position read-out shows positions only in the photo and pitch
    // views; while the photo is tied to the pitch (the clicks and the
    // handles) it is put away, so that no click on a place of the photo or
    // the pitch lands on it.
    fraCursor->setVisible(mode <= 1 && !lblTate->text().isEmpty());
    PictureCanvas& pitch = Picture1->Canvas();
    switch (mode) {
    case 0:
        pitch.Cls();
        if (gPicLoaded == 1) {
            ShowPoint();
            paintPhoto(pitch);
            PointShowProc();
        }
        break;
    case 1: {
        PitchChangeOn();
        pitch.Cls();
        PicturePitchDraw(Picture1);
        const PitchView& v = gPitchView;
        const float s = v.gPitchScale;
        for (int k = 0; k <= 3; ++k) {
            if (!lblPos1[k]->text().isEmpty()) {
                const float px = v.gOriginX + s * mPoint1X[size_t(k)];
                const float py = v.gOriginY - s * mPoint1Y[size_t(k)];
                lblPnt1[k]->move(int(px - mMarkerRadius), int(py - mMarkerRadius));
                linKyori[k]->SetEnds(px, py, linKyori[k]->X2(), linKyori[k]->Y2());
            }
            if (!lblPos2[k]->text().isEmpty()) {
                const float px = v.gOriginX + s * mPoint2X[size_t(k)];
                const float py = v.gOriginY - s * mPoint2Y[size_t(k)];
                lblPnt2[k]->move(int(px - mMarkerRadius), int(py - mMarkerRadius));
                linKyori[k]->SetEnds(linKyori[k]->X1(), linKyori[k]->Y1(), px, py);
            }
        }
        ShowPoint();
        break;
    }
    case 2:
        HideCorrespondenceLines();
        PitchChangeOff();
        pitch.Cls();
        paintPhoto(pitch);
        PicturePitchDraw(Picture1);
        for (int k = 1; k <= 4; ++k) {
            for (QLabel* cell : {lblGazo[k], lblPitch[k]}) {
                SetLabelBack(cell, ButtonFaceColor());
                cell->setText(QString());
            }
        }
        SetLabelBack(lblGazo[1], kFirstPhotoCell);
        lblSagyo->setText(DigitiserPromptPhoto(1));
        showPlacementPanel(false);
        // While the photo is tied to the pitch none of the views is on show:
        // no option stays selected (the restart button comes here from mark
        // mode without a click on the options).
        for (int i = 0; i <= 3; ++i)
            SetOption(optPitchGazo, i, false);
        break;
    case 3:
        fraData->raise();
        keepHelpInFront();
        StartImageCorrespondence();
        break;
    default: break;
    }
    if (pitch.Changed)
        pitch.Changed();
    refreshButtons();
    // A photo view makes the kind in force worth a press again (it brings
    // the pitch view back); the pitch view makes it idle.
    refreshChosenKind();
}

void frmDigitizer::Picture1_MouseDown(float x, float y)
{
    const DigitiserClick r = DigitiserCalibClick(x, y);
    if (!r.taken)
        return;
    const int k = r.pair;
    LineControl* line = linImg[k];
    if (r.side == 1) {
        line->SetEnds(x, y, x, y);
        line->show();
        lblGazo[k + 1]->setText(QStringLiteral("済"));
        SetLabelBack(lblGazo[k + 1], ButtonFaceColor());
        SetLabelBack(lblPitch[k + 1], kNextCell);
    } else {
        line->SetEnds(line->X1(), line->Y1(), x, y);
        SetLabelBack(lblPitch[k + 1], ButtonFaceColor());
        lblPitch[k + 1]->setText(QStringLiteral("済"));
        if (r.nextPhotoCell > 0)
            SetLabelBack(lblGazo[r.nextPhotoCell], kNextCell);
    }
    lblSagyo->setText(r.prompt);
    if (r.ended)
        endCorrespondence();
}

void frmDigitizer::endCorrespondence()
{
    for (int i = 0; i <= 3; ++i) {
        btnGazoMove[i]->setEnabled(true);
        optPitchGazo[i]->setEnabled(true);
    }
    // The prompt and the full progress grid stay in sight while the question
    // is open. The placement panel comes after the answer: whole after a
    // solve, otherwise only its options, beside the prompt to start again.
    const MsgResult answer = MsgBox(DigitiserConfirmText(), MsgButtons::YesNo);
    if (answer != MsgResult::Yes) {
        lblSagyo->setText(DigitiserRetryTask());
        showPlacementPanelBesidePrompt();
        MsgBox(DigitiserRetryText());
        HideCorrespondenceLines();
        return;
    }
    HideCorrespondenceMarks();
    if (!DigitiserCalibSolve()) {
        lblSagyo->setText(DigitiserRetryTask());
        showPlacementPanelBesidePrompt();
        MsgBox(DigitiserFailedText());
        return;
    }
    showPlacementPanel(true);
    MsgBox(DigitiserSolvedText());
    for (int i = 0; i <= 3; ++i)
        btnGazoMove[i]->setEnabled(false);
    gPhotoMode = 1;
    selectMode(0);
    chkPitchDisp[0]->setEnabled(true);
}

void frmDigitizer::Picture1_MouseMove(float x, float y)
{
    if (gCalibClicksLeft >= 1 && gCalibClickSide == 2) {
        if (LineControl* line = linImg.At(gCalibPairIndex))
            line->SetEnds(line->X1(), line->Y1(), x, y);
    }
    const DigitiserPosition pos = DigitiserPositionAt(mPlacementMode, x, y);
    if (pos.shown)
        setReadout(pos.yoko, pos.tate);
}

// The read-out lies over the pitch only with a position in it, and only in
// the photo and pitch views.
void frmDigitizer::setReadout(const QString& yoko, const QString& tate)
{
    lblYoko->setText(yoko);
    lblTate->setText(tate);
    fraCursor->setVisible(mPlacementMode <= 1 && !tate.isEmpty());
}

// ---- Help --------------------------------------------------------------------------------------------

void frmDigitizer::btnHelp_Click(int index)
{
    HelpFrameToggle(fraHelp, index);
    if (fraHelp->isVisible())
        placeHelp();
}

void frmDigitizer::cmbHelp_Click() { rtfSetumei->setPlainText(HelpTextGet(cmbHelp->currentText(), mHelpKey)); }

void frmDigitizer::lblSinshuku_Click(int index)
{
    // The panel grows only as far as it still finds a place clear of the
    // window's controls.
    HelpFrameResizeWhileClear(fraHelp, rtfSetumei, index, [this] { return placeHelp(); });
}

// ---- Panels ------------------------------------------------------------------------------------------

void frmDigitizer::showPlacementPanel(bool on)
{
    // The placement panel lies where the instructions, the prompt and the
    // progress grid of the eight clicks are; they serve only while the
    // clicks run, when the panel is away, and stand down while it is shown.
    for (QWidget* w : std::initializer_list<QWidget*>{txtTaiouText, lblSagyo})
        w->setVisible(!on);
    for (int i = 0; i < 4; ++i)
        Label31[i]->setVisible(!on);
    for (int k = 0; k <= 4; ++k) {
        lblGazo[k]->setVisible(!on);
        lblPitch[k]->setVisible(!on);
    }
    fraData->resize(kPlacementPanelWidth, fraData->height());
    fraData->setVisible(on);
    keepHelpInFront();
}

void frmDigitizer::showPlacementPanelBesidePrompt()
{
    // Only the panel's options and check boxes, over the instructions: the
    // prompt that says what to do next and the progress grid stay in sight.
    // The measured-point rows beyond them have nothing to show until the
    // photo is tied to the pitch again.
    showPlacementPanel(false);
    txtTaiouText->hide();
    fraData->resize(kPlacementOptionsWidth, fraData->height());
    fraData->show();
    fraData->raise();
    keepHelpInFront();
}

QList<QRect> frmDigitizer::helpKeepClear() const
{
    // The bars and panels above the picture, or in the comparison its
    // choice bar and its result table; the picture, the photos and the check
    // view may be covered, the check view's scroll bars not.
    QList<QRect> out = fraDataComp->isVisible() ? ShownRects(fraHelp, {Frame4, Frame8, Frame6})
                                                : ShownRects(fraHelp, {Frame1, Frame4, fraGazo, Frame3, fraData});
    if (Frame5->isVisible())
        out += ShownRects(fraHelp, {HScroll1Check, VScroll1Check});
    return out;
}

bool frmDigitizer::placeHelp()
{
    // Where it can, it also leaves the measured-point markers (parked or
    // placed) and the position read-out in sight.
    const QList<QRect> controls = helpKeepClear();
    QList<QRect> markers;
    if (!fraDataComp->isVisible()) {
        markers = ShownRects(fraHelp, {fraCursor});
        for (int k = 0; k < 4; ++k)
            markers += ShownRects(fraHelp, {lblPnt1[k], lblPnt2[k]});
    }
    // Where no place leaves the controls free (the comparison leaves only the
    // band of its two pictures), the panel becomes shorter to fit.
    return PlacePanelClear(fraHelp, fraHelp->pos(), controls + markers) ||
           PlaceHelpPanelClear(fraHelp, rtfSetumei, controls);
}

void frmDigitizer::keepHelpInFront()
{
    if (!fraHelp->isVisible())
        return;
    fraHelp->raise();
    placeHelp();
}

}  // namespace kv
