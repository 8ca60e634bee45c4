// The clock half of the test seam.
#include "platform/MMSystemInternal.h"
#include "platform/TestSeam.h"

namespace testseam {

void UseManualClock(bool manual, std::uint32_t startMs) {
    mmsystem::Clock().manual = manual;
    mmsystem::Clock().now = startMs;
}
bool IsManualClock() { return mmsystem::Clock().manual; }
void AdvanceClock(std::uint32_t ms) { mmsystem::Clock().now += ms; }
std::uint32_t ManualClockNow() { return mmsystem::Clock().now; }

}  // namespace testseam
