#pragma once
// How many threads Qt's raster painter may use.
//
// The painter hands every fill (and its image scaling and conversions) of
// more than about a hundred rows to the worker threads of the global thread
// pool and waits for them. A window's fills are of window size: for them a
// thread per core means starting those threads on the first large paint of a
// window and a few hundred hand-overs a paint, which cost more than the fills
// themselves, the more so on a busy machine. So the program paints with one
// worker (LimitPaintThreads, at start-up). Work on a picture of many
// megapixels is the other way round: it gains from every core, so such work
// runs inside a WidePictureWork.

namespace kv {

// From now on paints use one worker.
void LimitPaintThreads();

// While it lives, the painter may use a worker per core; then the limit
// before it is back.
class WidePictureWork {
public:
    WidePictureWork();
    ~WidePictureWork();
    WidePictureWork(const WidePictureWork&) = delete;
    WidePictureWork& operator=(const WidePictureWork&) = delete;

private:
    int m_before;
};

}  // namespace kv
