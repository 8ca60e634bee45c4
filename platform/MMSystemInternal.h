#pragma once
// The clock's state inside platform/. The program never leaves the defaults; the test
// seam (platform_testseam) turns the manual clock on.
#include <cstdint>

namespace mmsystem {

struct ClockState {
    bool manual = false;         // timeGetTime reads now, and Sleep advances it
    std::uint32_t now = 0;
};
ClockState& Clock();

}  // namespace mmsystem
