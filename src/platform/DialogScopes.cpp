#include "platform/DialogScopes.h"

#include <utility>

namespace kv {

DialogScope::DialogScope() : m_inner(&Dialogs()) { SetDialogs(this); }

DialogScope::~DialogScope() { Uninstall(); }

MsgResult DialogScope::Message(const QString& text, MsgButtons buttons, const QString& title)
{
    BeforeDialog();
    return m_inner->Message(text, buttons, title);
}

std::optional<QString> DialogScope::Input(const QString& prompt, const QString& title, const QString& defaultText)
{
    BeforeDialog();
    return m_inner->Input(prompt, title, defaultText);
}

QString DialogScope::OpenFileName(const QString& title, const QString& folder, const QString& filter)
{
    BeforeDialog();
    return m_inner->OpenFileName(title, folder, filter);
}

QString DialogScope::SaveFileName(const QString& title, const QString& pathOrFolder, const QString& filter)
{
    BeforeDialog();
    return m_inner->SaveFileName(title, pathOrFolder, filter);
}

std::optional<QColor> DialogScope::Color(const QColor& initial)
{
    BeforeDialog();
    return m_inner->Color(initial);
}

HeldMessages::~HeldMessages()
{
    // Shown through the service in front of which the scope stood (an outer
    // scope holds them in turn), which also takes what a box shown asks for.
    // A box that cannot be shown is dropped: the end of a road never fails
    // for its words.
    Uninstall();
    try {
        BeforeDialog();
    } catch (...) {
    }
}

MsgResult HeldMessages::Message(const QString& text, MsgButtons buttons, const QString& title)
{
    if (buttons == MsgButtons::Ok) {
        m_held.push_back({text, title});
        return MsgResult::Ok;
    }
    return DialogScope::Message(text, buttons, title);
}

void HeldMessages::BeforeDialog()
{
    // Taken first: a box shown may ask for another.
    const std::vector<Held> held = std::exchange(m_held, {});
    for (const Held& h : held)
        Inner().Message(h.text, MsgButtons::Ok, h.title);
}

}  // namespace kv
