#include "platform/MMSystem.h"

#include <time.h>

#include "platform/TestSeam.h"

namespace {
bool g_manual = false;
std::uint32_t g_manualNow = 0;
}  // namespace

DWORD timeGetTime() {
    if (g_manual) return g_manualNow;
    // Since boot, not since start: the random seed differs from run to run.
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    const std::uint64_t ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<DWORD>(ms);  // wraps after about 49.7 days, as on Windows
}

UINT timeBeginPeriod(UINT) { return TIMERR_NOERROR; }
UINT timeEndPeriod(UINT) { return TIMERR_NOERROR; }

void Sleep(DWORD ms) {
    if (g_manual) {
        g_manualNow += ms;
        return;
    }
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {
    }
}

namespace testseam {
void UseManualClock(bool manual, std::uint32_t startMs) {
    g_manual = manual;
    g_manualNow = startMs;
}
bool IsManualClock() { return g_manual; }
void AdvanceClock(std::uint32_t ms) { g_manualNow += ms; }
std::uint32_t ManualClockNow() { return g_manualNow; }
}  // namespace testseam
