/*
 * Builds 2D world matrices, measures angles and draws random numbers from the C library's shared
 * generator, so each draw moves the sequence on for its other users.
 */
#include "framework/MathHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/CRT.h"
#include "platform/MMSystem.h"

using DirectX::SimpleMath::Matrix;

// Vectors are rows, so the leftmost factor acts first. In mode 7 with scale 2, 90 degrees and tx
// 10, the point (1, 0) goes to (2, 0), (0, 2), then (10, 2).
void MakeTransform(Matrix* out, int mode, float sx, float sy, float sz, float angleDeg, float tx, float ty) {
    if (out == nullptr) return;
    constexpr float kDegToRad = 0.017453292f;
    const float a = angleDeg * kDegToRad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    Matrix r;
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    const Matrix scale = Matrix::CreateScale(sx, sy, sz);
    const Matrix move = Matrix::CreateTranslation(tx, ty, 0.0f);
    switch (mode) {
    case 1: *out = scale; break;
    case 2: *out = r; break;
    case 3: *out = move; break;
    case 4: *out = scale * r; break;
    case 5: *out = scale * move; break;
    case 6: *out = r * move; break;
    case 7: *out = scale * r * move; break;
    default: break;
    }
}

float AngleDegrees(float x1, float y1, float x2, float y2) {
    constexpr float kRadToDeg = 57.295776f;
    const float dy = y2 - y1;
    const float dx = x2 - x1;
    const float a = static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
    float d = a * kRadToDeg;
    // atan2 gives -180 to 180; straight down is -90 and becomes 270.
    if (d < 0.0f) d += 360.0f;
    return d;
}

void SeedRandom() { srand(timeGetTime()); }

float RandomRange(int a, int b) {
    // In 64 bits: |INT_MIN| and the span of the widest range do not fit an int.
    const long long ma = std::llabs(static_cast<long long>(a));
    const long long mb = std::llabs(static_cast<long long>(b));
    const long long lo = std::min(ma, mb);
    const long long hi = std::max(ma, mb);
    const long long r = rand();
    long long result = 0;
    // The order of a and b does not matter: (5, 2) gives r % 4 + 2, so 2 to 5, and (3, -5) gives r
    // % 9 - 3, so -3 to 5.
    if (a >= 0 && b >= 0) {
        result = r % (hi - lo + 1) + lo;
    } else {
        result = r % (hi + lo + 1) - lo;
    }
    return static_cast<float>(result);
}

float Random01() { return static_cast<float>(rand() / 32767.0); }
