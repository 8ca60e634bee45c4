/*
 * Checks a Portal's glow particles and world matrix by reading its members after Init, Update and
 * UpdateMatrix. Each test calls Init first, and the camera passed in afterwards is what turns the
 * portal's map position into a screen position. The rebirth test also depends on the order in
 * which Update takes its random draws, so a draw added, dropped or moved there changes the
 * expected numbers even when the glow looks the same.
 */
#include "game/world/Portal.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/CRT.h"

namespace {

constexpr float kX = 64.0f;
constexpr float kY = 500.0f;

TEST(Portal, InitArmsEveryParticleLiveAtScaleZero) {
    Portal portal;
    portal.Init(kX, kY);
    for (int i = 0; i < Portal::kParticleCount; ++i) {
        const Particle& p = portal.m_particles[i];
        EXPECT_TRUE(p.m_live) << "particle " << i;
        EXPECT_TRUE(p.m_respawn) << "particle " << i;
        EXPECT_EQ(p.m_scale, 0.0f) << "particle " << i;
    }
}

TEST(Portal, EachScaleIsDrawnJustBeforeItsParticlesRebirthDraws) {
    Portal portal;
    portal.Init(kX, kY);
    const DirectX::SimpleMath::Vector2 camera(0.0f, 100.0f);
    portal.Update(&camera);  // scale 0 goes to -0.01: one draw per particle, no rebirth

    // Seeded only after the first Update, because that one draws too; seeded earlier, the sequence
    // would already be one draw per particle further on.
    srand(1234);
    portal.Update(&camera);  // every particle is reborn

    // Seed 1234 draws 4068, 213, 12761, 8758, 23056, 7717, 15274 (over 32767) for the first
    // particle and 24508, 4056, 13304, 19945, 16918, 24771, 3983 for the second: scale, life,
    // red, green, blue, vy, vx.
    struct Case {
        // For the first particle 4068 / 32767 is 0.124149, and the shrink of 0.01 leaves 0.114149.
        float scale;  // after this update's shrink
        int life;
        // Colours are the plain fraction, velocities are spread over -1 to 1: 7717 / 32767 * 2 - 1
        // is -0.528977.
        float red, green, blue, vy, vx;
    };
    const Case cases[] = {
        {0.114149f, 10, 0.389447f, 0.267281f, 0.703635f, -0.528977f, -0.067721f},
        {0.737948f, 17, 0.406018f, 0.608692f, 0.516312f, 0.511948f, -0.756890f},
    };
    for (int i = 0; i < 2; ++i) {
        const Particle& p = portal.m_particles[i];
        const Case& c = cases[i];
        EXPECT_NEAR(p.m_scale, c.scale, 1e-6f) << "particle " << i;
        EXPECT_EQ(p.m_life, c.life) << "particle " << i;
        EXPECT_NEAR(p.m_colour.x, c.red, 1e-6f) << "particle " << i;
        EXPECT_NEAR(p.m_colour.y, c.green, 1e-6f) << "particle " << i;
        EXPECT_NEAR(p.m_colour.z, c.blue, 1e-6f) << "particle " << i;
        EXPECT_NEAR(p.m_vy, c.vy, 1e-6f) << "particle " << i;
        EXPECT_NEAR(p.m_vx, c.vx, 1e-6f) << "particle " << i;
    }
}

TEST(Portal, GlowStaysOnThePortalsScreenPlaceWhileTheCameraScrolls) {
    Portal portal;
    portal.Init(kX, kY);
    DirectX::SimpleMath::Vector2 camera(0.0f, 100.0f);
    for (int frame = 0; frame < 30; ++frame) {
        camera.y += 7.0f;
        portal.Update(&camera);
    }
    // Uses the camera the last Update saw: y is 100 + 30 * 7 = 310, so screenY is 190.
    const float screenX = kX - camera.x;
    const float screenY = kY - camera.y;
    for (const Particle& p : portal.m_particles) {
        // Relative mode: the drawn place is the particle's offset plus the portal's screen place.
        EXPECT_FLOAT_EQ(p.m_world.m[3][0], (p.m_x + screenX));
        EXPECT_FLOAT_EQ(p.m_world.m[3][1], (p.m_y + screenY));
        EXPECT_LE(std::fabs(p.m_x), 30 * 1.5f);
        EXPECT_LE(std::fabs(p.m_y), 30 * 1.5f);
    }
}

TEST(Portal, MatrixIsTheCentreRelativeToTheCamera) {
    Portal portal;
    portal.Init(kX, kY);
    const DirectX::SimpleMath::Vector2 camera(0.0f, 220.0f);
    portal.UpdateMatrix(&camera);
    EXPECT_EQ(portal.m_world.m[3][0], kX);
    EXPECT_EQ(portal.m_world.m[3][1], kY - 220.0f);
}

}  // namespace
