#pragma once
// Helpers for the tests of work done in a child process: a shell script to
// run as the child, and a probe of what the caller's thread serves while it
// waits for the child.
#include "platform/LimitedChild.h"

#include <QApplication>
#include <QByteArray>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv::test {

// A shell script at `path` with `body`, made executable; returns the path.
inline QString ExecutableScript(const QString& path, const QByteArray& body)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write("#!/bin/sh\n" + body + "\n");
        f.close();
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Limits for a test's child that ends when the test lets it: they end it
// only when it hangs.
inline ChildLimits HangGuardLimits()
{
    ChildLimits limits;
    limits.cpuSeconds = 60;
    limits.wallMs = 120000;
    return limits;
}

// A file `name` in `dir` holding `bytes` (a file that cannot be made fails
// the test); returns its path.
inline QString WriteTestFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// Queues a call when made; after Done() (called when the awaited work has
// returned) it tells whether the call was served before that, and whether
// the wait cursor was shown then.
class ServedWhileWaiting {
public:
    ServedWhileWaiting()
    {
        QMetaObject::invokeMethod(
            qApp,
            [this] {
                m_served = !m_done;
                const QCursor* cursor = QGuiApplication::overrideCursor();
                m_waitCursor = cursor && cursor->shape() == Qt::WaitCursor;
            },
            Qt::QueuedConnection);
    }
    void Done()
    {
        m_done = true;
        QCoreApplication::processEvents();
    }
    bool Served() const { return m_served; }
    bool WaitCursor() const { return m_waitCursor; }

private:
    bool m_done = false;
    bool m_served = false;
    bool m_waitCursor = false;
};

}  // namespace kv::test
