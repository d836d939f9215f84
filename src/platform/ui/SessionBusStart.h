#pragma once

#include <thread>

namespace kv {

// Connects the program to the desktop's session bus on a thread of its own.
// Qt's accessibility support makes that connection the first time a widget
// gets its text; where no session bus runs, the bus library first tries to
// start one, and the program would wait for that in the middle of its
// start-up. Made once the application object exists; the connection Qt makes
// later is then this one (on the desktop platforms; nothing where the
// platform shows nothing). The thread is joined when the object goes.
class SessionBusStart {
public:
    SessionBusStart();
    ~SessionBusStart();
    SessionBusStart(const SessionBusStart&) = delete;
    SessionBusStart& operator=(const SessionBusStart&) = delete;

private:
    std::thread m_thread;
};

}  // namespace kv
