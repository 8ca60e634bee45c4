/*
 * Drives single particles by hand through their two update modes and reads the result straight
 * from their members. In burst mode the scale shrinks until it is below zero and the particle is
 * reborn at an emitter; in drift mode a life count runs out instead. Where exact values are
 * checked, std::srand fixes the sequence and the expected numbers follow from the order in which a
 * rebirth takes its draws, so an added, dropped or reordered draw breaks them.
 */
#include "game/world/Particle.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/CRT.h"

namespace {

using DirectX::SimpleMath::Color;

// Position, velocity, scale and colour all start at zero, so a non-zero value found later was put
// there by an update.
Particle Spawned(int life) {
    Particle p;
    p.Spawn(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, Color(0.0f, 0.0f, 0.0f, 0.0f), life, true);
    return p;
}

// Rebirth is tested before the shrink and needs a scale below zero. The first update finds 0 and
// leaves -0.01; the second finds -0.01, restarts at 0.4 and shrinks to 0.39.
TEST(Particle, BurstWaitsOneUpdateThenIsRebornAtTheEmitter) {
    Particle p = Spawned(0);
    p.UpdateBurst(100.0f, 50.0f, 0.4f, false);
    EXPECT_EQ(p.m_x, 0.0f);
    EXPECT_FLOAT_EQ(p.m_scale, -0.01f);
    // Seed 4242 draws 13891, 22171, 8669, 6693, 17999, 22841 (over 32767): life, red,
    // green, blue, vy, vx in that order.
    std::srand(4242);
    p.UpdateBurst(100.0f, 50.0f, 0.4f, false);
    EXPECT_FLOAT_EQ(p.m_scale, 0.39f);
    EXPECT_EQ(p.m_life, 35);
    // A colour channel is the plain draw: 22171 / 32767 = 0.676626.
    EXPECT_NEAR(p.m_colour.x, 0.676626f, 1e-6f);
    EXPECT_NEAR(p.m_colour.y, 0.264565f, 1e-6f);
    EXPECT_NEAR(p.m_colour.z, 0.204260f, 1e-6f);
    EXPECT_EQ(p.m_colour.w, 0.5f);
    // Velocities map a draw r to 2r - 1, giving -1 to 1: 17999 / 32767 = 0.549303 becomes
    // 0.098605.
    EXPECT_NEAR(p.m_vy, 0.098605f, 1e-6f);
    EXPECT_NEAR(p.m_vx, 0.394147f, 1e-6f);
    // Born at the emitter, it has moved once.
    EXPECT_NEAR(p.m_x, 100.394147f, 1e-4f);
    EXPECT_NEAR(p.m_y, 50.098605f, 1e-4f);
    EXPECT_TRUE(p.m_live);
}

TEST(Particle, BurstKeepsCountingAndRespawnsEvenWhenNotLive) {
    Particle p = Spawned(0);
    p.Stop();
    p.m_scale = -1.0f;
    p.UpdateBurst(0.0f, 0.0f, 0.5f, true);
    EXPECT_TRUE(p.m_live) << "Stop leaves the respawn flag set";
    EXPECT_FLOAT_EQ(p.m_scale, 0.49f);
    // Relative mode: the matrix carries the emitter, the position does not.
    p.UpdateBurst(300.0f, 0.0f, 0.5f, true);
    // Two moves of at most 1 each keep the position small, although the emitter is at 300.
    EXPECT_LT(p.m_x, 3.0f);
    EXPECT_NEAR(p.m_world.m[3][0], 300.0f + p.m_x, 1e-3);

    Particle zero = Spawned(0);
    // Without the repeated rebirth four updates would have left -0.04.
    for (int i = 0; i < 4; ++i) zero.UpdateBurst(0.0f, 0.0f, 0.0f, false);
    EXPECT_FLOAT_EQ(zero.m_scale, -0.01f) << "reborn at scale 0, it is reborn again at once";
}

// The life is tested before it is counted down: life 5 survives five updates and is reborn on the
// sixth, life 0 on the first. A scale of 0.15 marks the rebirth.
TEST(Particle, DriftIsRebornOnItsLifePlusFirstUpdate) {
    struct Case {
        int life;
    };
    const Case cases[] = {{0}, {1}, {5}};
    for (const Case& c : cases) {
        Particle p = Spawned(c.life);
        p.m_vx = 1.0f;
        for (int i = 0; i < c.life; ++i) p.UpdateDrift(true);
        EXPECT_EQ(p.m_scale, 0.0f) << "life " << c.life << " not yet reborn";
        p.UpdateDrift(true);
        EXPECT_FLOAT_EQ(p.m_scale, 0.15f) << "life " << c.life;
        EXPECT_GE(p.m_y, 180.0f);
        EXPECT_LE(p.m_y, 360.0f);
        EXPECT_GE(p.m_colour.w, 0.25f);
        EXPECT_LE(p.m_colour.w, 0.75f);
        EXPECT_EQ(p.m_colour.z, 1.0f);
    }
}

TEST(Particle, DriftLeavesAStoppedParticleAloneAndShootsDownToTheRight) {
    Particle p = Spawned(3);
    p.Stop();
    p.UpdateDrift(false);
    // A rebirth would give a life of at least 10, so 0 shows that the live flag is tested first.
    // Burst mode differs: there a stopped particle is reborn.
    EXPECT_EQ(p.m_life, 0);
    EXPECT_FALSE(p.m_live);

    Particle shooting = Spawned(0);
    shooting.UpdateDrift(false);
    EXPECT_EQ(shooting.m_vx, 5.0f);
    EXPECT_EQ(shooting.m_vy, -5.0f);
    EXPECT_EQ(shooting.m_colour, Color(1.0f, 1.0f, 0.0f, 0.7f));
    EXPECT_GE(shooting.m_life, 10);
    EXPECT_LE(shooting.m_life, 210);
}

TEST(Particle, ADriftRebirthTakesItsRandomDrawsInTheirOrder) {
    // Seed 4242 draws 13891, 22171, 8669, 6693, 17999, 22841, then 5878.
    {
        // A twinkling star: life from the first draw, then red, green, alpha, y, x.
        std::srand(4242);
        // The seed is set before the spawn and the life still gets the first draw, so Spawn itself
        // must draw nothing.
        Particle p = Spawned(0);
        p.UpdateDrift(true);
        EXPECT_EQ(p.m_life, 31);
        EXPECT_NEAR(p.m_colour.x, 0.838313f, 1e-6f);
        EXPECT_NEAR(p.m_colour.y, 0.632282f, 1e-6f);
        EXPECT_EQ(p.m_colour.z, 1.0f);
        EXPECT_NEAR(p.m_colour.w, 0.352130f, 1e-6f);
        // Draw r gives y = 180 + 180r and x = 1280r - 640, so 17999 / 32767 = 0.549303 gives
        // 278.8745.
        EXPECT_NEAR(p.m_y, 278.874477f, 1e-4f);
        EXPECT_NEAR(p.m_x, 252.253792f, 1e-4f);
        EXPECT_EQ(std::rand(), 5878) << "six draws, no more";
    }
    {
        // A shooting star: life from the first draw, then y, x; it has moved once by (5, -5).
        std::srand(4242);
        Particle p = Spawned(0);
        p.UpdateDrift(false);
        EXPECT_EQ(p.m_life, 94);
        EXPECT_NEAR(p.m_y, 301.792657f - 5.0f, 1e-4f);
        EXPECT_NEAR(p.m_x, -301.356853f + 5.0f, 1e-4f);
        EXPECT_EQ(std::rand(), 6693) << "three draws, no more";
    }
}

TEST(Particle, KeepsItsTextureWhenGivenNone) {
    Particle p;
    const ZqTexture* some = reinterpret_cast<const ZqTexture*>(&p);
    p.SetTexture(some);
    p.SetTexture(nullptr);
    EXPECT_EQ(p.m_texture, some);
}

}  // namespace
