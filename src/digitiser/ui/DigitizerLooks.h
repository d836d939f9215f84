#pragma once
// Looks and sizes shared by the digitiser window's files: colours, the
// picture sizes, and small builders of its controls.
#include "platform/ui/Controls.h"
#include "platform/ui/Looks.h"
#include "render/PictureCanvas.h"
#include "board/ui/PhotoControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kv::digitizer_looks {
inline const QString kName = QStringLiteral("frmDigitizer");
inline const QString kUnit = QStringLiteral("f0550-");
inline const QString kPhotoFilter = QStringLiteral("画像ファイル(jpg,bmp) (*.jpeg *.jpg *.bmp)");

// The form's width: with its frame it fits a screen of 1024 pixels, as the
// main menu does.
inline constexpr int kFormWidth = 1016;
// Sizes of the picture box, the check view and its standard picture.
inline constexpr int kPictureWidth = 1010;
inline constexpr int kPictureHeight = 560;
inline constexpr int kPictureTop = 148;
// The check view lies over the picture from its first row: no row of the
// picture stays in sight above it.
inline constexpr int kCheckViewTop = kPictureTop;
// The check view spans the form's width; its standard picture keeps its
// margin of 4 pixels to the view's right edge.
inline constexpr int kCheckFrameWidth = kFormWidth;
inline constexpr int kCheckFrameHeight = 8400 / gTwipsPerPixel;
inline constexpr int kCheckPictureWidth = kFormWidth - (15315 - 15255) / gTwipsPerPixel;
inline constexpr int kCheckPictureHeight = 8400 / gTwipsPerPixel;
inline constexpr int kScrollBarSize = 16;
inline constexpr int kHandleSize = 13;
// The placement panel's width, and the width of its options and check boxes
// alone (up to the measured-point rows).
inline constexpr int kPlacementPanelWidth = 669;
inline constexpr int kPlacementOptionsWidth = 286;

inline const QColor kChosenKind = ColorFromBgr(0xC0C0FF);
inline const QColor kFirstPhotoCell = ColorFromBgr(0xFFFF00);
inline const QColor kNextCell = ColorFromBgr(0xFFFF80);
inline const QColor kStartOption(255, 200, 200);
inline const QColor kDarkGrey(64, 64, 64);
inline const QColor kTeal(0, 128, 128);

// Measured-point pairs 0..3: first marker and its position, second marker,
// second position, and the line between them.
inline const QColor kPoint1Colors[4] = {{255, 0, 255}, {192, 192, 0}, {255, 128, 0}, {128, 128, 255}};
inline const QColor kPoint2Colors[4] = {{255, 192, 255}, {255, 255, 192}, {255, 192, 192}, {192, 192, 255}};
inline const QColor kPos2Colors[4] = {{255, 192, 255}, {255, 255, 192}, {255, 224, 192}, {192, 192, 255}};
inline const QColor kLineColors[4] = {{255, 128, 255}, {255, 255, 0}, {255, 128, 128}, {192, 192, 255}};
// Rows 0..7 of the comparison: first points, then second points.
inline const QColor kRowColors[8] = {{255, 0, 255},   {192, 192, 0},   {255, 128, 0},   {128, 128, 255},
                              {255, 192, 255}, {255, 255, 192}, {255, 224, 192}, {192, 192, 255}};

inline QFrame* Panel(QWidget* parent, const QString& name, const QRect& r, const QColor& back)
{
    auto* f = Placed(new QFrame(parent), name, r);
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    SetBack(f, back);
    return f;
}

inline QPushButton* Button(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    return Placed(new QPushButton(text, parent), name, r);
}

inline QLabel* Label(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    return Placed(new QLabel(text, parent), name, r);
}

inline QLabel* Cell(QWidget* parent, const QString& name, const QRect& r)
{
    QLabel* l = Label(parent, name, QString(), r);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    SetFore(l, Qt::black);
    SetLabelBack(l, ButtonFaceColor());
    return l;
}

inline QCheckBox* Check(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    return Placed(new QCheckBox(text, parent), name, r);
}

inline QRadioButton* Option(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    return Placed(new QRadioButton(text, parent), name, r);
}

inline QComboBox* Combo(QWidget* parent, const QString& name, const QRect& r)
{
    return Placed(new QComboBox(parent), name, r);
}

inline void SetButtonBack(QPushButton* b, const QColor& c)
{
    QPalette p = b->palette();
    p.setColor(QPalette::Button, c);
    b->setPalette(p);
}

}  // namespace kv::digitizer_looks
