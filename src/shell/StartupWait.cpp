/*
 * Polls a condition in timed rounds while window events keep being processed; the default 51
 * rounds of 100 ms make about 5.1 seconds.
 */
#include "shell/StartupWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace kv {

namespace {
constexpr int kSliceMs = 5;
}  // namespace

int WaitForStartupAnswer(const std::function<bool()>& answered, int maxRounds, int roundMs)
{
    int rounds = 0;
    while (rounds < maxRounds && !answered()) {
        ++rounds;
        QElapsedTimer round;
        round.start();
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (answered())
                return rounds;
            const qint64 left = roundMs - round.elapsed();
            if (left <= 0)
                break;
            // With 3 ms left it sleeps 3, not 5, which keeps the round close to its length.
            QThread::msleep(static_cast<unsigned long>(qMin<qint64>(left, kSliceMs)));
        }
    }
    return rounds;
}

}  // namespace kv
