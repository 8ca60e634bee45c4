/*
 * Checks the particles a portal keeps around itself and the portal's own matrix. Init arms the
 * particles at scale 0, so the first update only takes them below zero and the second restarts
 * them; the tests rely on that order to line up their random draws. The camera is passed to each
 * update, and the portal's place less the camera's gives the screen place that the particles are
 * drawn around.
 */
#include "game/world/Portal.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/CRT.h"

namespace {

constexpr float kX = 64.0f;
constexpr float kY = 500.0f;

// One draw scaled down by 32767. The expected values call it in separate statements, since the
// order of the calls decides which value each one gets.
double R() { return rand() / 32767.0; }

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

    srand(1234);
    portal.Update(&camera);  // every particle is reborn

    srand(1234);
    // A reborn particle takes seven draws, its scale and then six of its own. The second particle
    // is checked because its values are draws 8 to 14, which match only if the first took exactly
    // seven.
    for (int i = 0; i < 2; ++i) {
        const Particle& p = portal.m_particles[i];
        const float scale = static_cast<float>(R() * 2.0 * 0.5);
        const int life = static_cast<int>(R() * 60 + 10);
        const float red = static_cast<float>(R());
        const float green = static_cast<float>(R());
        const float blue = static_cast<float>(R());
        const float vy = static_cast<float>(R() * 2 - 1);
        const float vx = static_cast<float>(R() * 2 - 1);
        // The rebirth update also shrinks the particle once, so the drawn scale is already 0.01
        // smaller.
        EXPECT_FLOAT_EQ(p.m_scale, scale - 0.01f) << "particle " << i;
        EXPECT_EQ(p.m_life, life) << "particle " << i;
        EXPECT_FLOAT_EQ(p.m_colour.x, red) << "particle " << i;
        EXPECT_FLOAT_EQ(p.m_colour.y, green) << "particle " << i;
        EXPECT_FLOAT_EQ(p.m_colour.z, blue) << "particle " << i;
        EXPECT_FLOAT_EQ(p.m_vx, vx) << "particle " << i;
        EXPECT_FLOAT_EQ(p.m_vy, vy) << "particle " << i;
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
    const float screenX = kX - camera.x;
    // After 30 frames of 7 the camera is at 310, which puts the portal at 190 on the screen.
    const float screenY = kY - camera.y;
    for (const Particle& p : portal.m_particles) {
        // Relative mode: the drawn place is the particle's offset plus the portal's screen place.
        EXPECT_FLOAT_EQ(p.m_world.m[3][0], (p.m_x + screenX));
        EXPECT_FLOAT_EQ(p.m_world.m[3][1], (p.m_y + screenY));
        // The camera has scrolled 210 pixels, so an offset within 45 shows that the scroll has not
        // leaked into the particle's own position.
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
    // 500 - 220 = 280; x is unchanged because the camera's x is 0.
    EXPECT_EQ(portal.m_world.m[3][1], kY - 220.0f);
}

}  // namespace
