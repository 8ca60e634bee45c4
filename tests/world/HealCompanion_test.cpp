/*
 * Runs the stage's own healing companion frame by frame against an astronaut standing at column 10
 * of row 120. Activation starts a cycle in which each launched sparkle takes one from the gauge
 * and may add one oxygen; with the gauge at zero and no sparkle in flight, the companion leaves.
 * Update handles launching, following and leaving, and UpdateMatrix then settles the offset and
 * the world matrix. Tests that loop over cases call Reset before Activate, because activating an
 * active companion changes nothing.
 */
#include "game/world/HealCompanion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/world/PlayerDirection.h"
#include "tests/world/ObjectFixture.h"

namespace {

using objecttest::CellX;
using objecttest::CellY;

constexpr int kRow = 120;

class HealCompanionTest : public objecttest::ObjectTest {
protected:
    // The velocity is zeroed so that the following rules see a standing astronaut, and 150 oxygen
    // is below the maximum of 200, so a launch shows as one more.
    void SetUp() override {
        ObjectTest::SetUp();
        // Borrowed from the stage, which owns it; the fixture never deletes it.
        companion = &stage->m_companion;
        PlaceAstronaut(CellX(10), CellY(kRow));
        player->m_velocity = DirectX::SimpleMath::Vector2();
        player->SetOxygen(150.0f);
    }
    // Counts the slots marked live, independently of the companion's own GetSparklesInFlight.
    int LiveSparkles() const {
        return static_cast<int>(std::count_if(companion->m_sparkles.begin(), companion->m_sparkles.end(),
                                              [](const HomingSparkle& s) { return s.IsLive(); }));
    }
    int LiveHealSprites() const {
        return static_cast<int>(std::count_if(companion->m_healSprites.begin(), companion->m_healSprites.end(),
                                              [](const HealSprite& s) { return s.IsLive(); }));
    }
    // One game frame: Update moves and launches first, then UpdateMatrix works from the new
    // position. Tests that call Update alone leave the offset and the clinging rule out of the
    // result.
    void Frame() {
        companion->Update();
        companion->UpdateMatrix();
    }
    HealCompanion* companion = nullptr;
};

TEST_F(HealCompanionTest, AFreshCompanionLaunchesAtOnceThenEveryTenFrames) {
    companion->Activate();
    ASSERT_TRUE(companion->IsActive());
    Frame();
    EXPECT_EQ(companion->GetGauge(), 99.0f);
    EXPECT_EQ(player->GetOxygen(), 151.0f) << "counted at the launch";
    // Launches fall on frames 1, 11 and so on: these nine bring the count to ten without a second
    // one, and the next frame takes the gauge to 98.
    for (int i = 0; i < 9; ++i) Frame();
    EXPECT_EQ(companion->GetGauge(), 99.0f);
    Frame();
    EXPECT_EQ(companion->GetGauge(), 98.0f);
    EXPECT_EQ(player->GetOxygen(), 152.0f);
}

TEST_F(HealCompanionTest, ALaunchAddsOneOxygenOnlyBelowTheMaximum) {
    struct Case {
        const char* name;
        float oxygen;
        float after;
    };
    // The maximum is tested before the addition and the sum is not clamped, so 199.5 becomes
    // 200.5, while exactly 200 gets nothing.
    const Case cases[] = {{"just below", 199.5f, 200.5f}, {"at the maximum", 200.0f, 200.0f}, {"above", 200.5f, 200.5f}};
    for (const Case& c : cases) {
        companion->Reset();
        companion->Activate();
        player->SetOxygen(c.oxygen);
        companion->Update();
        EXPECT_EQ(player->GetOxygen(), c.after) << c.name;
        EXPECT_EQ(companion->GetGauge(), 99.0f) << c.name << ": the gauge empties all the same";
    }
}

TEST_F(HealCompanionTest, ASecondActivationNeitherRefillsNorProlongs) {
    companion->Activate();
    // A value that is neither full nor empty, so a refill to 100 would show.
    companion->m_gauge = 30.0f;
    companion->Activate();
    EXPECT_EQ(companion->GetGauge(), 30.0f);
}

TEST_F(HealCompanionTest, WithTheGaugeEmptyItStaysUntilTheLastSparkleHasArrived) {
    companion->Activate();
    // Enough for exactly one launch, which leaves one sparkle to wait for.
    companion->m_gauge = 1.0f;
    // The companion follows by velocity, which is zero here, so moving the astronaut leaves it
    // behind. At ten pixels a frame the sparkle needs well over 30 frames.
    PlaceAstronaut(CellX(10) + 600.0f, CellY(kRow));  // far enough for the sparkle to take a while
    Frame();
    ASSERT_EQ(companion->GetGauge(), 0.0f);
    ASSERT_EQ(companion->GetSparklesInFlight(), 1);
    int frames = 0;
    // The limit of 200 ends the test if the sparkle never arrives. Activity is checked before each
    // frame, so it covers the whole flight.
    while (companion->GetSparklesInFlight() > 0 && frames < 200) {
        EXPECT_TRUE(companion->IsActive()) << "frame " << frames;
        Frame();
        ++frames;
    }
    EXPECT_GT(frames, 30);
    EXPECT_TRUE(companion->IsActive()) << "it leaves in the update after the arrival";
    Frame();
    EXPECT_FALSE(companion->IsActive());
    EXPECT_EQ(LiveHealSprites(), 0);
}

TEST_F(HealCompanionTest, SparklesHomeInTenPixelsAFrame) {
    companion->Activate();
    PlaceAstronaut(CellX(10) + 100.0f, CellY(kRow));
    // With no offset the sparkle starts level with the astronaut, so its whole step of ten pixels
    // lies along x.
    companion->m_offset = DirectX::SimpleMath::Vector2();
    Frame();
    const HomingSparkle& sparkle = companion->m_sparkles[0];
    ASSERT_TRUE(sparkle.IsLive());
    const float before = sparkle.m_position.x;
    // Updates the sparkle alone, so that one step is measured without another companion frame.
    companion->m_sparkles[0].Update();
    EXPECT_FLOAT_EQ(sparkle.m_position.x - before, 10.0f);
}

TEST_F(HealCompanionTest, TrailsBehindARunningAstronautAndHangsBelowAClingingOne) {
    struct Case {
        const char* name;
        int direction;
        bool clinging;
        float dx, dy;
    };
    const Case cases[] = {
        {"running right", PlayerDirection::Right, false, -70.0f, 0.0f},
        {"running left", PlayerDirection::Left, false, 70.0f, 0.0f},
        {"clinging", PlayerDirection::Left, true, 0.0f, -70.0f},
    };
    for (const Case& c : cases) {
        companion->Reset();
        player->m_direction = c.direction;
        player->m_clinging = c.clinging;
        companion->Activate();
        // Column 9 and five pixels up is away from the astronaut, so the clinging case can show
        // that UpdateMatrix moves the companion itself onto it and not just its offset.
        companion->m_position = DirectX::SimpleMath::Vector2(CellX(9), CellY(kRow) + 5.0f);
        companion->UpdateMatrix();
        EXPECT_EQ(companion->m_offset.x, c.dx) << c.name;
        EXPECT_EQ(companion->m_offset.y, c.dy) << c.name;
        if (c.clinging) {
            EXPECT_EQ(companion->m_position.x, player->GetPosition().x) << c.name;
            EXPECT_EQ(companion->m_position.y, player->GetPosition().y) << c.name;
        }
    }
}

TEST_F(HealCompanionTest, ItsPlaceInsideAWhiteOrCyanBlockGivesWayToItsOwnPosition) {
    struct Case {
        char block;
        bool givesWay;
    };
    // Seventy pixels left of column 10 falls in column 9, where the block is laid. White and cyan
    // blocks cancel the offset; red ones and open squares leave it at -70.
    const Case cases[] = {{'W', true}, {'F', true}, {'D', false}, {'_', false}};
    for (const Case& c : cases) {
        Lay(kRow, 9, c.block);
        companion->Reset();
        player->m_direction = PlayerDirection::Right;
        player->m_clinging = false;
        companion->Activate();
        companion->UpdateMatrix();
        const float expected = c.givesWay ? 0.0f : -70.0f;
        EXPECT_EQ(companion->m_offset.x, expected) << "block '" << c.block << "'";
        // Element [3][0] is the x translation of the row-major matrix: position plus offset, less
        // the camera.
        EXPECT_FLOAT_EQ(companion->m_world.m[3][0], CellX(10) + expected - stage->m_camera.x) << "block '" << c.block << "'";
    }
}

TEST_F(HealCompanionTest, HealSpritesRiseFromTheFeetOverTheHeadInTwentyTwoFrames) {
    companion->Activate();
    Frame();  // the first one comes at once after Reset
    ASSERT_EQ(LiveHealSprites(), 1);
    const HealSprite& sprite = companion->m_healSprites[0];
    // A sprite starts at the feet, 32 pixels below the centre, and has already risen once, by
    // three pixels, in its first frame.
    EXPECT_EQ(sprite.m_position.y, -32.0f + 3.0f);
    EXPECT_GE(sprite.m_position.x, -32.0f);
    EXPECT_LE(sprite.m_position.x, 31.0f);
    int most = 0;
    for (int frame = 1; frame < 120; ++frame) {
        Frame();
        most = std::max(most, LiveHealSprites());
        // Together with the frame before the loop this is the 22nd rise. After 21 the sprite is at
        // -32 + 63 = 31, after 22 at 34, past the head at 32.
        if (frame == 21) {
            EXPECT_FALSE(sprite.IsLive()) << "22 rises take it above the head";
        }
    }
    EXPECT_EQ(most, 3);
}

TEST_F(HealCompanionTest, ResetSendsItAwayWithItsGaugeFullForTheNextCrystal) {
    companion->Activate();
    // Launches on frames 1, 11 and 21 bring the gauge down to 97, so the full gauge below comes
    // from Reset.
    for (int i = 0; i < 25; ++i) Frame();
    companion->Reset();
    EXPECT_FALSE(companion->IsActive());
    EXPECT_EQ(companion->GetGauge(), 100.0f);
    EXPECT_EQ(LiveSparkles(), 0);
    EXPECT_EQ(LiveHealSprites(), 0);
}

TEST_F(HealCompanionTest, LeavesWhenItFindsTheAstronautDead) {
    companion->Activate();
    player->m_alive = false;
    companion->Update();
    EXPECT_FALSE(companion->IsActive());
}

TEST_F(HealCompanionTest, CatchesUpWithTheAstronautWhenABlackHoleDropsIt) {
    companion->Activate();
    PlaceAstronaut(CellX(3), CellY(kRow - 20));
    // The drop sets this flag. Following by velocity could not cover the jump, so the companion
    // takes the astronaut's position outright.
    player->m_blackHoleExit = true;
    companion->Update();
    EXPECT_FALSE(player->m_blackHoleExit) << "the companion clears the flag it acted on";
    EXPECT_EQ(companion->m_position.x, CellX(3));
    EXPECT_EQ(companion->m_position.y, CellY(kRow - 20));
}

TEST_F(HealCompanionTest, FollowsTheAstronautsHeightByItsStandingPlatformAndWarpRules) {
    using DirectX::SimpleMath::Vector2;
    struct Case {
        const char* name;
        Vector2 start;             // the companion, from the astronaut
        Vector2 lastVelocity;      // the astronaut's velocity read in the previous update
        Vector2 velocity;          // the astronaut's velocity now
        bool onPlatform, warping;
        int frames;
        Vector2 end;               // the companion, from the astronaut
    };
    // Sideways the companion adds last frame's velocity. Upward, standing is judged by that same
    // earlier velocity: from -10 with 2 before and 0 now it goes to -8 and does not jump to 0. On
    // a platform rising by 1, a start at -1.5 reaches -0.5, still below, and snaps to 0, while
    // -0.5 reaches 0.5 and stays there.
    const Case cases[] = {
        {"above a standing astronaut: sinks a pixel a frame", {0, 5}, {0, 0}, {0, 0}, false, false, 3, {0, 2}},
        {"reaches the standing astronaut's height exactly", {0, 5}, {0, 0}, {0, 0}, false, false, 5, {0, 0}},
        {"and stays there", {0, 5}, {0, 0}, {0, 0}, false, false, 8, {0, 0}},
        {"below a standing astronaut: jumps up to it at once", {0, -30}, {0, 0}, {0, 0}, false, false, 1, {0, 0}},
        {"moves with last frame's velocity", {0, -10}, {7, 2}, {0, 2}, false, false, 1, {7, -8}},
        {"riding a platform up: snaps to the rider", {0, -10}, {7, 2}, {0, 2}, true, false, 1, {7, 0}},
        {"on a platform standing still: no snap", {0, -10}, {0, 2}, {0, 0}, true, false, 1, {0, -8}},
        {"at the goal warp: onto the astronaut", {100, -50}, {3, 4}, {0, 0}, false, true, 1, {3, 0}},
        // Within a pixel the rules part: a standing astronaut less than a pixel below is
        // reached at once, and a platform snaps only a companion that this frame's rise
        // would leave below the rider.
        {"half a pixel above a standing astronaut: onto it", {0, 0.5f}, {0, 0}, {0, 0}, false, false, 1, {0, 0}},
        {"a pixel and a half above: sinks a pixel", {0, 1.5f}, {0, 0}, {0, 0}, false, false, 1, {0, 0.5f}},
        {"then onto it", {0, 1.5f}, {0, 0}, {0, 0}, false, false, 2, {0, 0}},
        {"half a pixel below: onto it", {0, -0.5f}, {0, 0}, {0, 0}, false, false, 1, {0, 0}},
        {"a slow rise is no standing", {0.25f, 5}, {0.5f, 0.25f}, {0, 0.25f}, false, false, 1, {0.75f, 5.25f}},
        {"a platform rise of 1 from half a pixel below: no snap", {0, -0.5f}, {0, 1}, {0, 1}, true, false, 1,
         {0, 0.5f}},
        {"a platform rise of 1 from a pixel and a half below: snaps", {0, -1.5f}, {0, 1}, {0, 1}, true, false, 1,
         {0, 0}},
    };
    for (const Case& c : cases) {
        companion->Reset();
        companion->Activate();
        // Nothing here moves the astronaut, whatever velocity it is given, so this position stays
        // the reference for all the frames of the case.
        const Vector2 p = player->GetPosition();
        companion->m_position = Vector2(p.x + c.start.x, p.y + c.start.y);
        // Replaces what an earlier update would have stored, so a single update can be given
        // different velocities for the last frame and for this one.
        companion->m_lastPlayerVelocity = c.lastVelocity;
        player->m_velocity = c.velocity;
        player->m_onPlatform = c.onPlatform;
        player->m_goalWarp = c.warping;
        for (int i = 0; i < c.frames; ++i) companion->Update();
        EXPECT_FLOAT_EQ(companion->m_position.x - p.x, c.end.x) << c.name;
        EXPECT_FLOAT_EQ(companion->m_position.y - p.y, c.end.y) << c.name;
    }
    player->m_onPlatform = false;
    player->m_goalWarp = false;
}

}  // namespace
