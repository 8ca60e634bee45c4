/*
 * Puts a walking alien on a test stage and checks its turns at '?' markers, its firing cone and
 * reach, its bullets and its animation counter. One Update turns, walks two pixels, decides on a
 * shot and moves and hit-tests the bullets, so several tests depend on what the previous frame
 * left behind. Hits are seen through the shared player and stage: oxygen, hurt timer, hit timer
 * and hit kind. The astronaut starts far out of reach, and a test brings it closer when it wants a
 * shot or a hit.
 */
#include "game/world/Alien.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/world/ObjectFixture.h"

namespace {

using objecttest::CellX;
using objecttest::CellY;

constexpr int kRow = 100;
constexpr float kFar = 5000.0f;  // astronaut height that nothing reaches

class AlienTest : public objecttest::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        PlaceAstronaut(0.0f, CellY(kRow) + kFar);
    }
    // Wired as a map cell wires its walker.
    void Wire(Alien& alien, float range, float x, float y) {
        // The alien keeps working with the stage, camera and cell centre passed here. All three
        // belong to the fixture, so they outlive the aliens, which are locals of the tests.
        alien.SetStage(stage);
        alien.SetCamera(&stage->m_camera);
        alien.SetPositionLink(&cellCentre);
        alien.SetRange(range);
        alien.Init(x, y);
    }
    DirectX::SimpleMath::Vector2 cellCentre;
};

TEST_F(AlienTest, TurnsOnceAtEachOfTwoMarkersFiveCellsApart) {
    Lay(kRow, 5, '?');
    Lay(kRow, 10, '?');
    Alien alien;
    Wire(alien, 300.0f, CellX(7), CellY(kRow));
    std::vector<float> turnedAt;  // the alien's x at the start of each turning frame
    int direction = alien.m_direction;
    for (int frame = 0; frame < 400; ++frame) {
        // Taken before Update, because the marker test uses the position at the start of the
        // frame. At 64 pixels the boxes merely touch; at 62 they overlap and the alien turns. It
        // walks back to 64 in that same frame, so the next frame does not turn it again.
        const float x = alien.m_x;
        alien.Update();
        if (alien.m_direction != direction) {
            turnedAt.push_back(x);
            direction = alien.m_direction;
        }
    }
    ASSERT_GE(turnedAt.size(), 3u);
    EXPECT_EQ(turnedAt[0], CellX(10) - 62.0f) << "first overlap of the boxes";
    EXPECT_EQ(turnedAt[1], CellX(5) + 62.0f);
    EXPECT_EQ(turnedAt[2], CellX(10) - 62.0f);
    EXPECT_EQ(alien.m_facing, alien.m_direction == Alien::kWalkingRight ? 1.0f : -1.0f);
}

TEST_F(AlienTest, TwoMarkersOverlappedAtOnceCancelOut) {
    Lay(kRow, 10, '?');
    Lay(kRow, 11, '?');
    Alien alien;
    // Midway between the two markers both boxes overlap. Each one reverses the direction, so the
    // alien ends up walking right as before and moves from +32 to +34.
    Wire(alien, 300.0f, CellX(10) + 32.0f, CellY(kRow));
    alien.Update();
    EXPECT_EQ(alien.m_direction, Alien::kWalkingRight);
    EXPECT_EQ(alien.m_x, CellX(10) + 34.0f);
}

TEST_F(AlienTest, FiresOnlyIntoTheQuarterAheadAndAboveWithinRange) {
    struct Case {
        const char* name;
        float range;
        bool walkingLeft;
        float dx, dy;  // astronaut from the alien at the start of the frame
        bool fires;
    };
    // The reach is the range plus 32, and the distance must be below it: range 300 gives 332, so
    // 331 fires and 332 does not. The quarter runs from level ahead to straight up. With (100,
    // 150) the distance is about 180, well in reach, but an alien walking left has that point
    // behind it.
    const Case cases[] = {
        {"straight above, reach 532", 500.0f, false, 0.0f, 400.0f, true},
        {"straight above, reach 332", 300.0f, false, 0.0f, 400.0f, false},
        {"level ahead walking right", 300.0f, false, 200.0f, 0.0f, true},
        {"level behind walking right", 300.0f, false, -200.0f, 0.0f, false},
        {"ahead and just below", 300.0f, false, 200.0f, -5.0f, false},
        {"ahead and above", 300.0f, false, 150.0f, 150.0f, true},
        {"level ahead walking left", 300.0f, true, -200.0f, 0.0f, true},
        {"level behind walking left", 300.0f, true, 200.0f, 0.0f, false},
        {"up and back walking left", 300.0f, true, 100.0f, 150.0f, false},
        {"just inside reach", 300.0f, false, 0.0f, 331.0f, true},
        {"at the reach", 300.0f, false, 0.0f, 332.0f, false},
    };
    for (const Case& c : cases) {
        Alien alien;
        Wire(alien, c.range, 0.0f, CellY(kRow));
        if (c.walkingLeft) {
            // Direction and facing are separate fields, so a test that turns the alien by hand has
            // to set both.
            alien.m_direction = Alien::kWalkingLeft;
            alien.m_facing = -1.0f;
        }
        alien.Update();  // sets the cone of its walking direction
        PlaceAstronaut(alien.m_x + c.dx, alien.m_y + c.dy);
        alien.Update();
        EXPECT_EQ(alien.m_bullets[0].IsLive(), c.fires) << c.name;
        EXPECT_FALSE(alien.m_bullets[1].IsLive()) << c.name << ": one bullet a frame";
        // Out of reach again, so the warm-up Update of the next alien cannot fire.
        PlaceAstronaut(0.0f, CellY(kRow) + kFar);
    }
}

TEST_F(AlienTest, AfterATurnTheOldConeHoldsForOneFrame) {
    Lay(kRow, 10, '?');
    Alien alien;
    // At 64 pixels the first Update finds no overlap and only walks. The second starts at 62 and
    // turns, and the third is the first to use the cone for walking left.
    Wire(alien, 300.0f, CellX(10) - 64.0f, CellY(kRow));
    alien.Update();  // cone of walking right; now 62 pixels from the marker
    PlaceAstronaut(alien.m_x - 200.0f, alien.m_y);
    alien.Update();  // turns, but tests the old cone
    EXPECT_EQ(alien.m_direction, Alien::kWalkingLeft);
    EXPECT_FALSE(alien.m_bullets[0].IsLive());
    alien.Update();
    EXPECT_TRUE(alien.m_bullets[0].IsLive());
}

TEST_F(AlienTest, FiveBulletsInFiveFramesCostFiveOxygenWhateverTheHitTimer) {
    Alien alien;
    Wire(alien, 300.0f, 0.0f, CellY(kRow));
    alien.Update();
    // So close that a bullet hits in the frame it is fired. Each frame therefore costs one oxygen,
    // from 200 down to 195 after five.
    PlaceAstronaut(alien.m_x + 20.0f, alien.m_y);
    for (int frame = 1; frame <= 5; ++frame) {
        stage->m_hitTimer = 2;  // a running timer holds no bullet back
        // Cleared before each Update, so finding it true proves that this frame's bullet set it.
        stage->m_hit = false;
        alien.Update();
        EXPECT_EQ(player->GetOxygen(), 200.0f - frame) << "frame " << frame;
        EXPECT_EQ(stage->m_hitTimer, 3) << "frame " << frame;
        EXPECT_TRUE(stage->m_hit) << "frame " << frame;
        // The character '0', not the number 0 that a bat's strike leaves in the same field.
        EXPECT_EQ(stage->m_hitKind, '0') << "frame " << frame;
        EXPECT_EQ(player->GetHurtTimer(), 60) << "frame " << frame;
    }
}

TEST_F(AlienTest, EachLiveBulletIsHitTestedByItself) {
    Alien alien;
    Wire(alien, 300.0f, 0.0f, CellY(kRow));
    PlaceAstronaut(-100.0f, CellY(kRow));  // behind it: no new shot
    // Aimed left from 10 pixels to the right of the astronaut. Slot 3 is live while the slots
    // before it are idle, so the hit test has to look at every slot and not stop at the first idle
    // one.
    alien.m_bullets[3].Fire(-90.0f, CellY(kRow), 3.14159265f);
    alien.Update();
    EXPECT_FALSE(alien.m_bullets[3].IsLive());
    EXPECT_FALSE(alien.m_bullets[0].IsLive());
    EXPECT_EQ(player->GetOxygen(), 199.0f);
}

TEST_F(AlienTest, BulletsDoNotHitADeadAstronaut) {
    Alien alien;
    Wire(alien, 300.0f, 0.0f, CellY(kRow));
    PlaceAstronaut(-100.0f, CellY(kRow));
    player->m_alive = false;
    alien.m_bullets[0].Fire(-90.0f, CellY(kRow), 3.14159265f);
    alien.Update();
    // The bullet flies on through the body: it is neither used up nor does it take oxygen.
    EXPECT_TRUE(alien.m_bullets[0].IsLive());
    EXPECT_EQ(player->GetOxygen(), 200.0f);
}

TEST(AlienBullet, EndsOnItsHundredAndTwentiethMove) {
    AlienBullet bullet;
    bullet.ResetSpeed();
    bullet.Fire(0.0f, 0.0f, 0.0f);
    // Ten pixels a move give 1190 after 119 moves. Move 120 still advances the bullet to 1200 and
    // ends it in the same call.
    for (int move = 1; move <= 119; ++move) {
        bullet.Move();
        ASSERT_TRUE(bullet.IsLive()) << "move " << move;
    }
    EXPECT_FLOAT_EQ(bullet.GetPosition().x, 1190.0f);
    bullet.Move();
    EXPECT_FALSE(bullet.IsLive());
    bullet.Move();
    EXPECT_FLOAT_EQ(bullet.GetPosition().x, 1200.0f) << "an idle bullet stays put";
}

TEST_F(AlienTest, AnimationClockResetsEveryFrameUntilARateIsMeasured) {
    Alien alien;
    Wire(alien, 300.0f, 0.0f, CellY(kRow));
    Application::GetInstance().m_fps = 0;
    for (int i = 0; i < 3; ++i) alien.Update();
    EXPECT_EQ(alien.m_frameCounter, 0);
    EXPECT_EQ(alien.m_animationFrame, 0);
    Application::GetInstance().m_fps = 60;
    // The counter is cleared once it passes the measured rate, so at 60 it still stands after 60
    // updates and falls to 0 on the 61st. With a rate of 0 the first step already passes it.
    for (int i = 0; i < 60; ++i) alien.Update();
    EXPECT_EQ(alien.m_frameCounter, 60);
    alien.Update();
    EXPECT_EQ(alien.m_frameCounter, 0);
}

TEST_F(AlienTest, InitPutsItBackWalkingRightWithEveryBulletGrounded) {
    Alien alien;
    Wire(alien, 300.0f, 0.0f, CellY(kRow));
    alien.m_direction = Alien::kWalkingLeft;
    alien.m_facing = -1.0f;
    alien.m_bullets[2].Fire(0.0f, 0.0f, 1.0f);
    alien.Init(CellX(3), CellY(kRow));
    EXPECT_EQ(alien.m_direction, Alien::kWalkingRight);
    EXPECT_EQ(alien.m_facing, 1.0f);
    for (const AlienBullet& bullet : alien.m_bullets) EXPECT_FALSE(bullet.IsLive());
    // The link made in Wire has to survive this second Init, as nothing sets it again.
    alien.UpdateMatrix();
    EXPECT_EQ(cellCentre.x, CellX(3)) << "it writes its centre into its cell";
}

}  // namespace
