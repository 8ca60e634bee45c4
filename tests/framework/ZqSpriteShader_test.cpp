/*
 * Draws quads, boxes and circles through the sprite shader and checks the result in two ways: by
 * reading pixels of the presented frame, and by reading the vertices and states captured for each
 * draw. A pixel check runs Clear, the draws, Present and then Pixel, while a record check turns
 * RecordDraws on before the draws and collects them afterwards with TakeDrawRecords. Game
 * coordinates have their origin at the screen centre with y up, whereas frames are read from the
 * top row down, so expected positions are converted between the two. The world matrix, colour,
 * blend state and gathering mode live outside a single draw and carry over to later ones, which is
 * why tests that change the matrix, blend or gathering set them again before they finish.
 */
#include "framework/ZqSpriteShader.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "framework/SpriteTransformScope.h"
#include "framework/ZqBlendMode.h"
#include "framework/ZqDirect3D.h"
#include "framework/ZqTexture.h"
#include "tests/framework/GraphicsFixture.h"
#include "tests/framework/SpriteDraws.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Matrix;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace {

// The pivot is a fraction of the quad's size: with 0.5 a picture 64 wide drawn at x = 0 spans -32
// to 32. DrawTex takes it by address, so it has to be a named object.
const Vector2 kCentre{0.5f, 0.5f};

// A picture whose every texel tells where it came from: red = 4 x column,
// green = 4 x row (row 0 at the top), blue and alpha as given.
std::vector<std::uint8_t> Gradient(int w, int h, std::uint8_t blue, std::uint8_t alpha = 255) {
    // The cast comes first so that the whole product is computed in size_t rather than in int.
    std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // The value wraps every 64 columns: column 63 gives 252, column 64 gives 0 again and
            // column 127 gives 252. A picture wider than 64 therefore repeats its reds, and a test
            // must allow for that.
            p[0] = static_cast<std::uint8_t>((x * 4) & 0xFF);
            p[1] = static_cast<std::uint8_t>((y * 4) & 0xFF);
            p[2] = blue;
            p[3] = alpha;
        }
    }
    return px;
}

// The pixels must be tightly packed RGBA rows, w * 4 bytes each, with at least h rows. The
// function returns void because ASSERT_TRUE needs that; a failure leaves only this helper, and the
// calling test carries on.
void MakeTexture(ZqTexture& t, int w, int h, const std::vector<std::uint8_t>& px) {
    D3D11_SUBRESOURCE_DATA data{};
    data.pSysMem = px.data();
    data.SysMemPitch = static_cast<UINT>(w * 4);
    ASSERT_TRUE(t.Create(static_cast<unsigned>(w), static_cast<unsigned>(h), DXGI_FORMAT_R8G8B8A8_UNORM, 1, &data));
}

// Reads the i-th vertex out of the raw bytes of a draw. Copying with memcpy avoids any alignment
// demand on the buffer. The index is not checked, so callers first make sure that the draw has
// enough vertices.
ZqSpriteShader::Vertex VertexAt(const testseam::DrawRecord& r, size_t i) {
    ZqSpriteShader::Vertex v{};
    std::memcpy(&v, r.vertices.data() + i * sizeof v, sizeof v);
    return v;
}

// The screen pixel (top row first) of a point in the game's screen-centred pixels.
int ScreenX(int x) { return 640 + x; }
// The y axis turns over here: 100 game pixels up is row 260, and 100 down is row 460.
int ScreenY(int y) { return 360 - y; }

}  // namespace

using SpriteShader = GraphicsTest;

// The quad is as large as the picture, so each screen pixel must show exactly one texel. A shift,
// a flip or any filtering would change the numbers.
TEST_F(SpriteShader, CentredPictureLandsOnItsExactPixelsUpright) {
    ZqTexture picture;
    // A blue of 200 keeps even texel (0, 0), whose red and green are 0, distinct from the black
    // background. The largest red or green is 63 * 4 = 252, so nothing wraps.
    MakeTexture(picture, 64, 64, Gradient(64, 64, 200));
    Clear(0.0f, 0.0f, 0.0f);
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    Sprites().Begin(false, true);
    Sprites().DrawTex(&picture, 0, 0, 64, 64, nullptr, &white, &kCentre);
    Sprites().End();
    const testseam::Frame& f = Present();

    // Corners (-32, -32) .. (32, 32): columns 608..671, rows 328..391 from the top.
    for (int ty = 0; ty < 64; ty += 7) {
        for (int tx = 0; tx < 64; tx += 7) {
            const Rgba p = Pixel(f, 608 + tx, 328 + ty);
            ASSERT_TRUE(Near(p, tx * 4, ty * 4, 200, 0)) << "texel " << tx << "," << ty << " shows " << p;
        }
    }
    EXPECT_TRUE(Near(Pixel(f, 671, 391), 63 * 4, 63 * 4, 200, 0));
    // One pixel beyond each side, in the order left, right, top, bottom. Columns 608 to 671 are
    // covered, so 607 and 672 must still be black.
    for (auto [x, y] : {std::pair{607, 360}, {672, 360}, {640, 327}, {640, 392}}) {
        EXPECT_TRUE(Near(Pixel(f, x, y), 0, 0, 0, 0)) << "outside the quad at " << x << "," << y;
    }
}

TEST_F(SpriteShader, SourceRectanglePicksOneFrameOfASheet) {
    ZqTexture sheet;
    MakeTexture(sheet, 256, 64, Gradient(256, 64, 0));
    // Texel column 64 has red 0 by wrapping, and row 0 has green 0, so the frame's first texel is
    // pure black. The blue background tells it apart from a pixel that was not drawn.
    Clear(0.0f, 0.0f, 1.0f);
    const Rectangle frame1{64, 0, 64, 64};
    testseam::RecordDraws(true);
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    Sprites().DrawTex(&sheet, 0, 0, 64, 64, &frame1, &white, &kCentre);
    const auto draws = testseam::TakeDrawRecords();
    const testseam::Frame& f = Present();

    // These two must stop the test on failure, because the lines below index the first record and
    // its vertex 3.
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].vertexCount, 4u);
    // Vertex 0 is the bottom left and vertex 3 the top right. The frame starts at 64 / 256 = 0.25
    // and ends at 128 / 256 = 0.5 across the sheet; v is 0 at the top of the picture and 1 at the
    // bottom.
    const auto bottomLeft = VertexAt(draws[0], 0);
    const auto topRight = VertexAt(draws[0], 3);
    EXPECT_FLOAT_EQ(bottomLeft.u, 0.25f);
    EXPECT_FLOAT_EQ(topRight.u, 0.5f);
    EXPECT_FLOAT_EQ(topRight.v, 0.0f);
    EXPECT_FLOAT_EQ(bottomLeft.v, 1.0f);
    // Texel columns 64..127 on screen columns 608..671.
    EXPECT_TRUE(Near(Pixel(f, 608, 328), (64 * 4) & 0xFF, 0, 0, 0)) << Pixel(f, 608, 328);
    EXPECT_TRUE(Near(Pixel(f, 671, 391), (127 * 4) & 0xFF, 63 * 4, 0, 0)) << Pixel(f, 671, 391);
}

TEST_F(SpriteShader, EachDrawRecordNamesTheTextureWorldAndColourItDrewWith) {
    ZqTexture first;
    ZqTexture second;
    MakeTexture(first, 2, 2, Gradient(2, 2, 0));
    MakeTexture(second, 2, 2, Gradient(2, 2, 0));
    const Color red{1.0f, 0.0f, 0.0f, 0.5f};
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    testseam::RecordDraws(true);
    Sprites().DrawTex(&first, 0, 0, 8, 8, nullptr, &white, &kCentre);
    {
        // The translation lasts until the closing brace, where the scope's destructor runs. The
        // third draw follows that brace and so must be back at the origin.
        SpriteTransformScope scope(DirectX::SimpleMath::Matrix::CreateTranslation(30.0f, -40.0f, 0.0f));
        Sprites().DrawTex(&second, 0, 0, 8, 8, nullptr, &red, &kCentre);
    }
    Sprites().DrawTex(&first, 0, 0, 8, 8, nullptr, &white, &kCentre);
    const auto sprites = spritedraws::Sprites(testseam::TakeDrawRecords());
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0].texture, first.m_resource);
    EXPECT_EQ(sprites[1].texture, second.m_resource);
    EXPECT_EQ(sprites[2].texture, first.m_resource);
    // Without two distinct resources, the three comparisons above could not tell one texture from
    // the other.
    EXPECT_NE(first.m_resource, second.m_resource);
    // The draw itself passed (0, 0), so 30 and -40 can come only from the world matrix that was in
    // force.
    EXPECT_EQ(sprites[1].ScreenX(), 30.0f);
    EXPECT_EQ(sprites[1].ScreenY(), -40.0f);
    EXPECT_EQ(sprites[1].colour, red);
    EXPECT_EQ(sprites[2].ScreenX(), 0.0f) << "the scope put the identity back";
    EXPECT_EQ(sprites[2].colour, white);
}

// Five draws use the same quad while the blend and the Begin arguments change around them. Each
// record must hold the states of its own moment, not those at the time the records are collected.
TEST_F(SpriteShader, EachDrawRecordCarriesTheStatesItWasDrawnIn) {
    ZqTexture picture;
    MakeTexture(picture, 2, 2, Gradient(2, 2, 0));
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    testseam::RecordDraws(true);
    Sprites().DrawTex(&picture, 0, 0, 8, 8, nullptr, &white, &kCentre);  // the start-up blend
    ZqDirect3D::SetBlendState(ZqBlendMode::Add);
    Sprites().DrawTex(&picture, 0, 0, 8, 8, nullptr, &white, &kCentre);
    ZqDirect3D::SetBlendState(ZqBlendMode::Opaque);
    // The first argument turns depth testing on and the second asks for point sampling, so (true,
    // false) gives the one depth-tested, linearly filtered draw in the table below.
    Sprites().Begin(true, false);
    Sprites().DrawTex(&picture, 0, 0, 8, 8, nullptr, &white, &kCentre);
    Sprites().End();
    ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);
    Sprites().DrawTex(&picture, 0, 0, 8, 8, nullptr, &white, &kCentre);
    // No blend state at all: the platform's default, which does not blend.
    ZqDirect3D::GetInstance().m_context->OMSetBlendState(nullptr, nullptr, 0xFFFFFFFFu);
    Sprites().DrawTex(&picture, 0, 0, 8, 8, nullptr, &white, &kCentre);
    ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);
    const auto sprites = spritedraws::Sprites(testseam::TakeDrawRecords());
    struct Case {
        spritedraws::Blend blend;
        bool depthTest, linearFilter;
    };
    // The entries follow the order of the draws above, one for each. Draws made outside Begin and
    // End are expected without depth test and with point sampling; the last entry is the draw with
    // no blend state bound.
    const Case cases[] = {
        {spritedraws::Blend::Alpha, false, false},
        {spritedraws::Blend::Add, false, false},
        {spritedraws::Blend::Opaque, true, true},
        {spritedraws::Blend::Alpha, false, false},
        {spritedraws::Blend::Opaque, false, false},
    };
    ASSERT_EQ(sprites.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(sprites[i].blend, cases[i].blend) << "draw " << i;
        EXPECT_EQ(sprites[i].depthTest, cases[i].depthTest) << "draw " << i;
        EXPECT_EQ(sprites[i].linearFilter, cases[i].linearFilter) << "draw " << i;
        EXPECT_FALSE(sprites[i].culled) << "draw " << i;
    }
}

// The left edge is x - pivot.x * w and the bottom edge y - pivot.y * h, with the pivot measured
// from the bottom left. For (10, 20), size 64 and pivot (0, 0) that gives 10 to 74 and 20 to 84.
TEST_F(SpriteShader, CornersFollowThePivot) {
    ZqTexture picture;
    MakeTexture(picture, 2, 2, Gradient(2, 2, 0));
    struct Case {
        const char* name;
        int x, y;
        Vector2 pivot;
        float left, bottom, right, top;
    };
    // In the last case the far edge is 2147483637 + 64 = 2147483701, more than an int holds.
    // Floats near 2^31 lie 128 apart below it and 256 apart above, so both the near and the far
    // edge round to 2147483648.
    const Case cases[] = {
        {"centred at the origin", 0, 0, {0.5f, 0.5f}, -32, -32, 32, 32},
        {"bottom-left pivot", 10, 20, {0.0f, 0.0f}, 10, 20, 74, 84},
        {"top-right pivot", 0, 0, {1.0f, 1.0f}, -64, -64, 0, 0},
        // x + w past the int range: the nearest float, not a wrap to the far left.
        {"far edges past the int range", 2147483637, 2147483637, {0.0f, 0.0f}, 2147483648.0f, 2147483648.0f,
         2147483648.0f, 2147483648.0f},
    };
    for (const Case& c : cases) {
        testseam::RecordDraws(true);
        Sprites().DrawTex(&picture, c.x, c.y, 64, 64, nullptr, nullptr, &c.pivot);
        const auto draws = testseam::TakeDrawRecords();
        ASSERT_EQ(draws.size(), 1u) << c.name;
        EXPECT_EQ(draws[0].topology, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP) << c.name;
        const auto v0 = VertexAt(draws[0], 0);
        const auto v3 = VertexAt(draws[0], 3);
        // Exact comparison is right here, since every expected corner is a value that a float
        // holds exactly.
        EXPECT_EQ(v0.x, c.left) << c.name;
        EXPECT_EQ(v0.y, c.bottom) << c.name;
        EXPECT_EQ(v3.x, c.right) << c.name;
        EXPECT_EQ(v3.y, c.top) << c.name;
    }
}

TEST_F(SpriteShader, TexelsBelowATenthOfAlphaAreNotDrawnWhateverTheColour) {
    // Left texel alpha 25 (0.098), right texel alpha 26 (0.102), both red.
    const std::vector<std::uint8_t> px = {255, 0, 0, 25, 255, 0, 0, 26};
    ZqTexture texels;
    MakeTexture(texels, 2, 1, px);
    Clear(0.0f, 0.0f, 1.0f);
    ZqDirect3D::SetBlendState(ZqBlendMode::Opaque);  // a drawn texel shows at full strength
    const Color opaque{1.0f, 1.0f, 1.0f, 1.0f};
    // Each texel is stretched to 32 pixels, the left one over x -32 to 0 and the right one over 0
    // to 32. The samples at -16 and 16 sit in the middle of each, well away from the border
    // between them.
    Sprites().DrawTex(&texels, 0, 0, 64, 32, nullptr, &opaque, &kCentre);
    ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);
    const testseam::Frame& f = Present();
    EXPECT_TRUE(Near(Pixel(f, ScreenX(-16), ScreenY(0)), 0, 0, 255, 0)) << "alpha 25 was drawn";
    EXPECT_TRUE(Near(Pixel(f, ScreenX(16), ScreenY(0)), 255, 0, 0, 0)) << "alpha 26 was not drawn";
}

// Draws the same half-transparent colour twice on one background, and changes the blend between
// the two draws inside a single Begin and End pair. The change must affect the second box only.
TEST_F(SpriteShader, AddBlendingAddsWhereAlphaBlendingMixes) {
    Clear(0.3f, 0.3f, 0.5f);  // reads back as (76, 76, 128)
    const Color half{0.5f, 0.25f, 0.0f, 0.5f};
    Sprites().Begin(false, true);
    Sprites().DrawBox(-100, 0, 20, 20, &half, true);
    ZqDirect3D::SetBlendState(ZqBlendMode::Add);
    Sprites().DrawBox(100, 0, 20, 20, &half, true);
    ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);
    Sprites().End();
    const testseam::Frame& f = Present();
    // Source times alpha plus background times (1 - alpha), both factors being 0.5. For red, 0.5 *
    // 0.5 * 255 + 76 * 0.5 = 101.75, which rounds to 102.
    auto mix = [](float src, int dst) { return static_cast<int>(std::lround((src * 0.5f + dst / 255.0f * 0.5f) * 255)); };
    // The background keeps its full weight here: for red, 63.75 + 76 = 139.75, which rounds to
    // 140. The minimum mirrors the way an 8-bit target saturates at 255.
    auto add = [](float src, int dst) {
        return std::min(255, static_cast<int>(std::lround((src * 0.5f + dst / 255.0f) * 255)));
    };
    const Rgba alpha = Pixel(f, ScreenX(-100), ScreenY(0));
    const Rgba added = Pixel(f, ScreenX(100), ScreenY(0));
    EXPECT_TRUE(Near(alpha, mix(0.5f, 76), mix(0.25f, 76), mix(0.0f, 128))) << alpha;
    EXPECT_TRUE(Near(added, add(0.5f, 76), add(0.25f, 76), add(0.0f, 128))) << added;
}

TEST_F(SpriteShader, WorldMatrixTakesEffectAtTheNextDrawNotBefore) {
    Clear(0.0f, 0.0f, 0.0f);
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    Sprites().Begin(false, true);
    Sprites().DrawBox(0, 0, 10, 10, &white, true);
    // What the transform helpers do: write the CPU copy and leave the upload to the draw.
    Sprites().m_cbSprite.EditData().g_mTransform = Matrix::CreateTranslation(200.0f, 100.0f, 0.0f);
    // EditData has marked the block as changed, but nothing has been uploaded yet. The next draw
    // does the upload and clears the mark, which the check after it confirms.
    EXPECT_TRUE(Sprites().m_cbSprite.m_dirty);
    Sprites().DrawBox(0, 0, 10, 10, nullptr, true);
    EXPECT_FALSE(Sprites().m_cbSprite.m_dirty);
    // The matrix belongs to the shared shader object, so a translation left here would move
    // whatever is drawn next.
    Sprites().m_cbSprite.EditData().g_mTransform = Matrix::Identity;
    Sprites().End();
    const testseam::Frame& f = Present();
    EXPECT_TRUE(Near(Pixel(f, ScreenX(0), ScreenY(0)), 255, 255, 255, 0)) << "the first box moved";
    EXPECT_TRUE(Near(Pixel(f, ScreenX(200), ScreenY(100)), 255, 255, 255, 0)) << "the second box did not";
    // Halfway between the two boxes nothing may show, so the move was a jump of the second box
    // alone.
    EXPECT_TRUE(Near(Pixel(f, ScreenX(100), ScreenY(50)), 0, 0, 0, 0));
}

TEST_F(SpriteShader, ColourStaysInForceForCallsThatPassNone) {
    Clear(0.0f, 0.0f, 0.0f);
    const Color green{0.0f, 1.0f, 0.0f, 1.0f};
    // Neither call is inside Begin and End, so the colour has to outlast the state handling that
    // each such draw does for itself.
    Sprites().DrawBox(-50, 0, 5, 5, &green, true);
    Sprites().DrawCircle(50, 0, 8, nullptr, true);
    const testseam::Frame& f = Present();
    EXPECT_TRUE(Near(Pixel(f, ScreenX(-50), ScreenY(0)), 0, 255, 0, 0));
    EXPECT_TRUE(Near(Pixel(f, ScreenX(50), ScreenY(0)), 0, 255, 0, 0));
}

TEST_F(SpriteShader, OutsideBeginEndDrawsPointSampledAndPutsTheStatesBack) {
    ZqDirect3D& d3d = ZqDirect3D::GetInstance();
    ID3D11DepthStencilState* depthBefore = nullptr;
    ID3D11RasterizerState* rasterBefore = nullptr;
    ID3D11SamplerState* samplerBefore = nullptr;
    // An arbitrary start value; the query overwrites it with the stencil reference that is really
    // bound.
    UINT refBefore = 99;
    // Each of these getters adds a reference to the object it returns, and the loop at the end
    // gives those references back.
    d3d.m_context->OMGetDepthStencilState(&depthBefore, &refBefore);
    d3d.m_context->RSGetState(&rasterBefore);
    d3d.m_context->PSGetSamplers(0, 1, &samplerBefore);

    // Red and blue side by side, stretched: point sampling keeps them apart.
    const std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 0, 255, 255};
    ZqTexture two;
    MakeTexture(two, 2, 1, px);
    Clear(0.0f, 0.0f, 0.0f);
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    Sprites().DrawTex(&two, 0, 0, 64, 16, nullptr, &white, &kCentre);
    EXPECT_FALSE(Sprites().m_inside);
    const testseam::Frame& f = Present();
    // The border between the texels is at x = 0, and both samples lie close to it. With linear
    // filtering the pixel at x = 1 would be a mix of roughly 45% red and 55% blue instead of pure
    // blue.
    EXPECT_TRUE(Near(Pixel(f, ScreenX(-2), ScreenY(0)), 255, 0, 0, 0)) << Pixel(f, ScreenX(-2), ScreenY(0));
    EXPECT_TRUE(Near(Pixel(f, ScreenX(1), ScreenY(0)), 0, 0, 255, 0)) << Pixel(f, ScreenX(1), ScreenY(0));

    ID3D11DepthStencilState* depthAfter = nullptr;
    ID3D11RasterizerState* rasterAfter = nullptr;
    ID3D11SamplerState* samplerAfter = nullptr;
    UINT refAfter = 99;
    d3d.m_context->OMGetDepthStencilState(&depthAfter, &refAfter);
    d3d.m_context->RSGetState(&rasterAfter);
    d3d.m_context->PSGetSamplers(0, 1, &samplerAfter);
    EXPECT_EQ(depthAfter, depthBefore);
    EXPECT_EQ(refAfter, refBefore);
    EXPECT_EQ(rasterAfter, rasterBefore);
    EXPECT_EQ(samplerAfter, samplerBefore);
    // The saved pointer is cleared once the state is back, so no old state stays behind for a
    // later End.
    EXPECT_EQ(Sprites().m_savedDepthStencilState, nullptr);
    for (IUnknown* p : {static_cast<IUnknown*>(depthBefore), static_cast<IUnknown*>(rasterBefore),
                        static_cast<IUnknown*>(samplerBefore), static_cast<IUnknown*>(depthAfter),
                        static_cast<IUnknown*>(rasterAfter), static_cast<IUnknown*>(samplerAfter)}) {
        // A getter returns null when the default state is bound. When before and after are the
        // same object it is released twice, matching the two references taken.
        if (p) p->Release();
    }
}

TEST_F(SpriteShader, SecondBeginIsIgnoredAndEndWithoutBeginDoesNothing) {
    ID3D11DeviceContext* context = ZqDirect3D::GetInstance().m_context;
    // Returns the bound depth state for comparison only. Its reference is already given up, so
    // callers must not release the pointer or rely on it to keep the object alive.
    auto boundDepth = [&] {
        ID3D11DepthStencilState* s = nullptr;
        UINT ref = 0;
        context->OMGetDepthStencilState(&s, &ref);
        if (s) s->Release();  // only the identity is compared
        return s;
    };
    ID3D11DepthStencilState* initial = boundDepth();
    // With a null start state, the later check that Begin saved it could not be told apart from
    // nothing having been saved.
    ASSERT_NE(initial, nullptr);

    Sprites().End();  // nothing to end
    EXPECT_EQ(boundDepth(), initial);
    EXPECT_FALSE(Sprites().m_inside);

    Sprites().Begin(false, true);
    EXPECT_EQ(boundDepth(), Sprites().m_depthOffState);
    Sprites().Begin(true, false);  // ignored: stays point-sampled, depth off
    ID3D11SamplerState* sampler = nullptr;
    context->PSGetSamplers(0, 1, &sampler);
    EXPECT_EQ(sampler, Sprites().m_pointSampler);
    if (sampler) sampler->Release();
    // Had the second Begin saved again, this would hold the depth-off state that the first one
    // bound, and End would then restore that instead of the initial state.
    EXPECT_EQ(Sprites().m_savedDepthStencilState, initial);
    Sprites().End();
    EXPECT_EQ(boundDepth(), initial);
    EXPECT_FALSE(Sprites().m_inside);
}

// Covers both paths: a draw that would have to set up its own states, and one inside an open Begin
// and End pair. Neither may leave a draw record.
TEST_F(SpriteShader, NullTextureDrawsNothingAndTouchesNoState) {
    testseam::RecordDraws(true);
    Sprites().DrawTex(nullptr, 0, 0, 64, 64, nullptr, nullptr, &kCentre);
    EXPECT_FALSE(Sprites().m_inside);
    EXPECT_EQ(Sprites().m_savedDepthStencilState, nullptr);
    Sprites().Begin(false, true);
    Sprites().DrawTex(nullptr, 0, 0, 64, 64, nullptr, nullptr, &kCentre);
    Sprites().End();
    EXPECT_TRUE(testseam::TakeDrawRecords().empty());
}

TEST_F(SpriteShader, BoxesAndCirclesDrawTheirPointCounts) {
    struct Case {
        const char* name;
        bool circle;
        int size;
        bool fill;
        int draws;
        int topology;
        unsigned vertices;
    };
    // A box outline has 5 points because the first corner is repeated to close the strip. A circle
    // has as many segments as its radius, up to 299: an outline takes one point more, so radius 10
    // gives 11 and radius 500 gives 300, while a filled one takes three for each segment, so 30. A
    // radius of zero or less draws nothing, and the largest int must not overflow the count.
    const Case cases[] = {
        {"box outline", false, 10, false, 1, D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP, 5},
        {"box fill", false, 10, true, 1, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP, 4},
        {"circle radius 0", true, 0, false, 0, 0, 0},
        {"circle radius -3", true, -3, true, 0, 0, 0},
        {"circle radius 1", true, 1, false, 1, D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP, 2},
        {"circle radius 10", true, 10, false, 1, D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP, 11},
        {"filled circle radius 10", true, 10, true, 1, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST, 30},
        {"circle radius 299", true, 299, false, 1, D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP, 300},
        {"circle radius 500", true, 500, false, 1, D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP, 300},
        {"circle of the largest radius", true, 2147483647, false, 1, D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP, 300},
    };
    for (const Case& c : cases) {
        testseam::RecordDraws(true);
        if (c.circle) {
            Sprites().DrawCircle(5, -7, c.size, nullptr, c.fill);
        } else {
            Sprites().DrawBox(5, -7, c.size, c.size / 2, nullptr, c.fill);
        }
        const auto draws = testseam::TakeDrawRecords();
        ASSERT_EQ(static_cast<int>(draws.size()), c.draws) << c.name;
        // With no draw there is no record to look at, so the topology and vertex entries of such a
        // case are unused.
        if (c.draws == 0) continue;
        EXPECT_EQ(draws[0].topology, c.topology) << c.name;
        EXPECT_EQ(draws[0].vertexCount, c.vertices) << c.name;
        if (!c.fill) {
            const auto first = VertexAt(draws[0], 0);
            const auto last = VertexAt(draws[0], c.vertices - 1);
            // 360 degrees in float radians is not quite a full turn: far out it shows.
            const double tolerance = 1e-3 + 2e-7 * std::abs(static_cast<double>(c.size));
            // For radius 10 the tolerance is about 0.001, but for the largest radius it grows to
            // about 430 pixels, because a tiny error in the angle is multiplied by the radius.
            EXPECT_NEAR(first.x, last.x, tolerance) << c.name << ": the outline does not close";
            EXPECT_NEAR(first.y, last.y, tolerance) << c.name << ": the outline does not close";
        }
    }
}

TEST_F(SpriteShader, CirclePointsStepEvenlyFromThePlusXAxis) {
    testseam::RecordDraws(true);
    Sprites().DrawCircle(100, 50, 10, nullptr, false);
    const auto draws = testseam::TakeDrawRecords();
    ASSERT_EQ(draws.size(), 1u);
    // Radius 10 gives steps of 360 / 10 = 36 degrees. Point 0 is (110, 50), the points then run
    // counter-clockwise with y up, and point 10 falls on point 0 again.
    for (unsigned k = 0; k < 11; ++k) {
        const auto v = VertexAt(draws[0], k);
        const double a = k * 36.0 * 3.14159265358979 / 180.0;
        EXPECT_NEAR(v.x, 100 + 10 * std::cos(a), 1e-3) << "point " << k;
        EXPECT_NEAR(v.y, 50 + 10 * std::sin(a), 1e-3) << "point " << k;
    }
    testseam::RecordDraws(true);
    Sprites().DrawCircle(100, 50, 10, nullptr, true);
    const auto fan = testseam::TakeDrawRecords();
    ASSERT_EQ(fan.size(), 1u);
    for (unsigned t = 0; t < 10; ++t) {
        // The filled circle is a list of separate triangles, and each begins with the centre:
        // vertices 0, 3, 6 and so on up to 27.
        const auto centre = VertexAt(fan[0], t * 3);
        EXPECT_EQ(centre.x, 100.0f);
        EXPECT_EQ(centre.y, 50.0f);
    }
}

// Direct3D's rasterization rules on the back buffer (stored top row first as on the
// platform): a pixel is covered when its centre is inside the quad, and a centre that
// lies exactly on an edge counts only for a top or a left edge. A picture of 64 x H
// texels (red = 3 x column, green = 3 x row, row 0 on top), point-sampled, centred at
// (dx, dy) game pixels (y up) from the screen centre. The expected rows and columns are
// worked out from the rule, not read off a frame: with the quad's top edge at window
// row T = 360 - dy - H/2 and its left edge at L = 640 + dx - 32, the first covered row
// is the first whose centre r + 0.5 >= T, the last the last whose centre < T + H.
TEST_F(SpriteShader, SubPixelPlacementFollowsTheTopLeftRule) {
    struct Case {
        const char* name;
        float dx, dy;
        int height;
        int firstRow, lastRow, firstColumn, lastColumn;
    };
    // 1/256 is the finest step of Direct3D's 8-bit sub-pixel grid, so these cases lie one step on
    // either side of a pixel centre. Both 0.5 + e and 0.5 - e are exact in a float.
    const float e = 1.0f / 256.0f;
    // Half a pixel up puts the edges at 360 - 0.5 - 32 = 327.5 and 391.5. Row 327 has its centre
    // on the top edge and counts; row 391 has its centre on the bottom edge and does not, which
    // leaves 327 to 390. Just under half up moves the top edge to about 327.504, below the centre
    // of row 327, so the first row is 328.
    const Case cases[] = {
        {"whole pixels", 0.0f, 0.0f, 64, 328, 391, 608, 671},
        {"half a pixel up: the top edge on row 327's centre", 0.0f, 0.5f, 64, 327, 390, 608, 671},
        {"just over half up", 0.0f, 0.5f + e, 64, 327, 390, 608, 671},
        {"just under half up", 0.0f, 0.5f - e, 64, 328, 391, 608, 671},
        {"half a pixel down: the top edge on row 328's centre", 0.0f, -0.5f, 64, 328, 391, 608, 671},
        {"half a pixel right: the left edge on column 608's centre", 0.5f, 0.0f, 64, 328, 391, 608, 671},
        {"half a pixel left", -0.5f, 0.0f, 64, 328, 391, 607, 670},
        {"just over half right", 0.5f + e, 0.0f, 64, 328, 391, 609, 672},
        {"odd height at a whole position: edges on centres 322.5 and 397.5", 0.0f, 0.0f, 75, 322, 396, 608, 671},
        {"odd height half a pixel up", 0.0f, 0.5f, 75, 322, 396, 608, 671},
        {"odd height just under half up", 0.0f, 0.5f - e, 75, 322, 396, 608, 671},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> px(static_cast<size_t>(64) * c.height * 4);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < 64; ++x) {
                std::uint8_t* p = &px[(static_cast<size_t>(y) * 64 + x) * 4];
                // Steps of 3 keep the tallest picture within a byte: 3 * 74 = 222, where steps of
                // 4 would reach 296 and wrap.
                p[0] = static_cast<std::uint8_t>(3 * x);
                p[1] = static_cast<std::uint8_t>(3 * y);
                p[2] = 200;
                p[3] = 255;
            }
        }
        ZqTexture picture;
        MakeTexture(picture, 64, c.height, px);
        Clear(0.0f, 0.0f, 0.0f);
        const Color white{1.0f, 1.0f, 1.0f, 1.0f};
        Sprites().Begin(false, true);
        // The fraction enters through the world matrix, while the draw itself stays at (0, 0).
        Sprites().m_cbSprite.EditData().g_mTransform = Matrix::CreateTranslation(c.dx, c.dy, 0.0f);
        Sprites().DrawTex(&picture, 0, 0, 64, c.height, nullptr, &white, &kCentre);
        Sprites().m_cbSprite.EditData().g_mTransform = Matrix::Identity;
        Sprites().End();
        const testseam::Frame& f = Present();
        const int midColumn = (c.firstColumn + c.lastColumn) / 2;
        const int midRow = (c.firstRow + c.lastRow) / 2;
        // One texel covers one pixel, so the texel index is the distance from the first covered
        // column. For columns 608 to 671 the middle is 639, texel 31, with red 93.
        const int midTexelX = midColumn - c.firstColumn;
        const int midTexelY = midRow - c.firstRow;
        // First and last rows show texel rows 0 and H - 1; the rows beyond show nothing.
        EXPECT_TRUE(Near(Pixel(f, midColumn, c.firstRow), 3 * midTexelX, 0, 200, 0)) << Pixel(f, midColumn, c.firstRow);
        EXPECT_TRUE(Near(Pixel(f, midColumn, c.lastRow), 3 * midTexelX, 3 * (c.height - 1), 200, 0))
            << Pixel(f, midColumn, c.lastRow);
        EXPECT_TRUE(Near(Pixel(f, midColumn, c.firstRow - 1), 0, 0, 0, 0)) << Pixel(f, midColumn, c.firstRow - 1);
        EXPECT_TRUE(Near(Pixel(f, midColumn, c.lastRow + 1), 0, 0, 0, 0)) << Pixel(f, midColumn, c.lastRow + 1);
        // First and last columns show texel columns 0 and 63.
        EXPECT_TRUE(Near(Pixel(f, c.firstColumn, midRow), 0, 3 * midTexelY, 200, 0)) << Pixel(f, c.firstColumn, midRow);
        EXPECT_TRUE(Near(Pixel(f, c.lastColumn, midRow), 3 * 63, 3 * midTexelY, 200, 0))
            << Pixel(f, c.lastColumn, midRow);
        EXPECT_TRUE(Near(Pixel(f, c.firstColumn - 1, midRow), 0, 0, 0, 0)) << Pixel(f, c.firstColumn - 1, midRow);
        EXPECT_TRUE(Near(Pixel(f, c.lastColumn + 1, midRow), 0, 0, 0, 0)) << Pixel(f, c.lastColumn + 1, midRow);
    }
}

// Direct3D's rule for a buffer written after a draw that read it: the draw shows what
// the buffer held when it was made, also while the draws are gathered into one call.
TEST_F(SpriteShader, ABufferWrittenAfterADrawDoesNotChangeThatDraw) {
    // The same steps run in both modes and must give the same picture, so gathering cannot be what
    // makes the late writes visible or hides them.
    for (bool gather : {true, false}) {
        SCOPED_TRACE(gather ? "gathered" : "one call a draw");
        testseam::GatherDraws(gather);
        Clear(0.0f, 0.0f, 0.0f);
        const Color red{1.0f, 0.0f, 0.0f, 1.0f};
        const Color green{0.0f, 1.0f, 0.0f, 1.0f};
        Sprites().Begin(false, true);
        Sprites().DrawBox(-100, 0, 10, 10, &red, true);  // colour block and vertex buffer written...
        Sprites().DrawBox(100, 0, 10, 10, &green, true);  // ...and written again for this one
        // The vertex buffer and the colour block written once more, with no draw after.
        ZqDirect3D& d3d = ZqDirect3D::GetInstance();
        // Four zero vertices make a quad without area. If this write reached an earlier draw, its
        // box would vanish from the frame.
        const ZqSpriteShader::Vertex nowhere[4] = {};
        d3d.m_vertexBuffer.WriteData(nowhere, sizeof nowhere);
        // Blue is the colour of neither box, so a leak from this write would show at once in the
        // pixels.
        Sprites().m_cbSprite.EditData().g_color = Color(0.0f, 0.0f, 1.0f, 1.0f);
        // The upload is explicit because no draw follows that would send the changed block.
        Sprites().m_cbSprite.Upload();
        Sprites().End();
        const testseam::Frame& f = Present();
        EXPECT_TRUE(Near(Pixel(f, ScreenX(-100), ScreenY(0)), 255, 0, 0, 0)) << Pixel(f, ScreenX(-100), ScreenY(0));
        EXPECT_TRUE(Near(Pixel(f, ScreenX(100), ScreenY(0)), 0, 255, 0, 0)) << Pixel(f, ScreenX(100), ScreenY(0));
    }
    // The mode outlives the test and the loop ends with it off, so it is switched on again for the
    // tests that follow.
    testseam::GatherDraws(true);
}

// Gathering changes the GL calls only: the framework's draws are still recorded one
// by one, in order, and the picture of many draws is the same gathered or not.
TEST_F(SpriteShader, GatheredDrawsKeepTheirRecordsAndTheirPicture) {
    ZqTexture picture;
    // Alpha 180 leaves the picture translucent, so where quads overlap the result depends on the
    // order in which they are blended.
    MakeTexture(picture, 64, 64, Gradient(64, 64, 200, 180));
    std::vector<std::uint8_t> frames[2];
    size_t records[2] = {};
    for (int pass = 0; pass < 2; ++pass) {
        testseam::GatherDraws(pass == 0);
        testseam::RecordDraws(true);
        Clear(0.2f, 0.3f, 0.4f);
        Sprites().Begin(false, true);
        ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);
        // The quads are 48 wide but only 13 pixels apart, so neighbours overlap. Each one has its
        // own matrix and tint, which forces a fresh constant block for every draw.
        for (int i = 0; i < 40; ++i) {
            const Color tint{1.0f, 0.1f * static_cast<float>(i % 10), 0.5f, 0.9f};
            Sprites().m_cbSprite.EditData().g_mTransform =
                Matrix::CreateTranslation(static_cast<float>(i * 13 - 260) + 0.25f, static_cast<float>(i % 7) * 9.5f, 0.0f);
            Sprites().DrawTex(&picture, 0, 0, 48, 40, nullptr, &tint, &kCentre);
            // Draws 0 to 20 blend with Alpha and 21 to 39 with Add, so the state changes in the
            // middle of a run of otherwise similar draws.
            if (i == 20) ZqDirect3D::SetBlendState(ZqBlendMode::Add);
        }
        Sprites().m_cbSprite.EditData().g_mTransform = Matrix::Identity;
        const Color white{1.0f, 1.0f, 1.0f, 0.5f};
        // The three shapes bring a triangle list and two line strips after the textured quads, so
        // the topology and the use of a texture change within the pass as well.
        Sprites().DrawCircle(0, -150, 60, &white, true);
        Sprites().DrawCircle(0, -150, 80, &white, false);
        Sprites().DrawBox(200, -150, 30, 20, &white, false);
        ZqDirect3D::SetBlendState(ZqBlendMode::Alpha);
        Sprites().End();
        frames[pass] = Present().rgba;
        records[pass] = testseam::TakeDrawRecords().size();
        testseam::RecordDraws(false);
    }
    testseam::GatherDraws(true);
    // 40 quads, two circles and one box outline make 43 records. Gathering must not lower that
    // number.
    EXPECT_EQ(records[0], 43u);
    EXPECT_EQ(records[1], 43u);
    ASSERT_EQ(frames[0].size(), frames[1].size());
    // The two frames must agree byte for byte, with no tolerance for rounding.
    EXPECT_TRUE(frames[0] == frames[1]) << "the gathered picture differs";
}
