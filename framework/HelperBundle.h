#pragma once
// The helpers every drawable class holds (commonly as m_helpers): the random numbers,
// the identity transform, the overlap tests and the sound helper. Including this
// header also brings the free functions they call.
#include <array>

#include "framework/CollisionHelpers.h"
#include "framework/MathHelpers.h"
#include "framework/SoundHelper.h"
#include "framework/TransformHelper.h"
#include "platform/SimpleMath.h"

// The game's calls on the shared C library generator.
struct RandomHelper {
    void SeedRandom() const;
    float RandomRange(int a, int b) const;
    float Random01() const;
};

// The game's overlap tests.
struct CollisionHelper {
    void TestBoxes(bool* apart, float x1, float y1, float x2, float y2, int hw1, int hh1, int hw2, int hh2,
                   bool debugDraw) const;
    void TestCircles(bool* apart, float x1, float y1, float x2, float y2, int r1, int r2, bool debugDraw) const;
};

// Default values nothing reads; kept so the bundle has the shape drawing code expects.
struct HelperBlock {
    std::array<float, 4> zeros{};
    DirectX::SimpleMath::Matrix identity = DirectX::SimpleMath::Matrix::Identity;
    DirectX::SimpleMath::Vector4 unitW1{0.0f, 0.0f, 0.0f, 1.0f};
    DirectX::SimpleMath::Vector4 unitW2{0.0f, 0.0f, 0.0f, 1.0f};
};

class HelperBundle {
public:
    // Shortcuts to the members, for callers that hold only the bundle.
    void SeedRandom() const { m_random.SeedRandom(); }
    float RandomRange(int a, int b) const { return m_random.RandomRange(a, b); }
    float Random01() const { return m_random.Random01(); }

    RandomHelper m_random;
    TransformHelper m_transform;
    CollisionHelper m_collision;
    SoundHelper m_sound;
    HelperBlock m_block;
};
