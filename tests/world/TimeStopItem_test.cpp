/*
 * Checks the item that halts the stage's stopwatch for ten seconds, along with its pick-up box and
 * the satellites circling it. The item, the stopwatch and the time-stop flag work together: a
 * pick-up stops the watch and raises the flag, and later updates of the same item count the hold
 * and undo both. An item must therefore go on being updated after it is taken. Frame keeps the
 * order of play, with the tick before the item.
 */
#include "game/world/TimeStopItem.h"

#include <gtest/gtest.h>

#include "tests/world/ObjectFixture.h"

namespace {

constexpr float kX = 128.0f;
constexpr float kY = 6000.0f;

class TimeStopItemTest : public objecttest::ObjectTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines below use the stage and the astronaut.
        ObjectTest::SetUp();
        stage->m_stopwatch.Reset();
        stage->m_stopwatch.SetRunning(1);
        item.Place(kX, kY);
        // Far above the item, so nothing is taken until a test moves the astronaut.
        PlaceAstronaut(kX, kY + 3000.0f);
    }
    // One stage frame as far as the clock is concerned: the tick comes before the cells.
    void Frame(TimeStopItem& which, float x = kX, float y = kY) {
        stage->m_stopwatch.Tick();
        which.Update(x, y, game);
    }
    TimeStopItem item;
};

TEST_F(TimeStopItemTest, StopsTheStopwatchForExactlyTenMeasuredSeconds) {
    PlaceAstronaut(kX + 40.0f, kY);
    Frame(item);
    EXPECT_FALSE(item.m_live);
    EXPECT_TRUE(stage->m_timeStopFlag);
    EXPECT_FALSE(stage->m_stopwatch.IsRunning());
    EXPECT_EQ(game->m_rankRecord.itemCount, 1);
    // The hold is ten times the frame rate, here 10 * 60 = 600. The pick-up is frame 0, so frames
    // 1 to 599 must stay stopped and the next one starts the watch.
    for (int frame = 1; frame < 600; ++frame) {
        Frame(item);
        ASSERT_FALSE(stage->m_stopwatch.IsRunning()) << "frame " << frame;
    }
    Frame(item);
    EXPECT_TRUE(stage->m_stopwatch.IsRunning()) << "600 frames after the pick-up";
    EXPECT_FALSE(stage->m_timeStopFlag);
    EXPECT_EQ(game->m_rankRecord.itemCount, 1);
}

TEST_F(TimeStopItemTest, BeforeARateIsMeasuredEveryFrameCountsAsASecond) {
    // With a rate of 0 each update counts as a whole second, so the hold lasts ten updates.
    Application::GetInstance().m_fps = 0;
    PlaceAstronaut(kX, kY);
    Frame(item);
    for (int frame = 1; frame < 10; ++frame) Frame(item);
    EXPECT_FALSE(stage->m_stopwatch.IsRunning());
    Frame(item);
    EXPECT_TRUE(stage->m_stopwatch.IsRunning()) << "ten frames after the pick-up";
}

TEST_F(TimeStopItemTest, TheFirstOfTwoHoldsToEndStartsTheClockAgain) {
    TimeStopItem second;
    second.Place(kX + 512.0f, kY);
    PlaceAstronaut(kX, kY);
    Frame(item);
    second.Update(kX + 512.0f, kY, game);
    for (int frame = 1; frame <= 300; ++frame) {
        Frame(item);
        second.Update(kX + 512.0f, kY, game);
        // The move comes after both updates of frame 300, so the second item is taken in frame
        // 301. At frame 600 the first hold ends and restarts the clock, though the second has run
        // for only 299 frames. The items keep separate counts but share one flag and one watch.
        if (frame == 300) PlaceAstronaut(kX + 512.0f, kY);
    }
    for (int frame = 301; frame <= 600; ++frame) {
        Frame(item);
        second.Update(kX + 512.0f, kY, game);
    }
    EXPECT_TRUE(stage->m_stopwatch.IsRunning()) << "ten seconds after the first pick-up";
    EXPECT_FALSE(stage->m_timeStopFlag);
    EXPECT_TRUE(second.m_holding);
    EXPECT_EQ(game->m_rankRecord.itemCount, 2);
}

TEST_F(TimeStopItemTest, IsNotPickedUpWhileTheAstronautIsNotAlive) {
    PlaceAstronaut(kX, kY);
    player->m_alive = false;
    Frame(item);
    EXPECT_TRUE(item.m_live);
    EXPECT_TRUE(stage->m_stopwatch.IsRunning());
}

TEST_F(TimeStopItemTest, PickUpBoxIsThirtyTwoAgainstTheAstronautsSixteenByThirtyTwo) {
    struct Case {
        const char* name;
        float dx, dy;
        bool taken;
    };
    // Half sizes add up to 32 + 16 = 48 across and 32 + 32 = 64 upwards. The comparison is strict,
    // so a distance of exactly 48 or 64 does not pick up.
    const Case cases[] = {
        {"beside, just inside", 47.5f, 0.0f, true},
        {"beside, edges touching", 48.0f, 0.0f, false},
        {"above, just inside", 0.0f, 63.5f, true},
        {"above, edges touching", 0.0f, 64.0f, false},
    };
    for (const Case& c : cases) {
        // Placing the item again makes it live, which the cases after a successful pick-up need.
        item.Place(kX, kY);
        PlaceAstronaut(kX + c.dx, kY + c.dy);
        item.Update(kX, kY, game);
        EXPECT_EQ(!item.m_live, c.taken) << c.name;
    }
}

TEST_F(TimeStopItemTest, SatellitesBlinkInTenFramesAndSwingThroughTheCentre) {
    for (int frame = 1; frame <= 9; ++frame) Frame(item);
    // The value drops by 0.1 a frame, from 1.0 to 0.1 after nine; the tenth frame sets it back to
    // exactly 1, so rounding errors do not build up.
    EXPECT_NEAR(item.m_blink, 0.1f, 1e-5f);
    Frame(item);
    EXPECT_EQ(item.m_blink, 1.0f);
    for (int frame = 11; frame <= 30; ++frame) Frame(item);
    // Inner angle 90 degrees: the first inner pair at its widest, the second through the centre.
    EXPECT_NEAR(item.m_satellites[0].x, kX + 50.0f, 1e-3f);
    EXPECT_NEAR(item.m_satellites[0].y, kY - 25.0f, 1e-3f);
    EXPECT_NEAR(item.m_satellites[2].x, kX, 1e-3f);
    EXPECT_NEAR(item.m_satellites[5].x, kX + 100.0f, 1e-3f);
    EXPECT_NEAR(item.m_satellites[5].y, kY + 40.0f, 1e-3f);
    item.LateUpdate(&stage->m_camera);
    // Row 3 of the matrix holds the translation, which is relative to the camera, while x and y
    // stay in map coordinates.
    EXPECT_FLOAT_EQ(item.m_satellites[5].world.m[3][0], item.m_satellites[5].x - stage->m_camera.x);
}

TEST_F(TimeStopItemTest, PlaceKeepsTheOuterAngleAndRearmsTheRest) {
    for (int i = 0; i < 7; ++i) Frame(item);
    item.Place(kX, kY);
    // The angle grows by 3 degrees a frame, so 7 frames give 21, and Place leaves it there.
    EXPECT_EQ(item.m_outerAngle, 21.0f);
    EXPECT_EQ(item.m_innerAngle, 0.0f);
    EXPECT_EQ(item.m_blink, 1.0f);
    EXPECT_TRUE(item.m_live);
    EXPECT_FALSE(item.m_holding);
}

}  // namespace
