#include "platform/ui/DisplayTime.h"

#include "platform/PerfClock.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <utility>
#include <time.h>
#include <xcb/xcb.h>

namespace kv {

namespace {

// The X server stamps events in whole milliseconds of the monotonic clock.
// Where the system's coarse clock ticks at least every millisecond the
// server reads that one, which may lag a tick behind: the event then came
// within two milliseconds from the start of its stamp, otherwise within one.
// The middle of that span is at most half of it off.
qint64 StampSpanNs()
{
    static const qint64 span = [] {
        timespec res{};
        const bool coarse = clock_getres(CLOCK_MONOTONIC_COARSE, &res) == 0 && res.tv_sec == 0 &&
                            res.tv_nsec <= 1'000'000;
        return coarse ? qint64(2'000'000) : qint64(1'000'000);
    }();
    return span;
}

bool OnX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

std::function<std::optional<Qt::MouseButtons>()>& PointerForTest()
{
    static std::function<std::optional<Qt::MouseButtons>()> forced;
    return forced;
}

std::optional<bool>& StampsForTest()
{
    static std::optional<bool> forced;
    return forced;
}

// The calls of the X protocol library and of its synchronisation extension
// that this needs, taken from the libraries the X platform has loaded (the
// program does not load them itself), with the few protocol records they
// use.
struct SyncInt64 {
    int32_t hi;
    uint32_t lo;
};
struct SyncSystemCounter {
    uint32_t counter;
    SyncInt64 resolution;
    uint16_t nameLength;
};
struct SyncSystemCounterIterator {
    SyncSystemCounter* data;
    int rem;
    int index;
};
struct SyncCookie {
    unsigned int sequence;
};
struct SyncQueryCounterReply {
    uint8_t responseType;
    uint8_t pad0;
    uint16_t sequence;
    uint32_t length;
    SyncInt64 value;
};
struct SyncListReply;
constexpr int kSyncCounterHead = 14;

struct XCalls {
    xcb_query_pointer_cookie_t (*pointer)(xcb_connection_t*, xcb_window_t) = nullptr;
    xcb_query_pointer_reply_t* (*pointerReply)(xcb_connection_t*, xcb_query_pointer_cookie_t,
                                               xcb_generic_error_t**) = nullptr;
    const xcb_setup_t* (*setup)(xcb_connection_t*) = nullptr;
    xcb_screen_iterator_t (*roots)(const xcb_setup_t*) = nullptr;
    xcb_get_input_focus_cookie_t (*focus)(xcb_connection_t*) = nullptr;
    xcb_get_input_focus_reply_t* (*focusReply)(xcb_connection_t*, xcb_get_input_focus_cookie_t,
                                               xcb_generic_error_t**) = nullptr;
    SyncCookie (*initialize)(xcb_connection_t*, uint8_t, uint8_t) = nullptr;
    void* (*initializeReply)(xcb_connection_t*, SyncCookie, xcb_generic_error_t**) = nullptr;
    SyncCookie (*listCounters)(xcb_connection_t*) = nullptr;
    SyncListReply* (*listCountersReply)(xcb_connection_t*, SyncCookie, xcb_generic_error_t**) = nullptr;
    SyncSystemCounterIterator (*countersIterator)(const SyncListReply*) = nullptr;
    char* (*counterName)(const SyncSystemCounter*) = nullptr;
    int (*counterNameLength)(const SyncSystemCounter*) = nullptr;
    void (*counterNext)(SyncSystemCounterIterator*) = nullptr;
    SyncCookie (*queryCounter)(xcb_connection_t*, uint32_t) = nullptr;
    SyncQueryCounterReply* (*queryCounterReply)(xcb_connection_t*, SyncCookie, xcb_generic_error_t**) = nullptr;

    bool HasSync() const
    {
        return initialize && initializeReply && listCounters && listCountersReply && countersIterator &&
               counterName && counterNameLength && counterNext && queryCounter && queryCounterReply;
    }
};

template <typename F>
void Bind(void* lib, const char* name, F& f)
{
    f = lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
}

const XCalls& X()
{
    static const XCalls calls = [] {
        XCalls x;
        void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
        Bind(xcb, "xcb_query_pointer", x.pointer);
        Bind(xcb, "xcb_query_pointer_reply", x.pointerReply);
        Bind(xcb, "xcb_get_setup", x.setup);
        Bind(xcb, "xcb_setup_roots_iterator", x.roots);
        Bind(xcb, "xcb_get_input_focus", x.focus);
        Bind(xcb, "xcb_get_input_focus_reply", x.focusReply);
        void* sync = dlopen("libxcb-sync.so.1", RTLD_LAZY | RTLD_NOLOAD);
        Bind(sync, "xcb_sync_initialize", x.initialize);
        Bind(sync, "xcb_sync_initialize_reply", x.initializeReply);
        Bind(sync, "xcb_sync_list_system_counters", x.listCounters);
        Bind(sync, "xcb_sync_list_system_counters_reply", x.listCountersReply);
        Bind(sync, "xcb_sync_list_system_counters_counters_iterator", x.countersIterator);
        Bind(sync, "xcb_sync_systemcounter_name", x.counterName);
        Bind(sync, "xcb_sync_systemcounter_name_length", x.counterNameLength);
        Bind(sync, "xcb_sync_systemcounter_next", x.counterNext);
        Bind(sync, "xcb_sync_query_counter", x.queryCounter);
        Bind(sync, "xcb_sync_query_counter_reply", x.queryCounterReply);
        return x;
    }();
    return calls;
}

xcb_connection_t* XConnection()
{
    if (!OnX())
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The server's clock as a counter of the synchronisation extension
// ("SERVERTIME", milliseconds of the clock that stamps the input events);
// 0 where the server has none.
uint32_t ServerTimeCounter(xcb_connection_t* c)
{
    static const uint32_t counter = [c]() -> uint32_t {
        const XCalls& x = X();
        if (!x.HasSync())
            return 0;
        std::free(x.initializeReply(c, x.initialize(c, 3, 1), nullptr));
        SyncListReply* list = x.listCountersReply(c, x.listCounters(c), nullptr);
        if (!list)
            return 0;
        uint32_t found = 0;
        const QLatin1String wanted("SERVERTIME");
        for (SyncSystemCounterIterator it = x.countersIterator(list); it.rem > 0; x.counterNext(&it)) {
            // On the wire the name follows the 14 bytes of the record; some
            // versions of the library point two bytes past it.
            const int length = x.counterNameLength(it.data);
            const QLatin1String wire(reinterpret_cast<const char*>(it.data) + kSyncCounterHead, length);
            if (wire == wanted || QLatin1String(x.counterName(it.data), length) == wanted) {
                found = it.data->counter;
                break;
            }
        }
        std::free(list);
        return found;
    }();
    return counter;
}

// The counter for a moment the server gave in its own milliseconds, seen by
// the program at `now`: `now` when it follows within half the stamp's span,
// else the middle of the span (the program was kept from running).
qint64 FromServerMs(quint32 serverMs, qint64 now)
{
    const std::optional<qint64> stamped = PerfCounterAtMonotonicMs(serverMs);
    if (!stamped || now < *stamped)
        return now;
    return std::min(now, *stamped + StampSpanNs() / 2);
}

}  // namespace

qint64 WaitUntilDrawn()
{
    xcb_connection_t* c = XConnection();
    const XCalls& x = X();
    if (!c)
        return PerfCounterRead();
    // The server answers in order: its answer comes after it has drawn.
    // The server's clock read with it tells when that was, should the
    // program get the answer late.
    if (const uint32_t serverTime = ServerTimeCounter(c)) {
        if (SyncQueryCounterReply* r = x.queryCounterReply(c, x.queryCounter(c, serverTime), nullptr)) {
            const quint32 serverMs = r->value.lo;
            std::free(r);
            return FromServerMs(serverMs, PerfCounterRead());
        }
    }
    if (x.focus && x.focusReply)
        std::free(x.focusReply(c, x.focus(c), nullptr));
    return PerfCounterRead();
}

void PrepareDisplayTime()
{
    StampSpanNs();
    X();
    if (xcb_connection_t* c = XConnection())
        ServerTimeCounter(c);
}

qint64 InputEventCounter(quint64 timestampMs)
{
    const qint64 now = PerfCounterRead();
    if (!StampsForTest().value_or(OnX()))
        return now;
    return FromServerMs(quint32(timestampMs), now);
}

std::optional<Qt::MouseButtons> PointerButtonsHeld()
{
    if (PointerForTest())
        return PointerForTest()();
    xcb_connection_t* c = XConnection();
    const XCalls& x = X();
    if (!c || !x.pointer || !x.pointerReply || !x.setup || !x.roots)
        return std::nullopt;
    const xcb_screen_iterator_t screens = x.roots(x.setup(c));
    if (!screens.rem || !screens.data)
        return std::nullopt;
    xcb_query_pointer_reply_t* r = x.pointerReply(c, x.pointer(c, screens.data->root), nullptr);
    if (!r)
        return std::nullopt;
    const uint16_t mask = r->mask;
    std::free(r);
    Qt::MouseButtons held;
    if (mask & XCB_BUTTON_MASK_1)
        held |= Qt::LeftButton;
    if (mask & XCB_BUTTON_MASK_2)
        held |= Qt::MiddleButton;
    if (mask & XCB_BUTTON_MASK_3)
        held |= Qt::RightButton;
    return held;
}

void SetPointerButtonsForTest(std::function<std::optional<Qt::MouseButtons>()> held)
{
    PointerForTest() = std::move(held);
}

void SetInputStampsForTest(std::optional<bool> monotonicStamps) { StampsForTest() = monotonicStamps; }

}  // namespace kv
