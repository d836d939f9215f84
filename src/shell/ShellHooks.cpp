/*
 * Holds one replaceable callback per link and runs it on request, so callers need not know who
 * registered it. Registering again replaces the earlier callback.
 */
#include "shell/ShellHooks.h"

#include <QCoreApplication>

namespace kv {

namespace {
struct Hooks {
    std::function<void()> closeDatabases;
    std::function<void()> closeSample;
    std::function<void()> openSample;
    std::function<void()> showWait;
    std::function<void()> hideWait;
    std::function<void()> endProgram;
};
Hooks& hooks()
{
    // Created on first use, so registration works even during another file's static
    // initialisation.
    static Hooks h;
    return h;
}
void run(const std::function<void()>& f)
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (f)
        f();
}
}  // namespace

void SetDatabaseCloser(std::function<void()> closer) { hooks().closeDatabases = std::move(closer); }
void CloseDatabases() { run(hooks().closeDatabases); }

void SetSampleDbLink(std::function<void()> close, std::function<void()> open)
{
    hooks().closeSample = std::move(close);
    hooks().openSample = std::move(open);
}
void CloseSampleDb() { run(hooks().closeSample); }
void OpenSampleDb() { run(hooks().openSample); }

void SetWaitWindow(std::function<void()> show, std::function<void()> hide)
{
    hooks().showWait = std::move(show);
    hooks().hideWait = std::move(hide);
}
void ShowWaitWindow() { run(hooks().showWait); }
void HideWaitWindow() { run(hooks().hideWait); }

void SetProgramEnd(std::function<void()> end) { hooks().endProgram = std::move(end); }
void EndProgramNow()
{
    if (hooks().endProgram)
        hooks().endProgram();
    else
        QCoreApplication::exit(0);
}

}  // namespace kv
