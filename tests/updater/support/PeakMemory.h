#pragma once
// How far this process's resident memory rose, read from /proc/self: a small
// header the updater's tests and bench and the program's tests share (it
// uses Qt Core only).
#include <QByteArray>
#include <QFile>
#include <QString>

namespace kvtest {

// A kB figure of /proc/self/status, or -1.
inline qint64 StatusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// How far the resident memory rose above its level at the start, at its
// highest.
class PeakGrowth {
public:
    PeakGrowth()
    {
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (reset.open(QIODevice::WriteOnly))
            reset.write("5");  // starts the high-water mark again
        m_start = StatusKb("VmRSS:");
    }
    qint64 Bytes() const { return (StatusKb("VmHWM:") - m_start) * 1024; }

private:
    qint64 m_start = 0;
};

}  // namespace kvtest
