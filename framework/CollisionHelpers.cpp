#include "framework/CollisionHelpers.h"

#include <cmath>
#include <limits>

#include "framework/ZqShaderManager.h"
#include "framework/ZqSpriteShader.h"
#include "platform/SimpleMath.h"

namespace {

// int(x) with the cases a cast leaves undefined (NaN, out of range) pinned down.
int ToPixel(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

const DirectX::SimpleMath::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void TestBoxes(bool* apart, float x1, float y1, float x2, float y2, int hw1, int hh1, int hw2, int hh2,
               bool debugDraw) {
    const float w1 = static_cast<float>(hw1);
    const float h1 = static_cast<float>(hh1);
    const float w2 = static_cast<float>(hw2);
    const float h2 = static_cast<float>(hh2);
    // Strict on every side: edges that meet are not an overlap.
    const bool overlap = x1 + w1 > x2 - w2 && x2 + w2 > x1 - w1 && y1 + h1 > y2 - h2 && y2 + h2 > y1 - h1;
    if (apart) *apart = !overlap;
    if (debugDraw) {
        ZqSpriteShader& sprite = ZqShaderManager::GetInstance().m_spriteShader;
        sprite.DrawBox(ToPixel(x1), ToPixel(y1), hw1, hh1, &kWhite, false);
        sprite.DrawBox(ToPixel(x2), ToPixel(y2), hw2, hh2, &kWhite, false);
    }
}

void TestCircles(bool* apart, float x1, float y1, float x2, float y2, int r1, int r2, bool debugDraw) {
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    const float squares = dy * dy + dx * dx;
    const float d = static_cast<float>(std::sqrt(static_cast<double>(squares)));
    // The radii add in 64 bits so two huge ones cannot wrap. Written as "not closer"
    // so that a NaN distance counts as apart, as it does for boxes.
    const float reach = static_cast<float>(static_cast<long long>(r1) + static_cast<long long>(r2));
    if (apart) *apart = !(d < reach);
    if (debugDraw) {
        ZqSpriteShader& sprite = ZqShaderManager::GetInstance().m_spriteShader;
        sprite.DrawCircle(ToPixel(x1), ToPixel(y1), r1, &kWhite, false);
        sprite.DrawCircle(ToPixel(x2), ToPixel(y2), r2, &kWhite, false);
    }
}
