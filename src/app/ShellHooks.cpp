/*
 * Keeps the callbacks the window side registers and forwards calls to them, so that code without
 * windows can drive the wait window and the program end. The waitUp flag is what lets nested
 * WaitWindowScope objects leave hiding to the outermost one.
 */
#include "app/ShellHooks.h"

#include <QCoreApplication>

namespace kv {

namespace {
struct Hooks {
    std::function<void()> showWait;
    std::function<void()> hideWait;
    std::function<void()> keepWait;
    std::function<void()> endProgram;
    bool waitUp = false;
};
Hooks& hooks()
{
    static Hooks h;
    return h;
}
}  // namespace

void SetWaitWindow(std::function<void()> show, std::function<void()> hide)
{
    hooks().showWait = std::move(show);
    hooks().hideWait = std::move(hide);
}

void ShowWaitWindow()
{
    // Set even when no callback is registered, so scopes opened meanwhile still nest correctly.
    hooks().waitUp = true;
    if (hooks().showWait)
        hooks().showWait();
}

void HideWaitWindow()
{
    hooks().waitUp = false;
    if (hooks().hideWait)
        hooks().hideWait();
}

WaitWindowScope::WaitWindowScope() : m_shown(!hooks().waitUp)
{
    if (m_shown)
        ShowWaitWindow();
}

WaitWindowScope::~WaitWindowScope()
{
    if (m_shown)
        HideWaitWindow();
}

void SetWaitWindowKeeper(std::function<void()> keep) { hooks().keepWait = std::move(keep); }

void KeepWaitWindowShown()
{
    if (hooks().keepWait)
        hooks().keepWait();
}

void SetProgramEnd(std::function<void()> end) { hooks().endProgram = std::move(end); }

void EndProgramNow()
{
    if (hooks().endProgram)
        hooks().endProgram();
    else
        QCoreApplication::exit(0);
}

}  // namespace kv
