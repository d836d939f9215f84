#pragma once
// The threads Qt's raster painter and image code work with.
//
// The painter hands every fill of more than about a hundred rows (and the
// image code its smooth scaling and its conversions of large pictures) to
// the worker threads of the global thread pool, and waits for them. A pool
// starts its workers when work comes and ends them after a while without
// work; where a thread cannot start then (a limit of processes reached), the
// work handed to it never runs and the painter waits for ever. So the pool
// gets its one worker at start-up, before any window, and keeps it for the
// whole run: no later paint or picture work waits for a thread to start.
//
// One worker also suits the program's paints: a window's fills are of window
// size, and handing them to a worker per core costs more in hand-overs than
// the fills themselves, the more so on a busy machine. The photo work that
// would gain from more threads (reducing a decode of many megapixels) is
// done by the program's own code in the calling thread
// (render/PhotoDecode.h, ResampledInThisThread).

namespace kv {

// Starts the pool's one worker and keeps it for the run; from now on the
// pool starts no other. False when the worker did not start (the system
// allows no more threads): paints would then wait for ever, and so would
// the pool at the program's end, which must therefore end at once
// (std::_Exit).
bool LimitPaintThreads();

}  // namespace kv
