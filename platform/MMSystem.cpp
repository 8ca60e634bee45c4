#include "platform/MMSystem.h"

#include <time.h>

#include "platform/MMSystemInternal.h"

#ifdef ZQ_TEST_SEAM
namespace mmsystem {
ClockState& Clock() {
    static ClockState state;
    return state;
}
}  // namespace mmsystem
#endif

DWORD timeGetTime() {
#ifdef ZQ_TEST_SEAM
    const mmsystem::ClockState& clock = mmsystem::Clock();
    if (clock.manual) return clock.now;
#endif
    // Since boot, not since start: the random seed differs from run to run.
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    const std::uint64_t ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<DWORD>(ms);  // wraps after about 49.7 days, as on Windows
}

UINT timeBeginPeriod(UINT) { return TIMERR_NOERROR; }
UINT timeEndPeriod(UINT) { return TIMERR_NOERROR; }

void Sleep(DWORD ms) {
#ifdef ZQ_TEST_SEAM
    mmsystem::ClockState& clock = mmsystem::Clock();
    if (clock.manual) {
        clock.now += ms;
        return;
    }
#endif
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {
    }
}
