/*
 * Checks the transform, angle, random, collision and sprite matrix helpers against results worked
 * out by hand, and repeats several checks through HelperBundle, which has to agree with the free
 * functions. The random tests reseed the shared generator before each sequence they compare, so
 * they do not depend on what ran earlier. The matrix tests look straight into the constant buffer
 * of the sprite shader singleton and clear its dirty flag first, so that a set flag can be put
 * down to the helper. The last two tests draw through the graphics fixture and judge pixels or
 * recorded vertices.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>

#include "framework/CollisionHelpers.h"
#include "framework/HelperBundle.h"
#include "framework/MathHelpers.h"
#include "framework/SpriteTransformScope.h"
#include "framework/TransformHelper.h"
#include "framework/ZqShaderManager.h"
#include "platform/CRT.h"
#include "platform/TestSeam.h"
#include "tests/framework/GraphicsFixture.h"
#include "tests/framework/SpriteDraws.h"

namespace {

ZqConstantBuffer<cbSprite>& SpriteBuffer() { return ZqShaderManager::GetInstance().m_spriteShader.m_cbSprite; }

// Gives each element its own value, such as 23.5 at row 2, column 3. None is 0 or 1, so an element
// that MakeTransform fails to write cannot pass for part of a proper transform.
Matrix Sentinel() {
    Matrix m;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) m.m[i][j] = static_cast<float>(10 * i + j) + 0.5f;
    }
    return m;
}

}  // namespace

TEST(MakeTransform, ScalesThenTurnsThenMovesAndIgnoresUnknownModes) {
    // S = (2, 3, 1), a quarter turn, T = (10, 20): where do (1, 0) and (0, 1) go?
    struct Case {
        int mode;
        float ax, ay;  // (1, 0) afterwards
        float bx, by;  // (0, 1) afterwards
    };
    // Mode 7 traced for (0, 1): the scale makes it (0, 3), the quarter turn (-3, 0), and the move
    // (7, 20). Another order of the steps would land elsewhere, which is why the scale differs in
    // x and y.
    const Case cases[] = {
        {1, 2, 0, 0, 3},     // S
        {2, 0, 1, -1, 0},    // R
        {3, 11, 20, 10, 21}, // T
        {4, 0, 2, -3, 0},    // S x R: scaled along the object's own axes first
        {5, 12, 20, 10, 23}, // S x T
        {6, 10, 21, 9, 20},  // R x T
        {7, 10, 22, 7, 20},  // S x R x T
    };
    for (const Case& c : cases) {
        Matrix m = Sentinel();
        MakeTransform(&m, c.mode, 2.0f, 3.0f, 1.0f, 90.0f, 10.0f, 20.0f);
        const Vector4 a = m.TransformPoint(1.0f, 0.0f, 0.0f);
        const Vector4 b = m.TransformPoint(0.0f, 1.0f, 0.0f);
        EXPECT_NEAR(a.x, c.ax, 1e-5f) << "mode " << c.mode;
        EXPECT_NEAR(a.y, c.ay, 1e-5f) << "mode " << c.mode;
        EXPECT_NEAR(b.x, c.bx, 1e-5f) << "mode " << c.mode;
        EXPECT_NEAR(b.y, c.by, 1e-5f) << "mode " << c.mode;
        EXPECT_FLOAT_EQ(a.w, 1.0f) << "mode " << c.mode;
        // The translation never moves z.
        EXPECT_FLOAT_EQ(m.m[3][2], 0.0f) << "mode " << c.mode;
    }
    // The example of the drawing code: (2, 2, 1), 90 degrees, (10, 20) takes (1, 0) to (10, 22).
    Matrix m;
    MakeTransform(&m, 7, 2.0f, 2.0f, 1.0f, 90.0f, 10.0f, 20.0f);
    const Vector4 p = m.TransformPoint(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 22.0f, 1e-5f);

    // Takes the neighbours of the valid modes 1 to 7 and some extremes. The matrix must keep its
    // old contents, so a caller passing such a mode gets neither an identity nor a zero matrix.
    for (int mode : {0, 8, -1, 100, INT_MIN}) {
        Matrix untouched = Sentinel();
        MakeTransform(&untouched, mode, 2.0f, 2.0f, 1.0f, 90.0f, 10.0f, 20.0f);
        EXPECT_EQ(untouched, Sentinel()) << "mode " << mode;
    }
    MakeTransform(nullptr, 7, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f);  // no output, no crash
}

TEST(AngleDegrees, CountsCounterClockwiseFromPlusXWithYUp) {
    struct Case {
        float x1, y1, x2, y2, degrees;
    };
    // The angle runs from the first point to the second: (10, 10) to (11, 9) is one right and one
    // down, hence 315 rather than -45. Two equal points have no direction and count as 0.
    const Case cases[] = {
        {0, 0, 0, -1, 270}, {0, 0, 1, 0, 0},     {0, 0, -1, 0, 180},   {0, 0, 0, 1, 90},
        {0, 0, 1, 1, 45},   {1, 1, 0, 0, 225},   {10, 10, 11, 9, 315}, {5, 5, 5, 5, 0},
        {-3, 2, -3, 7, 90}, {100, 0, 0, 0, 180},
    };
    for (const Case& c : cases) {
        const float d = AngleDegrees(c.x1, c.y1, c.x2, c.y2);
        EXPECT_NEAR(d, c.degrees, 1e-4f) << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
        EXPECT_GE(d, 0.0f);
        EXPECT_LE(d, 360.0f);
    }
}

TEST(RandomRange, DrawsOnceFromTheClassicGeneratorWithinItsBounds) {
    // Seed 1: the classic generator's first draws are 41, 18467, 6334.
    srand(1);
    // The three calls follow one seed without reseeding, so a helper that drew twice would throw
    // off the next line. The expected values are 15, 2 and 9.
    EXPECT_EQ(RandomRange(0, 25), 41 % 26);
    EXPECT_EQ(RandomRange(0, 2), 18467 % 3);
    EXPECT_EQ(RandomRange(3, 10), 6334 % 8 + 3);

    struct Case {
        int a, b, lo, hi;
    };
    // The last two columns hold the range expected, which need not be the bounds as given: (-10,
    // 3) and (3, -10) both yield -3 to 10.
    const Case cases[] = {
        {0, 2, 0, 2}, {0, 25, 0, 25}, {25, 0, 0, 25}, {7, 7, 7, 7}, {-5, 5, -5, 5}, {-10, 3, -3, 10}, {3, -10, -3, 10},
    };
    for (const Case& c : cases) {
        const std::string name = "(" + std::to_string(c.a) + ", " + std::to_string(c.b) + ")";
        srand(12345);
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            const float v = RandomRange(c.a, c.b);
            ASSERT_EQ(v, std::floor(v)) << name;
            ASSERT_GE(v, c.lo) << name;
            ASSERT_LE(v, c.hi) << name;
            seen.insert(static_cast<int>(v));
        }
        // The assertions in the loop hold each value to a whole number within lo to hi, so a set
        // of this size means that each one came up. The fixed seed makes the outcome repeatable.
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1)) << name << " missed some values";
    }
    // (25, 0) is (0, 25), draw for draw.
    for (int i = 0; i < 100; ++i) {
        srand(static_cast<unsigned>(i));
        const float forward = RandomRange(0, 25);
        srand(static_cast<unsigned>(i));
        EXPECT_EQ(RandomRange(25, 0), forward) << "seed " << i;
    }
    // The widest bounds do not overflow.
    srand(5);
    // The distance between these bounds does not fit in an int. The upper check is 2147483648
    // because INT_MAX has no exact float and rounds up to that.
    const float wide = RandomRange(INT_MIN, INT_MAX);
    EXPECT_GE(wide, static_cast<float>(INT_MIN));
    EXPECT_LE(wide, 2147483648.0f);
}

TEST(Random01, IsTheDrawOver32767AndReachesBothEnds) {
    for (int i = 0; i < 1000; ++i) {
        srand(static_cast<unsigned>(i));
        // Looks at the draw first, then reseeds so that Random01 consumes the same one. The
        // quotient is formed in double and rounded to float once, as the exact comparison
        // requires.
        const int r = rand();
        srand(static_cast<unsigned>(i));
        EXPECT_EQ(Random01(), static_cast<float>(r / 32767.0)) << "seed " << i;
    }
    // Seeds whose first draw is 0 and 32767: Random01 gives exactly 0 and 1 for them.
    bool sawZero = false;
    bool sawOne = false;
    // Searches for the two end draws instead of relying on known seeds. The limit ends the loop if
    // one never turns up, and the checks after it then fail.
    for (unsigned seed = 0; seed < (1u << 24) && !(sawZero && sawOne); ++seed) {
        srand(seed);
        const int r = rand();
        if (r != 0 && r != 32767) continue;
        srand(seed);
        EXPECT_EQ(Random01(), r == 0 ? 0.0f : 1.0f) << "seed " << seed;
        (r == 0 ? sawZero : sawOne) = true;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
}

TEST(SeedRandom, SeedsFromTheMillisecondClock) {
    // The manual clock stands still until advanced, so both seedings below see the same
    // millisecond and must give the same first draw.
    testseam::UseManualClock(true, 424242);
    SeedRandom();
    const int first = rand();
    srand(424242);
    EXPECT_EQ(first, rand());
    HelperBundle bundle;
    bundle.SeedRandom();
    EXPECT_EQ(rand(), first);
    // Hands the clock back, since the switch is global and would otherwise stay on for later
    // tests.
    testseam::UseManualClock(false);
}

TEST(TestCircles, CountsTouchingCirclesAndNaNsAsApart) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float x1, y1, x2, y2;
        int r1, r2;
        bool apart;
    };
    // The offset (6, 8) is 10 long, so radii 5 + 5 only touch and count as apart, while 5 + 6
    // overlap. For the huge radii, a sum taken in int would overflow.
    const Case cases[] = {
        {"touching, 10 apart with 4 + 6", 0, 0, 10, 0, 4, 6, true},
        {"overlapping, 10 apart with 4 + 7", 0, 0, 10, 0, 4, 7, false},
        {"touching on a diagonal (6, 8)", 0, 0, 6, 8, 5, 5, true},
        {"overlapping on a diagonal", 0, 0, 6, 8, 5, 6, false},
        {"far apart", -100, 40, 100, -40, 30, 30, true},
        {"same centre", 3, 3, 3, 3, 1, 1, false},
        {"two points on one spot", 3, 3, 3, 3, 0, 0, true},
        {"NaN centre", nan, 0, 0, 0, 10, 10, true},
        {"huge radii do not wrap", 0, 0, 10, 0, INT_MAX, INT_MAX, false},
    };
    for (const Case& c : cases) {
        // Starts from the wrong answer, so a call that writes nothing fails the check.
        bool apart = !c.apart;
        TestCircles(&apart, c.x1, c.y1, c.x2, c.y2, c.r1, c.r2, false);
        EXPECT_EQ(apart, c.apart) << c.name;
        bool viaBundle = !c.apart;
        HelperBundle().m_collision.TestCircles(&viaBundle, c.x1, c.y1, c.x2, c.y2, c.r1, c.r2, false);
        EXPECT_EQ(viaBundle, c.apart) << c.name << " through the bundle";
    }
    TestCircles(nullptr, 0, 0, 1, 1, 1, 1, false);  // nowhere to write: nothing happens
}

TEST(TestBoxes, CountsBoxesWhoseEdgesOnlyTouchAsApart) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float x1, y1, x2, y2;
        int hw1, hh1, hw2, hh2;
        bool apart;
    };
    // The sizes are half extents: centres 64 apart with 32 + 32 just touch, and with 32 + 33
    // overlap by one. A gap on either axis is enough to be apart, as in the third row, where y is
    // 100 apart against 10 + 10.
    const Case cases[] = {
        {"edges touch side by side", 0, 0, 64, 0, 32, 10, 32, 10, true},
        {"one texel of overlap", 0, 0, 64, 0, 32, 10, 33, 10, false},
        {"overlap in x but not in y", 0, 0, 64, 100, 32, 10, 33, 10, true},
        {"edges touch one above the other", 0, 0, 0, 20, 5, 10, 5, 10, true},
        {"one inside the other", 0, 0, 1, 1, 50, 50, 2, 2, false},
        {"second box to the left", 0, 0, -64, 0, 32, 10, 33, 10, false},
        {"far apart on both axes", 0, 0, 500, 500, 10, 10, 10, 10, true},
        {"NaN centre", nan, 0, 0, 0, 10, 10, 10, 10, true},
    };
    for (const Case& c : cases) {
        bool apart = !c.apart;
        TestBoxes(&apart, c.x1, c.y1, c.x2, c.y2, c.hw1, c.hh1, c.hw2, c.hh2, false);
        EXPECT_EQ(apart, c.apart) << c.name;
        bool viaBundle = !c.apart;
        HelperBundle().m_collision.TestBoxes(&viaBundle, c.x1, c.y1, c.x2, c.y2, c.hw1, c.hh1, c.hw2, c.hh2, false);
        EXPECT_EQ(viaBundle, c.apart) << c.name << " through the bundle";
    }
}

TEST(SpriteTransformScope, SetsTheWorldMatrixAndLeavesTheIdentityBehind) {
    const Matrix move = Matrix::CreateTranslation(100.0f, -50.0f, 0.0f);
    SpriteBuffer().m_dirty = false;
    {
        SpriteTransformScope scope(move);
        EXPECT_EQ(SpriteBuffer().m_data.g_mTransform, move);
        EXPECT_TRUE(SpriteBuffer().m_dirty);
        // Cleared again inside the block, so that the flag seen afterwards comes from the scope's
        // end and not from its start.
        SpriteBuffer().m_dirty = false;
    }
    EXPECT_EQ(SpriteBuffer().m_data.g_mTransform, Matrix::Identity);
    EXPECT_TRUE(SpriteBuffer().m_dirty);

    // Also when an exception leaves the block.
    try {
        // Unwinding destroys the scope before the handler runs, so the identity has to be back by
        // the check that follows.
        SpriteTransformScope scope(move);
        throw std::runtime_error("draw failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(SpriteBuffer().m_data.g_mTransform, Matrix::Identity);
}

TEST(TransformHelper, WritesTheIdentityIntoTheSpriteWorldMatrix) {
    // Begins with a matrix other than the identity, or a helper that wrote nothing would pass.
    SpriteBuffer().EditData().g_mTransform = Matrix::CreateScale(3.0f, 3.0f, 1.0f);
    SpriteBuffer().m_dirty = false;
    const HelperBundle bundle;
    EXPECT_EQ(bundle.m_transform.GetMatrix(), Matrix::Identity);
    bundle.m_transform.ApplyToSprite();
    EXPECT_EQ(SpriteBuffer().m_data.g_mTransform, Matrix::Identity);
    EXPECT_TRUE(SpriteBuffer().m_dirty);
    // The colour is not the helper's business.
    EXPECT_EQ(SpriteBuffer().m_data.g_color, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST(HelperBundle, HoldsTheDefaultBlock) {
    const HelperBundle bundle;
    for (float z : bundle.m_block.zeros) EXPECT_EQ(z, 0.0f);
    EXPECT_EQ(bundle.m_block.identity, Matrix::Identity);
    EXPECT_EQ(bundle.m_block.unitW1, (Vector4{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(bundle.m_block.unitW2, (Vector4{0.0f, 0.0f, 0.0f, 1.0f}));
    srand(9);
    const float viaBundle = bundle.RandomRange(0, 25);
    // The comma reseeds just before the draw, so this value and the one above both start from seed
    // 9.
    const float viaRandomHelper = (srand(9), bundle.m_random.RandomRange(0, 25));
    srand(9);
    EXPECT_EQ(viaBundle, RandomRange(0, 25));
    EXPECT_EQ(viaRandomHelper, viaBundle);
}

namespace {

// Copies the vertex out of the raw record bytes, which avoids any demand on their alignment. It
// does not check i, so callers assert the vertex count first.
ZqSpriteShader::Vertex VertexOf(const testseam::DrawRecord& r, size_t i) {
    ZqSpriteShader::Vertex v{};
    std::memcpy(&v, r.vertices.data() + i * sizeof v, sizeof v);
    return v;
}

}  // namespace

using HelpersOnScreen = GraphicsTest;

TEST_F(HelpersOnScreen, AScopedWorldMatrixPlacesTheNextDrawAndThenLetsGo) {
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    Clear(0.0f, 0.0f, 0.0f);
    {
        SpriteTransformScope scope(Matrix::CreateTranslation(200.0f, 100.0f, 0.0f));
        Sprites().DrawBox(0, 0, 4, 4, &white, true);
    }
    // Drawn after the scope has ended, so it must land in the middle of the screen; a leftover
    // translation would put it on top of the first box.
    Sprites().DrawBox(0, 0, 4, 4, &white, true);
    const testseam::Frame& f = Present();
    // World coordinates start at the screen's centre with y up, while pixel rows count downwards:
    // (200, 100) is pixel (840, 260) on a 1280 x 720 screen.
    EXPECT_TRUE(Near(Pixel(f, 640 + 200, 360 - 100), 255, 255, 255)) << Pixel(f, 840, 260);
    EXPECT_TRUE(Near(Pixel(f, 640, 360), 255, 255, 255)) << Pixel(f, 640, 360);
    EXPECT_TRUE(Near(Pixel(f, 640 + 100, 360 - 50), 0, 0, 0)) << Pixel(f, 740, 310);
}

TEST_F(HelpersOnScreen, DebugDrawOutlinesBothShapesInWhite) {
    testseam::RecordDraws(true);
    bool apart = false;
    // The final true asks for the outlines. The fractions show how centres become whole numbers,
    // towards zero: 10.7 gives 10, -20.7 gives -20 and not -21.
    TestBoxes(&apart, 10.7f, -20.7f, 64.0f, 0.0f, 32, 10, 33, 11, true);
    TestCircles(&apart, -5.9f, 3.2f, 10.0f, 0.0f, 4, 10, true);
    const auto draws = testseam::TakeDrawRecords();
    // Has to hold before the records are indexed: two boxes first, then two circles, in the order
    // of the calls.
    ASSERT_EQ(draws.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(draws[i].topology, D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP) << "draw " << i;
    // Boxes: five points each, about the truncated centres (10, -20) and (64, 0).
    ASSERT_EQ(draws[0].vertexCount, 5u);
    EXPECT_FLOAT_EQ(VertexOf(draws[0], 0).x, 10.0f - 32.0f);
    EXPECT_FLOAT_EQ(VertexOf(draws[0], 0).y, -20.0f - 10.0f);
    ASSERT_EQ(draws[1].vertexCount, 5u);
    // Point 2 is the corner opposite point 0, here right and top, so the two boxes together pin
    // both signs of the half extents.
    EXPECT_FLOAT_EQ(VertexOf(draws[1], 2).x, 64.0f + 33.0f);
    EXPECT_FLOAT_EQ(VertexOf(draws[1], 2).y, 0.0f + 11.0f);
    // Circles: radius + 1 points, the first at angle 0 from the truncated centre (-5, 3).
    ASSERT_EQ(draws[2].vertexCount, 5u);
    EXPECT_NEAR(VertexOf(draws[2], 0).x, -5.0f + 4.0f, 1e-4f);
    EXPECT_NEAR(VertexOf(draws[2], 0).y, 3.0f, 1e-4f);
    ASSERT_EQ(draws[3].vertexCount, 11u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(spritedraws::ColourOf(draws[i]), (Color{1.0f, 1.0f, 1.0f, 1.0f})) << "draw " << i;
}
