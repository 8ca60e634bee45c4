// The jet puff, the red hit burst and the gauge's bubbles.
#include <gtest/gtest.h>

#include "game/Application.h"
#include "game/world/DamageEffect.h"
#include "game/world/JetParticle.h"
#include "game/world/OxygenBubble.h"

namespace {

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Vector2;

// Effects turn seconds into frames with the measured rate. It lives in the one Application object,
// so it is put back to 0 for whichever test runs next.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override { Application::GetInstance().m_fps = 60; }
    void TearDown() override { Application::GetInstance().m_fps = 0; }
};

JetParticle Flame() {
    JetParticle jet;
    jet.Spawn(10.0f, 20.0f, -1.0f, -5.0f, 0.4f, 0.4f, 1.0f, 1.07f, 1.07f, 1.0f, Color(0.1f, 0.1f, 1.0f, 1.0f),
              Color(1.2f, 1.0f, 0.8f, 0.87f), 0.0f, 5.0f, 0.4f, true);
    return jet;
}

TEST_F(EffectsTest, AJetPuffOfFourTenthsOfASecondLivesTwentyFiveUpdates) {
    JetParticle jet = Flame();
    // 0.4 seconds at 60 frames are 24 updates, all of them live; the 25th ends the puff. By then y
    // is 20 - 120 - 100 = -200.
    for (int i = 1; i <= 24; ++i) {
        jet.Update(Vector2(0.0f, -100.0f));
        ASSERT_TRUE(jet.IsLive()) << "update " << i;
    }
    EXPECT_FLOAT_EQ(jet.m_rotation, 120.0f);
    EXPECT_FLOAT_EQ(jet.m_world.m[3][1], 20.0f - 24 * 5.0f - 100.0f) << "world position plus the offset";
    jet.Update(Vector2(0.0f, 0.0f));
    EXPECT_FALSE(jet.IsLive());
    EXPECT_EQ(jet.m_age, 0.0f);
    EXPECT_EQ(jet.m_colour, Color(1.0f, 1.0f, 1.0f, 0.3f));

    Application::GetInstance().m_fps = 0;
    JetParticle early = Flame();
    early.Update(Vector2());
    EXPECT_FALSE(early.IsLive()) << "before the rate is measured a puff ends at once";
}

TEST_F(EffectsTest, AJetPuffFadesOncePerDrawnFrameAboveOne) {
    JetParticle jet = Flame();
    // The fade belongs to Draw, not Update: red goes from 0.1 over 0.12 to 0.144, and a puff that
    // is not drawn keeps its colour.
    jet.Draw();  // no texture: nothing reaches the screen, the fade still acts
    jet.Draw();
    EXPECT_FLOAT_EQ(jet.m_colour.x, 0.1f * 1.2f * 1.2f);
    EXPECT_FLOAT_EQ(jet.m_colour.w, 0.87f * 0.87f);
}

TEST_F(EffectsTest, AHitBurstGrowsForTwoThirdsOfASecondAndIgnoresASecondHit) {
    DamageEffect effect;
    effect.Reset();
    effect.SetActive(true);
    int frames = 0;
    while (effect.IsActive() && frames < 100) {
        effect.Update(5.0f, 6.0f);
        // Comes after the 11th update. If it restarted the burst, the loop would count 51 frames
        // instead of 40.
        if (frames == 10) effect.SetActive(true);
        ++frames;
    }
    EXPECT_EQ(frames, 40) << "39 growing frames, then the end";
    EXPECT_EQ(effect.m_glows[0].scale.x, 0.0f);
    EXPECT_EQ(effect.m_glows[2].x, 5.0f);

    DamageEffect grown;
    grown.Reset();
    grown.SetActive(true);
    // Stops one update before the end, where the glows are largest. Over 39 frames they grow by
    // 0.015, 0.01 and 0.03 each, which gives 0.585, 0.39 and 1.17.
    for (int i = 0; i < 39; ++i) grown.Update(0.0f, 0.0f);
    EXPECT_NEAR(grown.m_glows[0].scale.x, 0.585f, 1e-4);
    EXPECT_NEAR(grown.m_glows[1].scale.y, 0.39f, 1e-4);
    EXPECT_NEAR(grown.m_glows[2].scale.x, 1.17f, 1e-4);
    EXPECT_EQ(grown.m_glows[2].scale.z, 0.0f);

    Application::GetInstance().m_fps = 0;
    DamageEffect early;
    early.Reset();
    early.SetActive(true);
    early.Update(0.0f, 0.0f);
    EXPECT_FALSE(early.IsActive()) << "before the rate is measured a burst ends on its first update";
}

TEST_F(EffectsTest, ABubbleRisesForOneMeasuredSecondAndWaitsWithNewStartValues) {
    OxygenBubble bubble;
    bubble.Reset();
    EXPECT_FALSE(bubble.IsLive());
    EXPECT_EQ(bubble.m_x, -200.0f);
    // The start values are random, so ranges are checked instead of numbers.
    EXPECT_GE(bubble.m_scale, 0.5f);
    EXPECT_LE(bubble.m_scale, 1.5f);
    EXPECT_GE(bubble.m_vx, 0.0f);
    EXPECT_LE(bubble.m_vx, 1.0f);
    bubble.SetLive(true);
    int frames = 0;
    while (bubble.IsLive() && frames < 100) {
        bubble.Update();
        ++frames;
        if (frames == 30) bubble.SetLive(true);  // released again while live: it goes on
    }
    // The age has to exceed the rate of 60, which happens on update 61. A restart at frame 30
    // would have made it 91.
    EXPECT_EQ(frames, 61);
    EXPECT_EQ(bubble.m_age, 0);

    // With a rate of 0 the first update already exceeds it.
    Application::GetInstance().m_fps = 0;
    bubble.SetLive(true);
    bubble.Update();
    EXPECT_FALSE(bubble.IsLive());
}

}  // namespace
