/*
 * Under the manual clock, time moves through Sleep and wraps at 32 bits; the real clock must
 * advance across a Sleep.
 */
#include <gtest/gtest.h>

#include "platform/MMSystem.h"
#include "platform/TestSeam.h"

TEST(Clock, ManualClockAdvancesOnlyThroughSleep) {
    testseam::UseManualClock(true, 0xFFFFFFF0u);
    EXPECT_EQ(timeGetTime(), 0xFFFFFFF0u);
    // 0xFFFFFFF0 + 0x20 exceeds 32 bits, leaving 0x10.
    Sleep(0x20);
    EXPECT_EQ(timeGetTime(), 0x10u);  // wraps as the 32-bit clock does
    testseam::UseManualClock(false);
}

TEST(Clock, RealClockMovesForwardAcrossASleep) {
    testseam::UseManualClock(false);
    const DWORD before = timeGetTime();
    Sleep(5);
    const DWORD elapsed = timeGetTime() - before;
    EXPECT_GE(elapsed, 4u);
}
