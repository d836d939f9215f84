#pragma once
// Scopes that stand in front of the installed dialog service for the time of
// one road: every dialog of the road is shown through the service that was
// installed before, with what the road needs around it.
#include "platform/Dialogs.h"

#include <functional>
#include <utility>
#include <vector>

namespace kv {

// For its life, stands in front of the service installed before it and shows
// every dialog through that one. Lives on the stack; scopes end in the
// reverse order of their making.
class DialogScope : public DialogService {
public:
    DialogScope();
    ~DialogScope() override;
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;

    MsgResult Message(const QString& text, MsgButtons buttons, const QString& title) override;
    std::optional<QString> Input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString OpenFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString SaveFileName(const QString& title, const QString& pathOrFolder, const QString& filter) override;
    std::optional<QColor> Color(const QColor& initial) override;

protected:
    // Runs before every dialog shown.
    virtual void BeforeDialog() {}
    DialogService& Inner() { return *m_inner; }
    // Puts the service before it back in place (the end of the scope does).
    void Uninstall() { SetDialogs(m_inner); }

private:
    DialogService* m_inner;
};

// For its life, every dialog first runs `before` (the start closes its wait
// window there: a box is never shown under it).
class BeforeEveryDialog final : public DialogScope {
public:
    explicit BeforeEveryDialog(std::function<void()> before) : m_before(std::move(before)) {}

protected:
    void BeforeDialog() override
    {
        if (m_before)
            m_before();
    }

private:
    std::function<void()> m_before;
};

// For its life, the message boxes that only tell (MsgButtons::Ok) are held,
// answered Ok, and shown in their order when it ends: a road that changes
// what a window shows tells its words over the window as it shows the
// change. Any other dialog asked meanwhile first shows what is held.
class HeldMessages final : public DialogScope {
public:
    HeldMessages() = default;
    ~HeldMessages() override;

    MsgResult Message(const QString& text, MsgButtons buttons, const QString& title) override;

protected:
    void BeforeDialog() override;

private:
    struct Held {
        QString text;
        QString title;
    };
    std::vector<Held> m_held;
};

}  // namespace kv
