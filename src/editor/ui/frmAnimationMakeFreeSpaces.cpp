// The scene editor's free-space bar fraSpace: the five spaces of the shown
// point switched on and off, one chosen and shaped with the five marks on the
// pitch, the five copied to another key point, and the display as a whole.
// The work is the board's shared free-space operations; the editor opens and
// closes the bar and marks the scene changed.
#include "editor/ui/frmAnimationMake.h"

#include "app/ErrorReport.h"
#include "board/BoardState.h"
#include "board/FreeSpaces.h"
#include "board/OverlayLook.h"
#include "board/ui/BoardControls.h"
#include "board/ui/FormBuilders.h"
#include "board/ui/Overlays.h"
#include "board/ui/SpaceMarkDrag.h"
#include "render/PictureCanvas.h"
#include "scene/SceneState.h"

#include <QCoreApplication>

namespace kv {

using namespace controls;

namespace {

const QString kUnit = QStringLiteral("f0220-");

}  // namespace

void frmAnimationMake::buildSpaceBar()
{
    constexpr int width = 612;
    fraSpace = Panel(this, QStringLiteral("fraSpace"), {0, 0, width, 126});
    fraSpace->setToolTip(QStringLiteral("ドラッグすると動きます。"));
    {
        QPalette p = fraSpace->palette();
        p.setColor(QPalette::Window, ColorFromBgr(0x404080));
        p.setColor(QPalette::WindowText, QColor(255, 255, 255));
        fraSpace->setPalette(p);
    }
    QLabel* caption = Label(fraSpace, QString(),
                            QStringLiteral("フリースペースの使用設定は黄色の設定ポイント毎に行ってください。"
                                           "設定が終わったら記憶ボタンを押してください。"),
                            {4, 2, width - 8, 38});
    caption->setWordWrap(true);
    // Presses on the caption drag the bar as presses on the bar do.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    chkSpace.Load(5, Check(fraSpace, Indexed("chkSpace", 5), QStringLiteral("フリースペース表示"), {4, 42, 170, 20}));
    for (int i = 0; i < kFreeSpaceSlots; ++i) {
        const int x = 4 + 121 * i;
        chkSpace.Load(i, Check(fraSpace, Indexed("chkSpace", i), QStringLiteral("FS%1").arg(i + 1), {x, 66, 56, 20}));
        optSpace.Load(i, Option(fraSpace, Indexed("optSpace", i), QStringLiteral("設定"), {x + 58, 66, 58, 20}));
    }
    SetFreeSpaceSwitchColours(this);
    btnSpace.Load(1, Button(fraSpace, Indexed("btnSpace", 1), QStringLiteral("目印消"), {4, 94, 70, 26}));
    btnSpace[1]->hide();
    Label(fraSpace, QString(), QStringLiteral("コピー先配置点"), {82, 98, 100, 18});
    cmbSpPos = Combo(fraSpace, QStringLiteral("cmbSpPos"), {184, 94, 70, 26});
    btnSpace.Load(0, Button(fraSpace, Indexed("btnSpace", 0), QStringLiteral("コピー"), {258, 94, 70, 26}));
    btnFraSpace.Load(1, Button(fraSpace, Indexed("btnFraSpace", 1), QStringLiteral("閉じる"), {width - 84, 94, 80, 26}));

    // The spaces on the pitch: ellipses hatched with a diagonal cross in their
    // colours, outlined dark; the five yellow shaping marks.
    for (int i = 0; i < kFreeSpaceSlots; ++i) {
        ShapeControl* shape = shpSpace[i];
        shape->Shape = 2;
        shape->FillStyle = kFreeSpaceFillStyle;
        shape->FillColor = kFreeSpaceAtRest[i];
        shape->BorderColor = kFreeSpaceBorderAtRest;
        shape->Refresh();
        lblPos[i]->resize(12, 12);
        lblPos[i]->SetBorderStyle(1);
        lblPos[i]->SetBackColor(kFreeSpaceMark);
    }
}

void frmAnimationMake::wireSpaces()
{
    for (int i = 0; i < 2; ++i) {
        connect(btnFraSpace[i], &QPushButton::clicked, this,
                [this, i] { Guarded(kUnit, [this, i] { btnFraSpace_Click(i); }); });
        connect(btnSpace[i], &QPushButton::clicked, this, [this, i] { Guarded(kUnit, [this, i] { btnSpace_Click(i); }); });
    }
    for (int i = 0; i <= 5; ++i) {
        connect(chkSpace[i], &QCheckBox::toggled, this, [i] {
            if (gControlSetByCode != 1)
                Guarded(kUnit, [i] { ToggleFreeSpace(i); });
        });
    }
    // An option acts when the mouse is released on it.
    for (int i = 0; i < kFreeSpaceSlots; ++i)
        connect(optSpace[i], &QRadioButton::clicked, this, [this, i] { Guarded(kUnit, [this, i] { optSpace_MouseUp(i); }); });
    ConnectGrippedSpaceMarks(this);
}

void frmAnimationMake::btnFraSpace_Click(int index)
{
    if (index == 0) {
        // Under the slider bar, where the pitch begins.
        fraSpace->move(0, fraSlider->y() + fraSlider->height());
        fraSpace->raise();
        fraSpace->show();
        return;
    }
    CloseFreeSpacePanel();
}

void frmAnimationMake::optSpace_MouseUp(int index)
{
    QCoreApplication::processEvents();
    SetFreeSpaceAtKey(index);
}

void frmAnimationMake::btnSpace_Click(int index)
{
    FreeSpaceMarkAction(index);
    gSceneDirty = 1;
}

}  // namespace kv
