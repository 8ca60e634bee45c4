/*
 * Checks the throw of a trampoline and the animation that goes with it. Update tests the astronaut
 * against the trampoline's box; on an overlap it moves the astronaut onto the top, sends it
 * upwards and starts the animation count, and otherwise a running count just advances. The stage
 * and camera are set before Init, which gives the position and whether the trampoline is active.
 */
#include "game/world/Trampoline.h"

#include <gtest/gtest.h>

#include "tests/world/ObjectFixture.h"

namespace {

using TrampolineTest = objecttest::ObjectTest;

constexpr float kX = 96.0f;
constexpr float kY = 2000.0f;

class ReadyTrampoline : public TrampolineTest {
protected:
    void SetUp() override {
        TrampolineTest::SetUp();
        trampoline.SetStage(stage);
        trampoline.SetCamera(&stage->m_camera);
        trampoline.Init(kX, kY, true);
    }
    Trampoline trampoline;
};

TEST_F(ReadyTrampoline, ThrowsAnOverlappingAstronautUpFromAbove) {
    // Offsets of 30 and 40 are both under 44, the distance at which the boxes only touch.
    PlaceAstronaut(kX + 30.0f, kY + 40.0f);
    player->m_velocity = DirectX::SimpleMath::Vector2(-7.0f, -6.5f);
    player->m_jumping = true;
    player->m_doubleJumped = true;
    trampoline.Update();
    EXPECT_EQ(player->GetPosition().x, kX);
    // The astronaut is put exactly at the touching distance of 44, which by itself no longer
    // counts as an overlap.
    EXPECT_EQ(player->GetPosition().y, kY + 44.0f);
    EXPECT_EQ(player->GetVelocity().x, -7.0f) << "the run goes on";
    EXPECT_EQ(player->GetVelocity().y, 20.0f);
    EXPECT_FALSE(player->IsJumping());
    EXPECT_FALSE(player->HasDoubleJumped());
    EXPECT_TRUE(trampoline.m_animating);
    EXPECT_EQ(trampoline.m_animationCount, 1);
}

TEST_F(ReadyTrampoline, BoxesThatOnlyMeetAlongAnEdgeDoNotThrow) {
    struct Case {
        const char* name;
        float dx, dy;
        bool thrown;
    };
    const Case cases[] = {
        {"on the top edge", 0.0f, 44.0f, false},       {"on the bottom edge", 0.0f, -44.0f, false},
        {"on the left edge", -44.0f, 0.0f, false},     {"on the right edge", 44.0f, 0.0f, false},
        {"just over the top edge", 0.0f, 43.5f, true}, {"just inside the right edge", 43.5f, 0.0f, true},
    };
    for (const Case& c : cases) {
        trampoline.Init(kX, kY, true);
        PlaceAstronaut(kX + c.dx, kY + c.dy);
        // The speed is set anew for each case, since the 20 left by an earlier throw would pass
        // for a new one.
        player->m_velocity = DirectX::SimpleMath::Vector2(7.0f, -3.0f);
        trampoline.Update();
        EXPECT_EQ(player->GetVelocity().y == 20.0f, c.thrown) << c.name;
        EXPECT_EQ(trampoline.m_animating, c.thrown) << c.name;
    }
}

TEST_F(ReadyTrampoline, AnimatesFor40FramesAndASecondThrowRestartsIt) {
    EXPECT_EQ(Trampoline().CurrentFrame(), 0) << "the constructor's count of -1 shows frame 0";
    PlaceAstronaut(kX, kY + 40.0f);
    trampoline.Update();
    // Out of reach, so the next updates advance the animation and do not start it again.
    PlaceAstronaut(kX, kY + 500.0f);
    for (int i = 0; i < 9; ++i) trampoline.Update();
    EXPECT_EQ(trampoline.m_animationCount, 10);
    EXPECT_EQ(trampoline.CurrentFrame(), 1);

    PlaceAstronaut(kX, kY + 40.0f);
    trampoline.Update();
    // The throw sets the count back and advances it in the same update, so it reads 1 and not 11.
    EXPECT_EQ(trampoline.m_animationCount, 1);
    EXPECT_EQ(trampoline.CurrentFrame(), 0);

    PlaceAstronaut(kX, kY + 500.0f);
    // From 1, 38 updates reach 39, the last count still animating. The next makes 40, which ends
    // the run and clears the count.
    for (int i = 0; i < 38; ++i) trampoline.Update();
    EXPECT_TRUE(trampoline.m_animating);
    EXPECT_EQ(trampoline.CurrentFrame(), 6);
    trampoline.Update();
    EXPECT_FALSE(trampoline.m_animating);
    EXPECT_EQ(trampoline.m_animationCount, 0);
}

TEST_F(ReadyTrampoline, AnInactiveTrampolineThrowsNothing) {
    trampoline.Init(kX, kY, false);
    // Right on the centre, where an active trampoline would throw, so only the inactive state can
    // explain the unchanged speed.
    PlaceAstronaut(kX, kY);
    player->m_velocity = DirectX::SimpleMath::Vector2(7.0f, -3.0f);
    trampoline.Update();
    EXPECT_EQ(player->GetVelocity().y, -3.0f);
}

}  // namespace
