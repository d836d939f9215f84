/*
 * Creates the editor's controls with parent, object name and place in one call, and lets code
 * change a control quietly. The parent owns each control, as usual in Qt, so the returned pointers
 * are not for deleting. ByCode works through the shared gControlSetByCode, so it silences only
 * handlers that test it.
 */
#pragma once
// Small builders of the scene editor's controls and the way it changes a
// control from code without running the control's handler.
#include "board/BoardState.h"
#include "platform/ui/Controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kv::editor {

// Hidden unless asked for, as a child widget would otherwise appear together with its parent.
inline QFrame* Panel(QWidget* parent, const QString& name, const QRect& r, bool visible = false)
{
    auto* f = Named(new QFrame(parent), name);
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    f->setAutoFillBackground(true);
    f->setGeometry(r);
    f->setVisible(visible);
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

inline QLineEdit* Text(QWidget* parent, const QString& name, const QString& text, const QRect& r)
{
    return Placed(new QLineEdit(text, parent), name, r);
}

// Runs a control change from code without its handler.
template <class F>
void ByCode(F&& f)
{
    // The former value is put back, not 0, so a call inside another one does not end the outer
    // one's silence early.
    const short old = gControlSetByCode;
    gControlSetByCode = 1;
    f();
    gControlSetByCode = old;
}

}  // namespace kv::editor
