/*
 * Follows one bat through its cycle of hanging, waking, flying and settling, then checks how it
 * strikes an astronaut it overlaps. The state and m_animationCount together decide when it moves
 * on, so tests write both to start right before the step they want to see. Waking depends on the
 * distance between the astronaut and the bat's home. Strikes are paced by the stage's hit timer,
 * which is loaded from the measured frame rate.
 */
#include "game/world/Bat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/world/ObjectFixture.h"

namespace {

constexpr float kHomeX = 0.0f;
constexpr float kHomeY = 3000.0f;

class BatTest : public objecttest::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        bat.SetStage(stage);
        bat.SetCamera(&stage->m_camera);
        bat.Init(kHomeX, kHomeY);
        // Init leaves the state alone, so it has to be set by hand here and again wherever a test
        // starts over.
        bat.m_state = Bat::kHanging;
    }
    Bat bat;
};

TEST_F(BatTest, WakesWhenTheAstronautIsWithin312PixelsOfItsHome) {
    struct Case {
        const char* name;
        float distance;
        bool insideBlackHole;
        int state;
    };
    const Case cases[] = {
        {"300 pixels away", 300.0f, false, Bat::kWaking},
        {"311 pixels away", 311.0f, false, Bat::kWaking},
        {"320 pixels away", 320.0f, false, Bat::kHanging},
        {"300 pixels away inside a black hole", 300.0f, true, Bat::kHanging},
    };
    for (const Case& c : cases) {
        bat.Init(kHomeX, kHomeY);
        bat.m_state = Bat::kHanging;
        // With the count at 69 a single Update is enough to leave hanging, if the astronaut can be
        // reached.
        bat.m_animationCount = 69;
        PlaceAstronaut(kHomeX + c.distance, kHomeY);
        player->m_insideBlackHole = c.insideBlackHole;
        bat.Update();
        EXPECT_EQ(bat.m_state, c.state) << c.name;
        EXPECT_EQ(bat.m_x, kHomeX) << c.name << ": it does not leave before the wind-up";
    }
}

TEST_F(BatTest, ReachIsMeasuredFromHomeNotFromWhereTheBatIs) {
    // The bat itself is only 70 pixels from the astronaut, but its home is 320 away, beyond the
    // 312 limit.
    bat.m_x = kHomeX + 250.0f;
    bat.m_animationCount = 69;
    PlaceAstronaut(kHomeX + 320.0f, kHomeY);
    bat.Update();
    EXPECT_EQ(bat.m_state, Bat::kHanging);
    EXPECT_FLOAT_EQ(bat.m_vx, -5.0f) << "it heads home instead";
}

TEST_F(BatTest, WindsUpTakesOffChasesAndSettlesBackHome) {
    PlaceAstronaut(kHomeX + 200.0f, kHomeY + 100.0f);
    bat.m_animationCount = 69;
    bat.Update();
    ASSERT_EQ(bat.m_state, Bat::kWaking);
    // Starts at 1 for the Update that woke the bat. The count then needs 34 steps of 2 to go from
    // 68 to 0, which makes 35. The cap of 100 ends the loop if the state never changes.
    int frames = 1;
    while (bat.m_state == Bat::kWaking && frames < 100) {
        bat.Update();
        ++frames;
    }
    // The frame that ends the wind-up already takes off and chases.
    EXPECT_EQ(bat.m_state, Bat::kFlying);
    EXPECT_EQ(frames, 35) << "68 counted down by 2 to 0";

    // The speed belongs to the whole vector, not to each axis, so a diagonal chase is no faster
    // than a level one.
    const float speed = std::hypot(bat.m_vx, bat.m_vy);
    EXPECT_NEAR(speed, 5.0f, 1e-4f);
    EXPECT_GT(bat.m_vx, 0.0f);
    EXPECT_EQ(bat.m_facing, -1.0f) << "the astronaut is to its right";

    // The astronaut leaves: the bat flies home at the same speed and lands there.
    PlaceAstronaut(kHomeX + 2000.0f, kHomeY);
    for (int i = 0; i < 100 && bat.m_state == Bat::kFlying; ++i) bat.Update();
    EXPECT_EQ(bat.m_state, Bat::kSettling);
    // Compared exactly, because landing must put the bat on its home point itself; an offset left
    // over would grow with every flight.
    EXPECT_EQ(bat.m_x, kHomeX);
    EXPECT_EQ(bat.m_y, kHomeY);
    EXPECT_EQ(bat.m_animationCount, 0);
    // Settling begins with the count at 0, and 70 updates are enough to bring the bat back to
    // hanging.
    for (int i = 0; i < 70; ++i) bat.Update();
    EXPECT_EQ(bat.m_state, Bat::kHanging);
}

TEST_F(BatTest, AnOverlappingBatStaysPutAndStrikesOncePerMeasuredSecond) {
    PlaceAstronaut(kHomeX, kHomeY - 100.0f);
    bat.m_state = Bat::kFlying;
    bat.m_x = kHomeX;
    bat.m_y = kHomeY - 60.0f;  // its bottom 2 pixels below the astronaut's top
    int strikes = 0;
    for (int frame = 0; frame <= 120; ++frame) {
        // The first strike loads the timer with 60. Counted down once a frame it reaches 0 in
        // frame 60, which allows the second strike, and again in frame 120.
        CountDownHitTimer();
        const float before = player->GetOxygen();
        stage->m_hit = false;
        bat.Update();
        if (player->GetOxygen() < before) {
            ++strikes;
            EXPECT_EQ(before - player->GetOxygen(), 10.0f) << "frame " << frame;
            EXPECT_EQ(stage->m_hitTimer, 60) << "frame " << frame;
            EXPECT_TRUE(stage->m_hit) << "frame " << frame;
            EXPECT_EQ(stage->m_hitKind, 0) << "frame " << frame;
            EXPECT_EQ(player->GetHurtTimer(), 60) << "frame " << frame;
        }
        EXPECT_EQ(bat.m_x, kHomeX) << "frame " << frame;
        EXPECT_EQ(bat.m_y, kHomeY - 60.0f) << "frame " << frame;
    }
    EXPECT_EQ(strikes, 3) << "frames 0, 60 and 120";
}

TEST_F(BatTest, BothEdgeTestsStrikeInOneFrameWhileNoRateIsMeasured) {
    // The strike loads the hit timer with the rate, here 0, so the timer does not hold back the
    // second edge test of the same frame. Two strikes of 10 take the oxygen from 200 to 180.
    Application::GetInstance().m_fps = 0;
    PlaceAstronaut(kHomeX, kHomeY - 100.0f);
    bat.m_state = Bat::kFlying;
    bat.m_y = kHomeY - 60.0f;
    bat.Update();
    EXPECT_EQ(player->GetOxygen(), 180.0f);
    EXPECT_EQ(stage->m_hitTimer, 0);
}

TEST_F(BatTest, DoesNotStrikeDuringTheGoalWarp) {
    PlaceAstronaut(kHomeX, kHomeY - 100.0f);
    player->m_goalWarp = true;
    bat.m_state = Bat::kFlying;
    bat.m_y = kHomeY - 60.0f;
    // Same overlap as in the strike tests, so the goal warp alone accounts for the untouched
    // oxygen.
    bat.Update();
    EXPECT_EQ(player->GetOxygen(), 200.0f);
    EXPECT_NE(bat.m_y, kHomeY - 60.0f) << "nor does it stop";
}

TEST_F(BatTest, InitPutsItHomeButKeepsItsState) {
    // Every field gets a value that differs from what Init should leave, so one that was skipped
    // would show.
    bat.m_state = Bat::kFlying;
    bat.m_x = 400.0f;
    bat.m_vx = 3.0f;
    bat.m_animationCount = 33;
    bat.Init(kHomeX, kHomeY);
    EXPECT_EQ(bat.m_state, Bat::kFlying);
    EXPECT_EQ(bat.m_x, kHomeX);
    EXPECT_EQ(bat.m_vx, 0.0f);
    EXPECT_EQ(bat.m_animationCount, 0);
}

}  // namespace
