#pragma once
// For tests of work that must not wait for a thread to start. Include it in
// ONE test file of a test program: the program's threads are then started
// through the definition below (a program's own definition comes before the
// C library's for every library it loads), which starts none once
// RefuseNewThreads() was called, and fails as the system does when its
// limit of processes is reached. Work that then waits for a thread to start
// waits for ever, so such a test runs in a process of its own under a guard
// against the hang (RunInOwnProcess).
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <pthread.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace kv::test {

inline std::atomic<bool>& NewThreadsRefused()
{
    static std::atomic<bool> refused{false};
    return refused;
}

// From now on no thread of this process starts.
inline void RefuseNewThreads() { NewThreadsRefused() = true; }

// The name of the variable that tells this test program, started again by
// RunInOwnProcess, that it is the process of its own.
inline constexpr char kOwnProcessEnv[] = "KORVANTA_TEST_OWN_PROCESS";

// Whether this is the process of its own that RunInOwnProcess started.
inline bool InOwnProcess() { return qEnvironmentVariableIsSet(kOwnProcessEnv); }

// Runs the tests `filter` names in a new process of this test program (where
// InOwnProcess() is true) and waits for it, at most `guardMs` (a guard
// against a hang only); its exit status, or -1 when it had to be killed or
// did not start.
inline int RunInOwnProcess(const char* filter, int guardMs)
{
    const std::string program = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    const std::string filterArgument = std::string("--gtest_filter=") + filter;
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(filterArgument.c_str()), nullptr};
    std::vector<std::string> texts;
    for (char** e = environ; *e; ++e)
        texts.emplace_back(*e);
    texts.push_back(std::string(kOwnProcessEnv) + "=1");
    std::vector<char*> env;
    for (std::string& t : texts)
        env.push_back(t.data());
    env.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), env.data()) != 0)
        return -1;
    for (int waited = 0; waited < guardMs; waited += 20) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        QThread::msleep(20);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

}  // namespace kv::test

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*run)(void*),
                              void* argument)
{
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const Create create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    if (kv::test::NewThreadsRefused() || !create)
        return EAGAIN;
    return create(thread, attributes, run, argument);
}
