#pragma once
// What the program sets up before its start (Main): the heap laid out, the
// application object made around the display's own preparations (with the
// errors that leave an event handler written to the error log), the session
// bus reached on a thread, the program's name, Qt's Japanese texts, the real
// dialogs and the window catalogue. Made first thing in main() and kept until
// the event loop has ended; it takes all of it down again in reverse order.
#include "platform/ui/DisplayStart.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/SessionBusStart.h"

#include <optional>

namespace kv {

class ProgramStart {
public:
    // argc must outlive the object (the application object keeps it).
    ProgramStart(int& argc, char** argv);
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    QApplication& App() { return m_app; }

private:
    // The heap is prepared before anything else is made.
    struct PreparedHeap {
        PreparedHeap();
    } m_heap;
    DisplayStart m_display;
    GuardedApplication m_app;
    // Made once the display's preparations are told the application exists.
    std::optional<SessionBusStart> m_sessionBus;
    QtDialogs m_dialogs;
};

}  // namespace kv
