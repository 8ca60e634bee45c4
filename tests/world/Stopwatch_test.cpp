/*
 * Checks how Stopwatch carries frames into seconds and seconds into minutes, using the frame rate
 * held by the one Application. The fixture sets that rate to 62 before each test and back to 0
 * afterwards, because it is shared with other tests. A watch counts only after Reset or
 * SetRunning(1).
 */
#include "game/world/Stopwatch.h"

#include <gtest/gtest.h>

#include "game/Application.h"

namespace {

class StopwatchTest : public ::testing::Test {
protected:
    void SetUp() override { Application::GetInstance().m_fps = 62; }
    void TearDown() override { Application::GetInstance().m_fps = 0; }
    Stopwatch watch;
};

TEST_F(StopwatchTest, TurnsFiftyNineSecondsIntoAMinuteAfterOneMeasuredSecond) {
    watch.Reset();
    watch.SetTime(0, 59, 0);
    // At 62 frames a second, 61 ticks give 0:59 and 61 frames; the 62nd carries through both
    // places.
    for (int i = 0; i < 61; ++i) watch.Tick();
    EXPECT_EQ(watch.GetMinutes(), 0);
    EXPECT_EQ(watch.GetSeconds(), 59);
    watch.Tick();
    EXPECT_EQ(watch.GetMinutes(), 1);
    EXPECT_EQ(watch.GetSeconds(), 0);
}

TEST_F(StopwatchTest, CountsMinutesPastAHundred) {
    watch.Reset();
    watch.SetTime(104, 59, 61);
    watch.Tick();
    EXPECT_EQ(watch.GetMinutes(), 105);
    EXPECT_EQ(watch.GetSeconds(), 0);
}

TEST_F(StopwatchTest, AcceptsOnlyZeroAndOneAsRunningStates) {
    struct Case {
        int state;
        bool running;
    };
    // The order matters: 2 and -1 are tried on a stopped watch, then 2 and 7 on a running one, so
    // an ignored value must keep either state.
    const Case cases[] = {{0, false}, {2, false}, {-1, false}, {1, true}, {2, true}, {7, true}};
    watch.Reset();
    for (const Case& c : cases) {
        watch.SetRunning(c.state);
        EXPECT_EQ(watch.IsRunning(), c.running) << "SetRunning(" << c.state << ")";
    }
    watch.SetRunning(0);
    watch.SetTime(0, 10, 5);
    watch.Tick();
    EXPECT_EQ(watch.GetSeconds(), 10);
    EXPECT_EQ(watch.GetFrames(), 5) << "a stopped watch does not count";
}

TEST_F(StopwatchTest, StandsStillUntilResetAndCountsASecondAFrameBeforeTheRateIsMeasured) {
    for (int i = 0; i < 100; ++i) watch.Tick();
    EXPECT_EQ(watch.GetSeconds(), 0) << "never reset: not running";
    Application::GetInstance().m_fps = 0;
    watch.Reset();
    for (int i = 0; i < 61; ++i) watch.Tick();
    EXPECT_EQ(watch.GetMinutes(), 1);
    EXPECT_EQ(watch.GetSeconds(), 1);
}

}  // namespace
