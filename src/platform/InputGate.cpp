#include "platform/InputGate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QWindow>

#include <memory>
#include <utility>
#include <vector>

namespace kv {

namespace {

// Whether a modal window other than `window` keeps the user from it, as the
// window system's close of it would be refused then.
bool BlockedByModal(const QWindow* window)
{
    const QWindow* modal = QGuiApplication::modalWindow();
    if (!modal || modal == window)
        return false;
    if (modal->modality() == Qt::ApplicationModal)
        return true;
    for (const QWindow* p = modal->transientParent(); p; p = p->transientParent()) {
        if (p == window)
            return true;
    }
    return false;
}

// Drops what the user sends to the program's windows while the program
// waits (see the header). The window system's events are let through the
// wait (held back, they would all be delivered after it, on whatever is then
// under the pointer or has the focus) and dropped here, at the window, before
// any widget or shortcut sees them. A button or key pressed during the wait
// has its release (and a key its repeats) dropped after it too, and a press
// after the wait does not make a double click with one dropped. The release
// of a button or key held down as the wait began (its press started it) ends
// the user's own press: it is held and delivered once after the wait, the
// key's to the widget its press went to, so that the button it pressed does
// not stay down (and step on by itself); the key's repeats meanwhile are
// dropped. A close of a window is held and asked again after the wait.
//
// Events delivered inside an event loop run during the wait pass where a
// modal window opened since the wait began (a message box) has that loop:
// the user's input there is the box's. Any other loop run within the wait
// (a transfer awaited) is the wait's own.
//
// A wait begun within another is part of it: the first one's buttons and
// keys held at its start are released, and closes asked, once the first
// one ends.
class InputGate : public QObject {
public:
    static InputGate& Get()
    {
        static QPointer<InputGate> gate;
        if (!gate) {
            gate = new InputGate(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(gate);
        }
        return *gate;
    }

    void Begin()
    {
        m_waits.push_back(Wait{QThread::currentThread()->loopLevel(), QGuiApplication::modalWindow()});
        if (m_waits.size() > 1)
            return;
        // The buttons and keys the user holds down as the wait starts (a
        // press of one started it), as the window system last told them.
        m_downAtStart = QGuiApplication::mouseButtons();
        m_keysDownAtStart = m_keysDown;
    }

    void End()
    {
        if (m_waits.empty())
            return;
        m_waits.pop_back();
        if (!m_waits.empty())
            return;
        m_downAtStart = Qt::NoButton;
        m_keysDownAtStart.clear();
        for (const auto& held : std::exchange(m_releases, {})) {
            const QPointer<QObject> receiver = held.first;
            const std::shared_ptr<QEvent> release = held.second;
            if (!receiver)
                continue;
            QMetaObject::invokeMethod(
                receiver.data(),
                [receiver, release] {
                    if (receiver)
                        QCoreApplication::sendEvent(receiver.data(), release.get());
                },
                Qt::QueuedConnection);
        }
        const QList<QPointer<QWindow>> closes = std::exchange(m_closes, {});
        for (const QPointer<QWindow>& window : closes) {
            if (!window)
                continue;
            // Asked again as the window system asks, when the caller is
            // back in the event loop.
            QMetaObject::invokeMethod(
                window.data(),
                [window] {
                    if (window && !BlockedByModal(window))
                        window->close();
                },
                Qt::QueuedConnection);
        }
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const bool waiting = Waiting();
        const QEvent::Type type = event->type();
        if (!receiver->isWindowType()) {
            // Input methods and tablets reach their objects without a window.
            const bool input = type == QEvent::InputMethod || type == QEvent::TabletEnterProximity ||
                               type == QEvent::TabletLeaveProximity;
            return waiting && input && Drop(event);
        }
        switch (type) {
        case QEvent::Close:
            if (!waiting)
                return false;
            if (!m_closes.contains(static_cast<QWindow*>(receiver)))
                m_closes.append(static_cast<QWindow*>(receiver));
            event->ignore();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
            m_previousPressDropped = m_lastPressDropped;
            m_lastPressDropped = waiting;
            return waiting && Drop(event);
        case QEvent::MouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonRelease: {
            // A button held as the wait started is released once: here, or
            // in a box a call served during the wait opened (then it passes).
            const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
            const bool heldAtStart = m_downAtStart.testFlag(button);
            m_downAtStart &= ~Qt::MouseButtons(button);
            if (!waiting)
                return false;
            if (heldAtStart)
                m_releases.emplace_back(receiver, std::shared_ptr<QEvent>(event->clone()));
            return Drop(event);
        }
        case QEvent::KeyPress:
            NoteKeyPress(static_cast<QWindow*>(receiver), static_cast<QKeyEvent*>(event));
            return waiting && Drop(event);
        case QEvent::KeyRelease: {
            // As a button's: a key held as the wait started is released
            // once, here or in a box opened meanwhile; its repeats are not
            // its release.
            QPointer<QObject> pressedTo;
            const bool heldAtStart = NoteKeyRelease(static_cast<QKeyEvent*>(event), &pressedTo);
            if (!waiting)
                return false;
            if (heldAtStart)
                m_releases.emplace_back(pressedTo ? pressedTo : QPointer<QObject>(receiver),
                                        std::shared_ptr<QEvent>(event->clone()));
            return Drop(event);
        }
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonDblClick: {
            if (waiting)
                return Drop(event);
            if (!m_previousPressDropped)
                return false;
            // The press before it made a pair with a dropped one, so the
            // window held it back for this double click: it comes as the
            // plain press it is.
            auto* e = static_cast<QMouseEvent*>(event);
            QMouseEvent press(type == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress
                                                                  : QEvent::NonClientAreaMouseButtonPress,
                              e->position(), e->scenePosition(), e->globalPosition(), e->button(), e->buttons(),
                              e->modifiers(), e->pointingDevice());
            press.setTimestamp(e->timestamp());
            m_previousPressDropped = false;
            QCoreApplication::sendEvent(receiver, &press);
            event->setAccepted(press.isAccepted());
            return true;
        }
        case QEvent::ShortcutOverride:
            // Taken, so that no shortcut is looked for; the key press
            // that follows is dropped below.
            if (!waiting)
                return false;
            event->accept();
            return true;
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::ContextMenu:
        case QEvent::NativeGesture:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::EnterWhatsThisMode:
            return waiting && Drop(event);
        default:
            return false;
        }
    }

private:
    explicit InputGate(QObject* parent) : QObject(parent) {}

    // One wait: the event loop it began in and the modal window up then.
    struct Wait {
        int loopLevel = 0;
        QPointer<QWindow> modal;
    };

    // Whether what is delivered now comes during the wait begun last.
    bool Waiting() const
    {
        if (m_waits.empty())
            return false;
        const Wait& wait = m_waits.back();
        const int level = QThread::currentThread()->loopLevel();
        if (level == wait.loopLevel)
            return true;
        if (level < wait.loopLevel)
            return false;
        const QWindow* modal = QGuiApplication::modalWindow();
        return !modal || modal == wait.modal;
    }

    // Taken, so that nothing else acts on it (a touch not taken would come
    // back as a mouse event); a drop is refused.
    static bool Drop(QEvent* event)
    {
        const QEvent::Type type = event->type();
        event->setAccepted(type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop);
        return true;
    }

    // A key the window system reported down and not yet up, with what its
    // press went to (the focus of the window it came to).
    struct HeldKey {
        quint32 scanCode = 0;
        int key = 0;
        QPointer<QObject> pressedTo;
        bool Is(const QKeyEvent* e) const
        {
            return scanCode && e->nativeScanCode() ? scanCode == e->nativeScanCode() : key == e->key();
        }
    };

    void NoteKeyPress(QWindow* window, const QKeyEvent* e)
    {
        if (e->isAutoRepeat())
            return;
        for (const HeldKey& held : m_keysDown)
            if (held.Is(e))
                return;
        m_keysDown.push_back(HeldKey{e->nativeScanCode(), e->key(), window->focusObject()});
    }

    // Forgets the key released; whether it was held as the wait started
    // (then `pressedTo` is what its press went to).
    bool NoteKeyRelease(const QKeyEvent* e, QPointer<QObject>* pressedTo)
    {
        if (e->isAutoRepeat())
            return false;
        std::erase_if(m_keysDown, [e](const HeldKey& held) { return held.Is(e); });
        for (auto it = m_keysDownAtStart.begin(); it != m_keysDownAtStart.end(); ++it) {
            if (it->Is(e)) {
                *pressedTo = it->pressedTo;
                m_keysDownAtStart.erase(it);
                return true;
            }
        }
        return false;
    }

    // The waits going on, the one begun last at the back.
    std::vector<Wait> m_waits;
    bool m_lastPressDropped = false;
    bool m_previousPressDropped = false;
    // Held down as the wait started, not yet released during it.
    Qt::MouseButtons m_downAtStart;
    std::vector<HeldKey> m_keysDownAtStart;
    // The keys down now, as the window system last reported them (the mouse
    // buttons are Qt's own QGuiApplication::mouseButtons()).
    std::vector<HeldKey> m_keysDown;
    // Releases delivered after the wait, and what to.
    std::vector<std::pair<QPointer<QObject>, std::shared_ptr<QEvent>>> m_releases;
    QList<QPointer<QWindow>> m_closes;
};

// The gate watches from the application's start, so that it knows the keys
// held down as even the first wait of a run begins.
void WatchInputFromTheStart()
{
    InputGate::Get();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchInputFromTheStart)

void BeginInputWait()
{
    if (QCoreApplication::instance())
        InputGate::Get().Begin();
}

void EndInputWait()
{
    if (QCoreApplication::instance())
        InputGate::Get().End();
}

}  // namespace kv
