/*
 * Steps one skull frame by frame and checks its swelling, its touch and the delayed oxygen loss
 * that follows. A touch sets a contact flag that outlives the touch itself, and while it is set
 * the loss comes in steps until the count runs out. Tests that need whole frames call Frame, which
 * updates the skull and then its matrix; the touch radius test calls Update alone.
 */
#include "game/world/Skull.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/world/ObjectFixture.h"

namespace {

constexpr float kX = 0.0f;
constexpr float kY = 5000.0f;

class SkullTest : public objecttest::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        skull.SetStage(stage);
        skull.SetCamera(&stage->m_camera);
        skull.SetPositionLink(&cellCentre);
        skull.Init(kX, kY);
        skull.m_contactCount = 0;
        skull.m_tickCount = 0;
    }
    void Frame() {
        skull.Update();
        skull.UpdateMatrix();
    }
    Skull skull;
    DirectX::SimpleMath::Vector2 cellCentre;
};

TEST_F(SkullTest, SwellsToThreeTimesItsSizeInAHundredFramesWhileTheAstronautIsNear) {
    PlaceAstronaut(kX + 331.0f, kY);
    Frame();
    EXPECT_EQ(skull.m_state, Skull::kNear);
    // With the call above this makes 99 frames. Growing by 2 over a hundred frames is about 0.02 a
    // frame, so the scale is near 2.98 here.
    for (int i = 1; i < 99; ++i) Frame();
    EXPECT_LT(skull.m_scale, 3.0f);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(skull.m_scale, 3.0f);
    Frame();
    EXPECT_EQ(skull.m_scale, 3.0f) << "capped";
    EXPECT_EQ(skull.m_world.m[0][0], 3.0f);

    PlaceAstronaut(kX + 332.0f, kY);
    Frame();
    EXPECT_EQ(skull.m_state, Skull::kResting);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(skull.m_scale, 1.0f) << "never below its own size";
}

TEST_F(SkullTest, OneTouchCostsTwentyFiveOxygenInFiveStepsAfterTheAstronautHasLeft) {
    PlaceAstronaut(kX + 30.0f, kY);
    Frame();
    EXPECT_TRUE(skull.m_contact);
    EXPECT_EQ(stage->m_hitTimer, 3);
    // At full size the skull touches from less than 93 away, so at 200 it can swell without
    // starting a second contact.
    PlaceAstronaut(kX + 200.0f, kY);  // near, but far from its touch
    std::vector<int> drains;
    for (int frame = 1; frame <= 310; ++frame) {
        const float before = player->GetOxygen();
        Frame();
        if (player->GetOxygen() < before) {
            drains.push_back(frame);
            EXPECT_EQ(before - player->GetOxygen(), 5.0f) << "frame " << frame;
            EXPECT_EQ(stage->m_hitKind, 'S');
            EXPECT_EQ(player->GetHurtTimer(), 60);
        }
        if (frame == 300) {
            EXPECT_FALSE(skull.m_contact) << "the count ends as it passes 300";
        }
    }
    // The touching frame counts as frame 0, so the first loss falls on the 60th update and the
    // rest follow 60 apart: five losses of 5 take 200 down to 175.
    EXPECT_EQ(drains, (std::vector<int>{59, 119, 179, 239, 299}));
    EXPECT_EQ(player->GetOxygen(), 175.0f);
}

TEST_F(SkullTest, TouchRadiusGrowsWithItsScale) {
    struct Case {
        const char* name;
        float scale;
        float distance;
        bool touches;
    };
    const Case cases[] = {
        {"small, just inside", 1.0f, 38.5f, true},   {"small, circles touching", 1.0f, 39.0f, false},
        {"swollen, just inside", 3.0f, 92.5f, true}, {"swollen, circles touching", 3.0f, 93.0f, false},
    };
    for (const Case& c : cases) {
        // Contact lasts beyond the touch, so Init has to clear it between cases. The scale is set
        // afterwards so that Init cannot replace it.
        skull.Init(kX, kY);
        skull.m_scale = c.scale;
        PlaceAstronaut(kX, kY - c.distance);
        skull.Update();
        EXPECT_EQ(skull.m_contact, c.touches) << c.name;
    }
}

TEST_F(SkullTest, DeadAstronautIsNeitherTouchedNorDrained) {
    PlaceAstronaut(kX, kY);
    player->m_alive = false;
    // Long enough to include frames 59 and 119, where a touch on the first frame would have
    // drained oxygen.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_FALSE(skull.m_contact);
    EXPECT_EQ(player->GetOxygen(), 200.0f);
}

}  // namespace
