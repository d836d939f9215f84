/*
 * Builds the photo, correspondence, picture management and figure panels in one constructor, on
 * top of the controls the base board already has. Controls go into arrays under fixed indexes,
 * which the connections and handlers use to tell them apart. Everything is created first and
 * connected last, because the connections need the finished controls.
 */
#include "support/PhotoTestBoard.h"

#include "platform/ui/Controls.h"

#include "board/PitchToolState.h"
#include "board/ui/BoardControls.h"
#include "board/ui/FigureBoard.h"
#include "board/ui/PhotoMatchBoard.h"
#include "scene/DigitizeTable.h"
#include "render/PhotoState.h"
#include "board/ui/PhotoPanel.h"
#include "board/ui/PicturePanel.h"
#include "board/ui/PhotoControls.h"
#include "render/ui/PictureBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace kv::test {

namespace {



// The frame belongs to its Qt parent, so the caller keeps only a plain pointer.
QFrame* Panel(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* f = Named(new QFrame(parent), QLatin1String(name));
    f->setGeometry(x, y, w, h);
    return f;
}

QPushButton* Button(QWidget* parent, const QString& caption, const QString& name, int x, int y)
{
    auto* b = Named(new QPushButton(caption, parent), name);
    b->setGeometry(x, y, 90, 22);
    return b;
}

}  // namespace

PhotoTestBoard::PhotoTestBoard(const QString& formName)
    : TestBoard(formName)
{
    QWidget* form = this;
    Frame1 = Panel(form, "Frame1", 0, 0, 120, 140);
    fraPlayerDisp = Panel(form, "fraPlayerDisp", 120, 30, 120, 100);
    fraSlider = Panel(form, "fraSlider", 250, 30, 300, 100);

    // Photo panel.
    fraGazo = Panel(form, "fraGazo", 800, 0, 220, 320);
    // An explicit hide keeps the panel hidden when the form is shown; its children appear only
    // along with it.
    fraGazo->hide();
    // Button 0 sits on the form, not on the panel, so it can be clicked while the panel is hidden.
    // Buttons 4 and 5 of the same array follow on the correspondence panel.
    btnGazo.Load(0, Button(form, QStringLiteral("デジタイズ"), Indexed("btnGazo", 0), 560, 100));
    btnGazo.Load(1, Button(fraGazo, QStringLiteral("閉じる"), Indexed("btnGazo", 1), 5, 5));
    btnGazo.Load(2, Button(fraGazo, QStringLiteral("画像ファイル読込"), Indexed("btnGazo", 2), 100, 5));
    const char* modes[4] = {"画像で配置", "ピッチで配置", "４点クリックで対応", "マークで対応"};
    // Radio buttons with the same parent exclude one another, so these four form one choice as
    // long as no other radio button is put on fraGazo.
    for (int i = 0; i < 4; ++i) {
        auto* o = Named(new QRadioButton(QString::fromUtf8(modes[i]), fraGazo), Indexed("optPitchGazo", i));
        o->setGeometry(5, 35 + 22 * i, 200, 20);
        optPitchGazo.Load(i, o);
    }
    for (int i = 0; i < 2; ++i) {
        auto* c = Named(new QCheckBox(QStringLiteral("ピッチ"), fraGazo), Indexed("chkPitchDisp", i));
        c->setGeometry(5 + 100 * i, 130, 90, 20);
        chkPitchDisp.Load(i, c);
        auto* s = Named(new QCheckBox(QStringLiteral("芝目"), fraGazo), Indexed("chkShibame", i));
        s->setGeometry(5 + 100 * i, 155, 90, 20);
        // Hidden on its own account, so showing the panel does not bring it up.
        s->hide();
        chkShibame.Load(i, s);
    }
    btnImage.Load(0, Button(fraGazo, QStringLiteral("デジタイズ管理"), Indexed("btnImage", 0), 5, 185));
    // Starts disabled, and a disabled button sends no clicked signal, so the connection below
    // stays silent until something enables it.
    btnImage[0]->setEnabled(false);
    lblGazoFile = Named(new QLabel(fraGazo), QStringLiteral("lblGazoFile"));
    lblGazoFile->setGeometry(5, 215, 200, 20);
    for (int i = 0; i < 2; ++i) {
        auto* l = Named(new QLabel(fraGazo), Indexed("lblGpos", i));
        l->setGeometry(5 + 60 * i, 240, 50, 20);
        lblGpos.Load(i, l);
    }

    // Correspondence help panel.
    fraGazoFile = Panel(form, "fraGazoFile", 0, 37, 420, 200);
    fraGazoFile->hide();
    txtTaiou = Named(new QLabel(fraGazoFile), QStringLiteral("txtTaiou"));
    txtTaiou->setGeometry(5, 5, 400, 22);
    lblSagyo = Named(new QLabel(fraGazoFile), QStringLiteral("lblSagyo"));
    lblSagyo->setGeometry(5, 30, 400, 20);
    Label36 = Named(new QLabel(QStringLiteral("対応作業"), fraGazoFile), QStringLiteral("Label36"));
    Label36->setGeometry(5, 55, 60, 20);
    // Index 0 of each row is its caption; 1 to 4 start empty. Both rows use the same x, 70 + 40 *
    // i, so the cells of index 2 stand one above the other at 150.
    for (int i = 0; i <= 4; ++i) {
        auto* g = Named(new QLabel(i == 0 ? QStringLiteral("画像") : QString(), fraGazoFile), Indexed("lblGazo", i));
        g->setGeometry(70 + 40 * i, 55, 36, 20);
        lblGazo.Load(i, g);
        auto* p = Named(new QLabel(i == 0 ? QStringLiteral("ピッチ") : QString(), fraGazoFile), Indexed("lblPitch", i));
        p->setGeometry(70 + 40 * i, 80, 36, 20);
        lblPitch.Load(i, p);
    }
    btnGazo.Load(4, Button(fraGazoFile, QStringLiteral("やり直し"), Indexed("btnGazo", 4), 300, 110));
    btnGazo.Load(5, Button(fraGazoFile, QStringLiteral("中止"), Indexed("btnGazo", 5), 300, 140));

    // Correspondence handles and lines on the pitch picture.
    LoadCorrespondenceHandles(this);

    // Picture management panel.
    Frame7 = Panel(form, "Frame7", 0, 148, 1010, 720);
    Frame7->hide();
    fraImage = Panel(Frame7, "fraImage", 0, 0, 1010, 60);
    // Picture5 already exists from the base board and is moved here. Changing the parent puts a
    // widget at the new parent's origin and hides it; the explicit hide then keeps it from
    // appearing together with Frame7.
    Picture5->setParent(Frame7);
    Picture5->hide();
    cmbGazo.Load(0, Named(new QComboBox(fraImage), QStringLiteral("cmbGazo")));
    cmbGazo[0]->setGeometry(5, 5, 80, 22);
    hsPicSize = Named(new QScrollBar(Qt::Horizontal, fraImage), QStringLiteral("hsPicSize"));
    // Range and starting value are set before any handler is connected, so the change to 10
    // reaches none of them.
    hsPicSize->setRange(2, 40);
    hsPicSize->setPageStep(5);
    hsPicSize->setValue(10);
    hsPicSize->setGeometry(100, 5, 150, 17);
    for (int i = 0; i < 4; ++i)
        btnGazoMove.Load(i, Button(fraImage, QString::number(i), Indexed("btnGazoMove", i), 260 + 40 * i, 5));
    // Only index 3 of this array is filled here, and the connection below uses the same index.
    btnSave.Load(3, Button(fraImage, QStringLiteral("取消"), Indexed("btnSave", 3), 430, 5));
    Command1 = Button(fraImage, QStringLiteral("削除"), QStringLiteral("Command1"), 530, 5);
    btnImage.Load(1, Button(fraImage, QStringLiteral("閉じる"), Indexed("btnImage", 1), 630, 5));
    lblDigitizeCtrl = Named(new QLabel(fraImage), QStringLiteral("lblDigitizeCtrl"));
    lblDigitizeCtrl->setGeometry(730, 5, 270, 20);

    // Figure panel.
    const char* tools[7] = {"円", "直線", "楕円", "三角形", "四角形", "長方形", "曲線"};
    // The buttons go on the base board's fraDraw, 12 pixels apart from y = 5 down to y = 77, and
    // exclude one another through that shared parent.
    for (int i = 0; i < 7; ++i) {
        auto* o = Named(new QRadioButton(QString::fromUtf8(tools[i]), fraDraw), Indexed("optZukei", i));
        o->setGeometry(5, 5 + 12 * i, 70, 12);
        optZukei.Load(i, o);
    }
    chkZukei = Named(new QCheckBox(QStringLiteral("図形中塗"), fraDraw), QStringLiteral("chkZukei"));
    btnFraDraw.Load(1, Button(fraDraw, QStringLiteral("閉じる"), Indexed("btnFraDraw", 1), 80, 5));
    btnPicClear = Button(fraDraw, QStringLiteral("消去"), QStringLiteral("btnPicClear"), 80, 30);

    // These calls take the whole board, so a control they are to connect has to be created above
    // this point.
    ConnectPhotoControls(this);
    ConnectPitchMouse(this);
    ConnectPicturePanelControls(this);
    ConnectFigureControls(this);
    // Both buttons run the same handler. The label is looked up through this at the time of the
    // click, and with this as context the connection ends when the board is destroyed.
    for (int i = 0; i < 2; ++i)
        connect(btnImage[i], &QPushButton::clicked, this, [this] { BoardEvent([this] { ImagePanelButtonClick(lblDigitizeCtrl); }); });
    connect(Command1, &QPushButton::clicked, this, [] { BoardEvent([] { DigitizeDeleteClick(); }); });
    connect(btnSave[3], &QPushButton::clicked, this, [] { BoardEvent([] { GazoListSet(3); }); });
    // The index is captured by value, since the loop variable is gone by the time a click arrives.
    for (int i = 0; i < 4; ++i)
        connect(btnGazoMove[i], &QPushButton::clicked, this, [i] { BoardEvent([i] { PreviewMoveClick(static_cast<short>(i)); }); });
    // toggled also fires when code changes the check mark, not only on a user's click; setting the
    // state it already has sends nothing.
    connect(chkZukei, &QCheckBox::toggled, this, [](bool on) { BoardEvent([on] { FigureFillClick(on); }); });
    connect(btnPicClear, &QPushButton::clicked, this, [] { BoardEvent([] { FigureClearClick(); }); });
}

// The board reset does all the work, so a photo state that needs its start value back must be
// covered there or added here.
void ResetPhotoTestState()
{
    ResetBoardTestState();
}

}  // namespace kv::test
