#pragma once
// Small control helpers of the photo work on the boards: label back colours,
// the system button-face colour, and option buttons and check boxes set from
// code (an option button can be cleared even though it is exclusive).
#include "board/ui/ControlArray.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>

namespace kv {

// Unit code of the current board's error handler.
inline QString BoardUnitCode()
{
    if (gActiveFormName == QStringLiteral("frmAnimationMake"))
        return QStringLiteral("f0220-");
    if (gActiveFormName == QStringLiteral("frmSimpleTboard"))
        return QStringLiteral("f0310-");
    if (gActiveFormName == QStringLiteral("frmDigitizer"))
        return QStringLiteral("f0550-");
    return QStringLiteral("f0230-");
}

// Runs a board event: an error is reported under the board's unit code and
// ends the event, as the board's own handlers do.
template <class F>
void BoardEvent(F&& body)
{
    Guarded(BoardUnitCode(), std::forward<F>(body));
}

inline QColor ButtonFaceColor()
{
    return QApplication::palette().color(QPalette::Button);
}

inline void SetLabelBack(QLabel* label, const QColor& color)
{
    if (!label)
        return;
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, color);
    label->setPalette(pal);
    label->setAutoFillBackground(true);
}

inline QColor LabelBack(const QLabel* label)
{
    return label ? label->palette().color(QPalette::Window) : QColor();
}

// Selects or clears option i; a cleared option leaves no option of its
// group selected.
inline void SetOption(const ControlArray<QRadioButton>& options, int i, bool on)
{
    QRadioButton* o = options.At(i);
    if (!o || o->isChecked() == on)
        return;
    if (on) {
        o->setChecked(true);
    } else {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

inline bool OptionOn(const ControlArray<QRadioButton>& options, int i)
{
    QRadioButton* o = options.At(i);
    return o && o->isChecked();
}

inline void SetCheck(const ControlArray<QCheckBox>& boxes, int i, bool on)
{
    if (QCheckBox* c = boxes.At(i))
        c->setChecked(on);
}

template <class T>
void ShowElement(const ControlArray<T>& controls, int i, bool shown)
{
    if (T* c = controls.At(i))
        c->setVisible(shown);
}

template <class T>
void EnableElement(const ControlArray<T>& controls, int i, bool enabled)
{
    if (T* c = controls.At(i))
        c->setEnabled(enabled);
}

}  // namespace kv
