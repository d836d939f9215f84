#pragma once

#include <thread>

namespace kv {

// What main() prepares around the application object so that the first
// window comes up quickly on an X display. Made before the application
// object; ApplicationMade() right after it.
//
// - Window surfaces live in the program's own heap (kept there when freed,
//   see PrepareHeap) in place of shared memory with the X server: a shared
//   surface costs one page fault per 4 KiB whenever one is made and first
//   painted, and a window opened again finds the heap's memory already in
//   place. The
//   setting is made for the application object only; programs started later
//   do not inherit it.
// - The font configuration (several hundred files read and parsed) loads on
//   a thread while the application object connects to the display; the first
//   window's fonts then find it loaded.
// (The session bus connection is SessionBusStart's, made after the
// application object and ended before it.)
class DisplayStart {
public:
    DisplayStart();
    ~DisplayStart();
    DisplayStart(const DisplayStart&) = delete;
    DisplayStart& operator=(const DisplayStart&) = delete;

    void ApplicationMade();

private:
    bool m_surfaceSettingOurs = false;
    std::thread m_fonts;
};

}  // namespace kv
