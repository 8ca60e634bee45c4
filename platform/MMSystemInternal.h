#pragma once
// The clock's state inside platform/: only the test seam's build has one, for the
// manual clock. The program always reads the system clock.
#include <cstdint>

#ifdef ZQ_TEST_SEAM
namespace mmsystem {

struct ClockState {
    bool manual = false;         // timeGetTime reads now, and Sleep advances it
    std::uint32_t now = 0;
};
ClockState& Clock();

}  // namespace mmsystem
#endif
