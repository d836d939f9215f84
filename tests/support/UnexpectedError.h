#pragma once
// Makes a handler of the program let through an error that nothing in the
// program expects, as a fault deep inside it would (the store failing under
// a close save): kv::AppError(kNumber, kDescription) thrown while the event
// is dispatched, for as long as the object lives.
#include "platform/AppError.h"

#include <QAbstractButton>
#include <QEvent>
#include <QObject>

namespace kv::test {

class UnexpectedError : public QObject {
public:
    static constexpr int kNumber = err::DatabaseError;
    static inline const QString kDescription = QStringLiteral("unable to open database file");

    // Every event of `type` that reaches `target` throws before the target
    // handles it (an event filter runs where the handlers run).
    UnexpectedError(QObject* target, QEvent::Type type) : m_type(type) { target->installEventFilter(this); }
    // Every click of `button` throws where the program's click handlers run,
    // after them.
    explicit UnexpectedError(QAbstractButton* button)
    {
        connect(button, &QAbstractButton::clicked, this, [this] { raise(); });
    }

    // How many errors were thrown.
    int Thrown() const { return m_thrown; }
    // How many thrown errors are still held: one is held until the dispatch
    // that stopped it is done with it.
    static int Held() { return s_held; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            raise();
        return false;
    }

private:
    class Error : public AppError {
    public:
        Error() : AppError(kNumber, kDescription) { ++s_held; }
        Error(const Error& other) : AppError(other) { ++s_held; }
        ~Error() override { --s_held; }
    };

    void raise()
    {
        ++m_thrown;
        throw Error();
    }

    static inline int s_held = 0;

    QEvent::Type m_type = QEvent::None;
    int m_thrown = 0;
};

}  // namespace kv::test
