#pragma once
// Input as the window system hands it to the program: queued in Qt's window
// system event queue (from any thread, as a platform's event reader does) and
// delivered when the program's thread next processes events, through the
// same road as a real click or key (the window, then its widgets and
// shortcuts). QTest's own functions deliver at once instead, around the
// queue, so they cannot show what happens to input that arrives while the
// program is busy.
//
// Qt's platform interface has no installed header; its queueing handlers are
// taken from the Qt GUI library by their names. A Qt without them fails the
// test that asks (Available()).
//
// Also: a helper thread that does its part once a child process has started,
// for input that must arrive while the program waits for that child.
#include <QEvent>
#include <QFile>
#include <QInputDevice>
#include <QPointingDevice>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QThread>
#include <QWindow>

#include <dlfcn.h>

#include <chrono>
#include <functional>
#include <thread>

namespace kv::test {

class WindowSystemInput {
public:
    // Whether the handlers are there; call it on the program's thread first
    // (it makes the input devices there, as the platform does).
    static bool Available()
    {
        QPointingDevice::primaryPointingDevice();
        QInputDevice::primaryKeyboard();
        return Mouse() && MouseAt() && Key() && WheelAt() && Close();
    }

    // A press or release of the left button at `pos` in the window; at
    // `timestamp` (ms) when given, else now.
    static void MouseButton(QWindow* window, QPoint pos, QEvent::Type type, unsigned long timestamp = 0)
    {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        const QPointF local(pos);
        const QPointF global(window->mapToGlobal(pos));
        if (timestamp)
            MouseAt()(window, timestamp, local, global, buttons, Qt::LeftButton, type, Qt::NoModifier,
                      Qt::MouseEventNotSynthesized);
        else
            Mouse()(window, local, global, buttons, Qt::LeftButton, type, Qt::NoModifier, Qt::MouseEventNotSynthesized);
    }

    // The pointer moved to `pos` with no button held.
    static void Move(QWindow* window, QPoint pos)
    {
        Mouse()(window, QPointF(pos), QPointF(window->mapToGlobal(pos)), Qt::NoButton, Qt::NoButton, QEvent::MouseMove,
                Qt::NoModifier, Qt::MouseEventNotSynthesized);
    }

    static void Click(QWindow* window, QPoint pos, unsigned long timestamp = 0)
    {
        MouseButton(window, pos, QEvent::MouseButtonPress, timestamp);
        MouseButton(window, pos, QEvent::MouseButtonRelease, timestamp ? timestamp + 1 : 0);
    }

    static void KeyPress(QWindow* window, Qt::Key key, const QString& text = QString(), bool repeat = false)
    {
        Key()(window, QEvent::KeyPress, key, Qt::NoModifier, text, repeat, 1);
    }
    static void KeyRelease(QWindow* window, Qt::Key key, const QString& text = QString(), bool repeat = false)
    {
        Key()(window, QEvent::KeyRelease, key, Qt::NoModifier, text, repeat, 1);
    }
    static void KeyClick(QWindow* window, Qt::Key key, const QString& text = QString())
    {
        KeyPress(window, key, text);
        KeyRelease(window, key, text);
    }

    static void Wheel(QWindow* window, QPoint pos)
    {
        WheelAt()(window, QPointF(pos), QPointF(window->mapToGlobal(pos)), QPoint(), QPoint(0, -120), Qt::NoModifier,
                  Qt::NoScrollPhase, Qt::MouseEventNotSynthesized);
    }

    // The window manager's close button.
    static void CloseButton(QWindow* window) { Close()(window); }

private:
    using MouseFn = bool (*)(QWindow*, const QPointF&, const QPointF&, Qt::MouseButtons, Qt::MouseButton, QEvent::Type,
                             Qt::KeyboardModifiers, Qt::MouseEventSource);
    using MouseAtFn = bool (*)(QWindow*, unsigned long, const QPointF&, const QPointF&, Qt::MouseButtons,
                               Qt::MouseButton, QEvent::Type, Qt::KeyboardModifiers, Qt::MouseEventSource);
    using KeyFn = bool (*)(QWindow*, QEvent::Type, int, Qt::KeyboardModifiers, const QString&, bool, ushort);
    using WheelFn = bool (*)(QWindow*, const QPointF&, const QPointF&, QPoint, QPoint, Qt::KeyboardModifiers,
                             Qt::ScrollPhase, Qt::MouseEventSource);
    using CloseFn = bool (*)(QWindow*);

    template <typename Fn>
    static Fn Find(const char* name)
    {
        return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
    }
    // The queueing (asynchronous) handlers of QWindowSystemInterface.
    static MouseFn Mouse()
    {
        static const MouseFn f = Find<MouseFn>(
            "_ZN22QWindowSystemInterface16handleMouseEventINS_20AsynchronousDeliveryEEEbP7QWindowRK7QPointFS6_"
            "6QFlagsIN2Qt11MouseButtonEES9_N6QEvent4TypeES7_INS8_16KeyboardModifierEENS8_16MouseEventSourceE");
        return f;
    }
    static MouseAtFn MouseAt()
    {
        static const MouseAtFn f = Find<MouseAtFn>(
            "_ZN22QWindowSystemInterface16handleMouseEventINS_20AsynchronousDeliveryEEEbP7QWindowmRK7QPointFS6_"
            "6QFlagsIN2Qt11MouseButtonEES9_N6QEvent4TypeES7_INS8_16KeyboardModifierEENS8_16MouseEventSourceE");
        return f;
    }
    static KeyFn Key()
    {
        static const KeyFn f = Find<KeyFn>(
            "_ZN22QWindowSystemInterface14handleKeyEventINS_20AsynchronousDeliveryEEEbP7QWindowN6QEvent4TypeEi"
            "6QFlagsIN2Qt16KeyboardModifierEERK7QStringbt");
        return f;
    }
    // Queued unless the platform asks for synchronous events (none here).
    static WheelFn WheelAt()
    {
        static const WheelFn f = Find<WheelFn>(
            "_ZN22QWindowSystemInterface16handleWheelEventEP7QWindowRK7QPointFS4_6QPointS5_"
            "6QFlagsIN2Qt16KeyboardModifierEENS7_11ScrollPhaseENS7_16MouseEventSourceE");
        return f;
    }
    static CloseFn Close()
    {
        static const CloseFn f =
            Find<CloseFn>("_ZN22QWindowSystemInterface16handleCloseEventINS_20AsynchronousDeliveryEEEbP7QWindow");
        return f;
    }
};

// Runs `act` on a thread of its own once the file `started` exists (the
// child writes it when it runs), then writes the file `go` (the child waits
// for it before it ends). Join() before the test looks at the outcome.
class WhenChildStarted {
public:
    WhenChildStarted(QString started, QString go, std::function<void()> act)
        : m_thread([started, go, act] {
              // A guard against a child that never starts, not a time limit.
              for (int i = 0; i < 12000 && !QFile::exists(started); ++i)
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              act();
              QFile f(go);
              (void)f.open(QIODevice::WriteOnly);
          })
    {
    }
    ~WhenChildStarted() { Join(); }
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};

// The shell lines of a child that says it started and waits for the word
// to end (see WhenChildStarted).
inline QByteArray StartedThenWait(const QString& started, const QString& go)
{
    return ": > '" + QFile::encodeName(started) + "'\nwhile [ ! -e '" + QFile::encodeName(go) +
           "' ]; do sleep 0.01; done";
}

}  // namespace kv::test
