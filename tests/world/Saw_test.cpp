/*
 * Drives a single saw by hand against the fixture's player and stage, and checks how far its box
 * reaches, how much oxygen a hit costs and when it holds back. The link, camera and stage are set
 * before Init, then each test places the astronaut and calls Update. The saw and the tests share
 * the stage's hit timer, which spaces the hits out.
 */
#include "game/world/Saw.h"

#include <gtest/gtest.h>

#include "tests/world/ObjectFixture.h"

namespace {

constexpr float kX = 64.0f;
constexpr float kY = 4000.0f;

class SawTest : public objecttest::ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        saw.SetCamera(&stage->m_camera);
        saw.SetPositionLink(&cellCentre);
        saw.SetStage(stage);
        saw.Init(kX, kY);
    }
    Saw saw;
    DirectX::SimpleMath::Vector2 cellCentre;
};

TEST_F(SawTest, BoxReachesThirtyEightPixelsFromItsCentre) {
    struct Case {
        const char* name;
        float dx, dy;
        bool hit;
    };
    const Case cases[] = {
        {"beside it, just inside", 53.5f, 0.0f, true},  {"beside it, edges touching", 54.0f, 0.0f, false},
        {"above it, just inside", 0.0f, 69.5f, true},   {"above it, edges touching", 0.0f, 70.0f, false},
        {"outside its cell but in its box", 36.0f, 36.0f, true},
    };
    for (const Case& c : cases) {
        player->SetOxygen(200.0f);
        // A hit leaves this timer at 3 and a running timer blocks the next hit, so without the
        // reset the later cases would be spared whatever their distance.
        stage->m_hitTimer = 0;
        PlaceAstronaut(kX + c.dx, kY + c.dy);
        saw.Update();
        EXPECT_EQ(player->GetOxygen(), c.hit ? 197.0f : 200.0f) << c.name;
        if (c.hit) {
            EXPECT_EQ(stage->m_hitTimer, 3) << c.name;
            EXPECT_EQ(stage->m_hitKind, '@') << c.name;
        }
    }
}

TEST_F(SawTest, AnAstronautOnTheSawLosesThreeOxygenEveryThirdFrame) {
    PlaceAstronaut(kX, kY);
    for (int frame = 0; frame < 9; ++frame) {
        // The hit on frame 0 sets the timer to 3; the countdowns on frames 1, 2 and 3 bring it
        // back to zero, so frame 3 hits again.
        CountDownHitTimer();
        saw.Update();
    }
    EXPECT_EQ(player->GetOxygen(), 191.0f) << "frames 0, 3 and 6";
    EXPECT_EQ(player->GetHurtTimer(), 0) << "a saw does not make the astronaut smoke";
}

TEST_F(SawTest, SparesADeadAstronautAndWaitsForTheHitTimer) {
    PlaceAstronaut(kX, kY);
    player->m_alive = false;
    saw.Update();
    EXPECT_EQ(player->GetOxygen(), 200.0f);
    player->m_alive = true;
    stage->m_hitTimer = 1;
    saw.Update();
    EXPECT_EQ(player->GetOxygen(), 200.0f);
}

TEST_F(SawTest, FrameCounterResetsEveryFrameUntilARateIsMeasured) {
    Application::GetInstance().m_fps = 0;
    saw.Update();
    saw.Update();
    EXPECT_EQ(saw.m_frameCounter, 0);
    saw.UpdateMatrix();
    EXPECT_EQ(cellCentre.x, kX);
    EXPECT_EQ(cellCentre.y, kY);
}

}  // namespace
