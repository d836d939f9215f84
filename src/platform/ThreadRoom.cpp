#include "platform/ThreadRoom.h"

#include <pthread.h>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace kv {

namespace {

// The threads of one check: each counts itself in and waits until the check
// lets them go, so that all of them run at once.
struct Check {
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    bool release = false;
};

void* RunUntilReleased(void* argument)
{
    auto* check = static_cast<Check*>(argument);
    std::unique_lock lock(check->mutex);
    ++check->started;
    check->changed.notify_all();
    check->changed.wait(lock, [check] { return check->release; });
    return nullptr;
}

}  // namespace

bool ThreadsCanStart(int count)
{
    Check check;
    std::vector<pthread_t> threads;
    threads.reserve(static_cast<size_t>(count));
    // Started through the C library itself: a thread that cannot start is
    // an answer here, not an exception.
    for (int i = 0; i < count; ++i) {
        pthread_t thread;
        if (pthread_create(&thread, nullptr, &RunUntilReleased, &check) != 0)
            break;
        threads.push_back(thread);
    }
    {
        std::unique_lock lock(check.mutex);
        // Every thread that was created runs; the wait ends once each has.
        check.changed.wait(lock, [&] { return check.started == static_cast<int>(threads.size()); });
        check.release = true;
    }
    check.changed.notify_all();
    for (pthread_t thread : threads)
        pthread_join(thread, nullptr);
    return static_cast<int>(threads.size()) == count;
}

}  // namespace kv
