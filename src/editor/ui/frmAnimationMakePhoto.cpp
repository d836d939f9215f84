// The scene editor's photo aid: the photo bar fraGazo, the correspondence
// work panel fraGazoFile, the image panel Frame7 and the handles on the
// pitch. Loading, drawing, the click sequence, the modes and the preview are
// the board's shared photo operations; the editor adds the lock of the
// pitch-view controls while the bar is open and its own panel layout.
#include "editor/ui/frmAnimationMake.h"

#include "app/ErrorReport.h"
#include "board/PictureList.h"
#include "board/ui/MatchingAssistant.h"
#include "board/ui/FormBuilders.h"
#include "board/ui/PhotoControls.h"
#include "board/ui/PhotoMatchBoard.h"
#include "board/ui/PhotoPanel.h"
#include "board/ui/PicturePanel.h"
#include "board/ui/PositionReadout.h"
#include "platform/Text.h"
#include "render/PhotoState.h"
#include "render/PictureCanvas.h"
#include "render/ui/PictureBox.h"
#include "scene/DigitizeTable.h"

#include <QPainter>
#include <QScrollBar>

namespace kv {

using namespace controls;

namespace {

const QString kUnit = QStringLiteral("f0220-");
constexpr int kBarRowHeight = 22;

// A light back, with black captions on it.
void Back(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel* Boxed(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    QLabel* l = Label(parent, name, text, r);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

void frmAnimationMake::buildPhotoBar()
{
    QWidget* form = this;

    // Photo bar, opened at the right edge over the pitch.
    fraGazo = Panel(form, QStringLiteral("fraGazo"), {0, 0, 100, 2 * kBarRowHeight + 12});
    Back(fraGazo, ColorFromBgr(0xC0C000));
    btnImage.Load(0, Button(fraGazo, Indexed("btnImage", 0), QStringLiteral("デジタイズ管理"), {}));
    btnImage[0]->setEnabled(false);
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
    Back(chkPitchDisp[1], QColor(255, 255, 255));
    Back(chkShibame[1], QColor(255, 255, 255));
    Back(chkPitchDisp[0], ColorFromBgr(0xFFFF80));
    Back(chkShibame[0], ColorFromBgr(0xFFFF00));
    chkPitchDisp[0]->hide();
    QLabel* turfLabel = Label(fraGazo, QStringLiteral("lblShibame"), QStringLiteral("芝目幅"), {});
    cmbShibame = Combo(fraGazo, QStringLiteral("cmbShibame"), {});
    ByCode([&] {
        cmbShibame->addItems({QStringLiteral("狭い"), QStringLiteral("普通"), QStringLiteral("広い")});
        cmbShibame->setCurrentIndex(1);
    });
    LayOutPhotoBar(this, nullptr, turfLabel, kBarRowHeight);

    // Correspondence work panel: over the bars above the pitch, which wait
    // while the photo is matched, so that the whole photo takes the clicks.
    BuildMatchingAssistant(form, this, {0, 0, 15360 / gTwipsPerPixel, gPictureTop});

    // Image panel: the photos of the scene's points, one previewed large.
    Frame7 = Panel(form, QStringLiteral("Frame7"), {0, 0, 1015, 708});
    fraImage = Panel(Frame7, QStringLiteral("fraImage"), {0, 0, 1015, 64}, true);
    QLabel* fileLabel = Label(fraImage, QString(), QStringLiteral("デジタイズファイル"), {});
    lblDigitizeCtrl = Named(new PathLabel(fraImage), QStringLiteral("lblDigitizeCtrl"));
    QLabel* photoLabel = Label(fraImage, QString(), QStringLiteral("表示画像ファイル"), {});
    lblGazoFile = Named(new PathLabel(fraImage), QStringLiteral("lblGazoFile"));
    int x = PlacedRow({fileLabel}, 4, 4, 20);
    lblDigitizeCtrl->setGeometry(x + 4, 4, 380, 20);
    x = PlacedRow({photoLabel}, x + 392, 4, 20);
    lblGazoFile->setGeometry(x + 4, 4, 1015 - x - 12, 20);
    for (QLabel* l : {lblDigitizeCtrl, lblGazoFile})
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    QLabel* shownAt = Label(fraImage, QString(), QStringLiteral("表示画像の配置点"), {});
    lblGpos.Load(1, Boxed(fraImage, Indexed("lblGpos", 1), QString(), {}));
    QLabel* workAt = Label(fraImage, QString(), QStringLiteral("対応作業中の配置点"), {});
    lblGpos.Load(0, Boxed(fraImage, Indexed("lblGpos", 0), QString(), {}));
    QLabel* withPhoto = Label(fraImage, QString(), QStringLiteral("画像のある配置点"), {});
    cmbGazo.Load(0, Combo(fraImage, Indexed("cmbGazo", 0), {}));
    Command1 = Button(fraImage, QStringLiteral("Command1"), QStringLiteral("削除"), {});
    btnSave.Load(3, Button(fraImage, Indexed("btnSave", 3), QStringLiteral("取消"), {}));
    // "取消" has no work on the editor.
    btnSave[3]->setEnabled(false);
    QLabel* moveLabel = Label(fraImage, QString(), QStringLiteral("位置"), {});
    const char* arrows[4] = {"▲", "▼", "◀", "▶"};
    for (int i = 0; i < 4; ++i)
        btnGazoMove.Load(i, Button(fraImage, Indexed("btnGazoMove", i), QString::fromUtf8(arrows[i]), {}));
    QLabel* small = Label(fraImage, QString(), QStringLiteral("サイズ 小"), {});
    hsPicSize = Named(new QScrollBar(Qt::Horizontal, fraImage), QStringLiteral("hsPicSize"));
    hsPicSize->setRange(2, 40);
    hsPicSize->setPageStep(5);
    hsPicSize->setValue(10);
    QLabel* large = Label(fraImage, QString(), QStringLiteral("大"), {});
    btnImage.Load(1, Button(fraImage, Indexed("btnImage", 1), QStringLiteral("閉じる"), {}));
    x = PlacedRow({shownAt}, 4, 34, kBarRowHeight);
    lblGpos[1]->setGeometry(x + 4, 34, 36, kBarRowHeight);
    x = PlacedRow({workAt}, x + 48, 34, kBarRowHeight);
    lblGpos[0]->setGeometry(x + 4, 34, 36, kBarRowHeight);
    x = PlacedRow({withPhoto}, x + 48, 34, kBarRowHeight);
    cmbGazo[0]->setGeometry(x + 4, 34, 64, kBarRowHeight);
    x = PlacedRow({Command1, btnSave[3], moveLabel}, x + 76, 34, kBarRowHeight);
    for (int i = 0; i < 4; ++i)
        btnGazoMove[i]->setGeometry(x + 6 + 26 * i, 34, 24, kBarRowHeight);
    x = PlacedRow({small}, x + 6 + 26 * 4 + 8, 34, kBarRowHeight);
    hsPicSize->setGeometry(x + 4, 36, 140, 18);
    PlacedRow({large}, x + 148, 34, kBarRowHeight);
    btnImage[1]->setGeometry(1015 - 84, 34, 76, kBarRowHeight);
    Picture5 = Named(new PictureBox(Frame7), QStringLiteral("Picture5"));
    Picture5->hide();

    LoadCorrespondenceHandles(this);
}

void frmAnimationMake::wirePhoto()
{
    // The lock runs before the shared operation, which opens or closes the bar.
    for (int i = 0; i < 2; ++i)
        connect(btnGazo[i], &QPushButton::clicked, this, [this, i] { Guarded(kUnit, [this, i] { btnGazo_Lock(i); }); });
    ConnectPhotoControls(this);
    // The bar opens under the slider bar, so that the key-point rows stay free.
    connect(btnGazo[0], &QPushButton::clicked, this, [this] {
        if (fraGazo->isVisible()) {
            fraGazo->move(fraGazo->x(), fraSlider->y() + fraSlider->height());
            KeepReadoutClear();
        }
    });
    ConnectPicturePanelControls(this);
    connect(hsPicSize, &QScrollBar::valueChanged, this, [this] { enablePreviewSteps(); });
    for (int i = 0; i < 2; ++i)
        connect(btnImage[i], &QPushButton::clicked, this, [this, i] { Guarded(kUnit, [this, i] { btnImage_Click(i); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { Guarded(kUnit, [this] { Command1_Click(); }); });
    for (int i = 0; i < 4; ++i)
        connect(btnGazoMove[i], &QPushButton::clicked, this,
                [this, i] { Guarded(kUnit, [this, i] { btnGazoMove_Click(i); }); });
}

void frmAnimationMake::btnGazo_Lock(int index)
{
    bool enable;
    if (index == 0)
        enable = !fraGazo->isHidden();  // shown: about to close
    else if (index == 1)
        enable = true;
    else
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{hsPitchSize, optPitch[0], optPitch[1], chkChange, btnFraSpace[0]})
        w->setEnabled(enable);
}

void frmAnimationMake::btnImage_Click(int index)
{
    (void)index;
    ImagePanelButtonClick(lblDigitizeCtrl);
    // "削除" acts only on a digitise file.
    Command1->setEnabled(!Trim(gDigitizeFilePath).isEmpty());
    enablePreviewSteps();
}

void frmAnimationMake::enablePreviewSteps()
{
    // The preview moves sideways only while the photo is wider than its box.
    const bool wide = RoundToInt(float(gPicPlacement.srcWidth) * gPicPlacement.zoom) > kPreviewMinWidth;
    for (int i : {2, 3})
        btnGazoMove[i]->setEnabled(wide);
}

void frmAnimationMake::Command1_Click()
{
    DigitizeDeleteClick();
    // The photo bar has closed with the image panel: its lock ends with it.
    if (fraGazo->isHidden())
        btnGazo_Lock(1);
}

void frmAnimationMake::btnGazoMove_Click(int index)
{
    PreviewMoveClick(static_cast<short>(index));
}

}  // namespace kv
