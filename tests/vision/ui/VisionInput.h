#pragma once
// Mouse presses, clicks and key presses delivered to a widget as the window
// system would send them (through the application, so filters see them).
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace kv::test {

inline void MousePress(QWidget* w, Qt::MouseButton button, QPoint at = {-1, -1})
{
    if (at.x() < 0)
        at = w->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

inline void MouseClick(QWidget* w, Qt::MouseButton button = Qt::LeftButton, QPoint at = {-1, -1})
{
    if (at.x() < 0)
        at = w->rect().center();
    MousePress(w, button, at);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

inline void KeyPress(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

}  // namespace kv::test
