/*
 * Provides plain float vectors, a colour, an integer rectangle and a 4 x 4 matrix, all simple
 * values that own no memory. The factories start from the identity matrix and overwrite only the
 * cells they need; operator* chains the results and TransformPoint applies them to a position.
 * Because points are rows on the left, the order of a product matters: scale by 2 and then
 * translation by 10 takes x = 3 to 16, while the reverse order gives 26. Angles are in radians,
 * with converters from and to degrees.
 */
#pragma once
// The small math kit the game draws with: row vectors, translation in the fourth
// row, A * B applies A first. Matrices reach the GPU as they stand (row-major).
#include <cmath>
#include <cstdint>

namespace DirectX {

constexpr float XM_PI = 3.141592654f;
constexpr float XMConvertToRadians(float degrees) { return degrees * (XM_PI / 180.0f); }
constexpr float XMConvertToDegrees(float radians) { return radians * (180.0f / XM_PI); }

namespace SimpleMath {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;
    constexpr Vector2() = default;
    constexpr Vector2(float ix, float iy) : x(ix), y(iy) {}
    // Equality here and in the other float types is exact, member by member, with no tolerance:
    // values reached by different roundings differ, and a NaN never equals itself.
    bool operator==(const Vector2&) const = default;
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    constexpr Vector3() = default;
    constexpr Vector3(float ix, float iy, float iz) : x(ix), y(iy), z(iz) {}
    bool operator==(const Vector3&) const = default;
};

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    constexpr Vector4() = default;
    constexpr Vector4(float ix, float iy, float iz, float iw) : x(ix), y(iy), z(iz), w(iw) {}
    bool operator==(const Vector4&) const = default;
};

// RGBA, straight alpha, 0..1 per channel.
struct Color {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // The default colour is opaque black, unlike a default Vector4, whose w is 0.
    float w = 1.0f;
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : x(r), y(g), z(b), w(a) {}
    constexpr float R() const { return x; }
    constexpr float G() const { return y; }
    constexpr float B() const { return z; }
    constexpr float A() const { return w; }
    bool operator==(const Color&) const = default;
};

// Integer rectangle {x, y, width, height}.
struct Rectangle {
    long x = 0;
    long y = 0;
    long width = 0;
    long height = 0;
    constexpr Rectangle() = default;
    constexpr Rectangle(long ix, long iy, long w, long h) : x(ix), y(iy), width(w), height(h) {}
    bool operator==(const Rectangle&) const = default;
};

struct Matrix {
    // A default matrix is the identity, not zeros. The factories below depend on this for the
    // cells they leave alone.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    constexpr Matrix() = default;
    constexpr Matrix(float m00, float m01, float m02, float m03,
                     float m10, float m11, float m12, float m13,
                     float m20, float m21, float m22, float m23,
                     float m30, float m31, float m32, float m33)
        : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}} {}

    // Only declared here, since the class is still incomplete at this point and cannot hold a
    // constexpr object of its own type; the definition follows the class.
    static const Matrix Identity;

    static constexpr Matrix CreateTranslation(float x, float y, float z) {
        Matrix r;
        r.m[3][0] = x;
        r.m[3][1] = y;
        r.m[3][2] = z;
        return r;
    }
    static constexpr Matrix CreateScale(float x, float y, float z) {
        Matrix r;
        r.m[0][0] = x;
        r.m[1][1] = y;
        r.m[2][2] = z;
        return r;
    }
    // Counter-clockwise about +Z for y up.
    static Matrix CreateRotationZ(float radians) {
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        Matrix r;
        r.m[0][0] = c;
        // With row vectors the positive sine belongs in row 0: at 90 degrees (1, 0) becomes (c, s)
        // = (0, 1). Swapping the signs would turn the other way.
        r.m[0][1] = s;
        r.m[1][0] = -s;
        r.m[1][1] = c;
        return r;
    }
    // Left-handed orthographic projection, depth 0..1.
    static constexpr Matrix CreateOrthographicLH(float width, float height, float zNear, float zFar) {
        Matrix r;
        // The view is centred on the origin: with a width of 800, x = 400 lands on 1 and x = -400
        // on -1. Width, height and zFar - zNear must not be zero, as each is a divisor.
        r.m[0][0] = 2.0f / width;
        r.m[1][1] = 2.0f / height;
        r.m[2][2] = 1.0f / (zFar - zNear);
        // Shifts depth so that zNear lands on 0: for 1 and 3, z = 1 gives 0.5 - 0.5 = 0 and z = 3
        // gives 1.5 - 0.5 = 1.
        r.m[3][2] = -zNear / (zFar - zNear);
        return r;
    }

    constexpr Matrix operator*(const Matrix& b) const {
        Matrix r;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                r.m[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j] + m[i][3] * b.m[3][j];
            }
        }
        return r;
    }
    // Safe even for m *= m, because the product is built in a separate matrix before the
    // assignment.
    Matrix& operator*=(const Matrix& b) { return *this = *this * b; }

    constexpr Matrix Transpose() const {
        Matrix r;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
        }
        return r;
    }

    // Row vector (x, y, z, 1) times this matrix.
    constexpr Vector4 TransformPoint(float x, float y, float z) const {
        // The result is not divided by w. It stays 1 while the fourth column is 0, 0, 0, 1, as in
        // every factory here.
        return {x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0],
                x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1],
                x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2],
                x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3]};
    }

    bool operator==(const Matrix&) const = default;
};

inline constexpr Matrix Matrix::Identity{};

}  // namespace SimpleMath
}  // namespace DirectX

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Matrix;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;
using DirectX::SimpleMath::Vector3;
using DirectX::SimpleMath::Vector4;
