/*
 * Checks how a particle ages and is reborn under its two update methods. A burst shrinks by 0.01
 * an update and starts again at the emitter once an update finds its scale below zero; a drift
 * counts its life down and starts again at a random place. Two tests seed the generator the same
 * way twice, once for the rebirth and once for the expected values, so the order of the draws
 * counts as behaviour too.
 */
#include "game/world/Particle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/CRT.h"

namespace {

using DirectX::SimpleMath::Color;

// Starts at rest at the origin with scale 0, so a value that differs afterwards comes from the
// update under test.
Particle Spawned(int life) {
    Particle p;
    p.Spawn(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, Color(0.0f, 0.0f, 0.0f, 0.0f), life, true);
    return p;
}

TEST(Particle, BurstWaitsOneUpdateThenIsRebornAtTheEmitter) {
    Particle p = Spawned(0);
    p.UpdateBurst(100.0f, 50.0f, 0.4f, false);
    EXPECT_EQ(p.m_x, 0.0f);
    // Scale 0 is not yet below zero, so this update only takes it to -0.01; the next one finds it
    // negative, restarts it at 0.4 and shrinks it to 0.39.
    EXPECT_FLOAT_EQ(p.m_scale, -0.01f);
    std::srand(7);
    p.UpdateBurst(100.0f, 50.0f, 0.4f, false);
    EXPECT_FLOAT_EQ(p.m_scale, 0.39f);
    EXPECT_NEAR(p.m_x, 100.0f, 1.0f);
    EXPECT_NEAR(p.m_y, 50.0f, 1.0f);
    EXPECT_GE(p.m_life, 10);
    EXPECT_LE(p.m_life, 70);
    EXPECT_EQ(p.m_colour.w, 0.5f);
    EXPECT_TRUE(p.m_live);
    // The draws in their order: life, red, green, blue, vy, vx.
    std::srand(7);
    const double life = std::rand() / 32767.0;
    const double red = std::rand() / 32767.0;
    std::rand();
    std::rand();
    const double vy = std::rand() / 32767.0;
    const double vx = std::rand() / 32767.0;
    EXPECT_EQ(p.m_life, static_cast<int>(life * 60 + 10) - 0);
    EXPECT_FLOAT_EQ(p.m_colour.x, static_cast<float>(red));
    EXPECT_FLOAT_EQ(p.m_y, 50.0f + static_cast<float>(vy * 2 - 1));
    EXPECT_FLOAT_EQ(p.m_x, 100.0f + static_cast<float>(vx * 2 - 1));
}

TEST(Particle, BurstKeepsCountingAndRespawnsEvenWhenNotLive) {
    Particle p = Spawned(0);
    p.Stop();
    // Already below zero, so the very next update restarts it: 0.5 less one step of 0.01 is 0.49.
    p.m_scale = -1.0f;
    p.UpdateBurst(0.0f, 0.0f, 0.5f, true);
    EXPECT_TRUE(p.m_live) << "Stop leaves the respawn flag set";
    EXPECT_FLOAT_EQ(p.m_scale, 0.49f);
    // Relative mode: the matrix carries the emitter, the position does not.
    p.UpdateBurst(300.0f, 0.0f, 0.5f, true);
    EXPECT_LT(p.m_x, 3.0f);
    EXPECT_NEAR(p.m_world.m[3][0], 300.0f + p.m_x, 1e-3);

    Particle zero = Spawned(0);
    // Without a rebirth in the later updates, four steps of 0.01 would end at -0.04.
    for (int i = 0; i < 4; ++i) zero.UpdateBurst(0.0f, 0.0f, 0.0f, false);
    EXPECT_FLOAT_EQ(zero.m_scale, -0.01f) << "reborn at scale 0, it is reborn again at once";
}

TEST(Particle, DriftIsRebornOnItsLifePlusFirstUpdate) {
    struct Case {
        int life;
    };
    const Case cases[] = {{0}, {1}, {5}};
    for (const Case& c : cases) {
        Particle p = Spawned(c.life);
        p.m_vx = 1.0f;
        // For life 5 these five updates only count down and the sixth restarts it; for life 0 the
        // loop is empty and the first update does.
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
    // A live particle with life 0 would have been reborn by that update, with a life of at least
    // 10.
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
    constexpr unsigned kSeed = 4242;
    const auto draws = [](int n) {
        std::srand(kSeed);
        std::vector<double> r;
        for (int i = 0; i < n; ++i) r.push_back(std::rand() / 32767.0);
        return r;
    };
    {
        // A twinkling star: life from the first draw, then red, green, alpha, y, x.
        const std::vector<double> r = draws(7);
        // Building r used up draws, so the generator is seeded again to make the particle's first
        // draw r[0].
        std::srand(kSeed);
        Particle p = Spawned(0);
        p.UpdateDrift(true);
        const int next = std::rand();
        EXPECT_EQ(p.m_life, static_cast<int>(r[0] * 50 + 10));
        EXPECT_FLOAT_EQ(p.m_colour.x, static_cast<float>(r[1] * 0.5 + 0.5));
        EXPECT_FLOAT_EQ(p.m_colour.y, static_cast<float>(r[2] * 0.5 + 0.5));
        EXPECT_FLOAT_EQ(p.m_colour.w, static_cast<float>((r[3] + 0.5) * 0.5));
        EXPECT_FLOAT_EQ(p.m_y, static_cast<float>(r[4] * 180 + 180));
        EXPECT_FLOAT_EQ(p.m_x, static_cast<float>(r[5] * 1280 - 640));
        // Multiplying by 32767 undoes the scaling, and the 0.5 keeps the truncation from landing
        // one too low.
        EXPECT_EQ(next, static_cast<int>(r[6] * 32767.0 + 0.5)) << "six draws, no more";
    }
    {
        // A shooting star: life from the first draw, then y, x (it has not moved yet:
        // the rebirth comes before this update's step).
        const std::vector<double> r = draws(3);
        std::srand(kSeed);
        Particle p = Spawned(0);
        p.UpdateDrift(false);
        EXPECT_EQ(p.m_life, static_cast<int>(r[0] * 200 + 10));
        EXPECT_FLOAT_EQ(p.m_y - p.m_vy, static_cast<float>(r[1] * 180 + 180));
        EXPECT_FLOAT_EQ(p.m_x - p.m_vx, static_cast<float>(r[2] * 1280 - 640));
    }
}

TEST(Particle, KeepsItsTextureWhenGivenNone) {
    Particle p;
    // Any distinct non-null address will do: the test compares the pointer and never reads a
    // texture through it.
    const ZqTexture* some = reinterpret_cast<const ZqTexture*>(&p);
    p.SetTexture(some);
    p.SetTexture(nullptr);
    EXPECT_EQ(p.m_texture, some);
}

}  // namespace
