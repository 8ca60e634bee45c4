// What each map object hands the sprite shader: quad size, source rectangle and
// colour, read from the recorded draws on the offscreen device.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/ZqTexture.h"
#include "game/world/Alien.h"
#include "game/world/Bat.h"
#include "game/world/BlackHole.h"
#include "game/world/Crystal.h"
#include "game/Game.h"
#include "game/world/HealCompanion.h"
#include "game/world/MapCell.h"
#include "game/world/Mover.h"
#include "game/world/Portal.h"
#include "game/world/Saw.h"
#include "game/world/TimeStopItem.h"
#include "game/world/Trampoline.h"
#include "tests/framework/GraphicsFixture.h"
#include "tests/framework/SpriteDraws.h"

using DirectX::SimpleMath::Color;
using spritedraws::Blend;

namespace {

constexpr int kSheet = 1024;  // every test picture: source texels divide exactly

// Corners in pixels from the object's own centre with y upward, before any world matrix, and the
// texture rectangle as fractions of the sheet with v downward.
struct Quad {
    float left, bottom, right, top;
    float uMin, vMin, uMax, vMax;
};

// Vertex 0 is the lower left corner, 1 the upper left, 2 the lower right and 3 the upper right.
// Positions are read from the diagonal 0 to 3 and texture coordinates from 1 to 2, because v is
// smallest at the top.
Quad QuadOf(const testseam::DrawRecord& record) {
    ZqSpriteShader::Vertex v[4];
    std::memcpy(v, record.vertices.data(), sizeof v);
    return {v[0].x, v[0].y, v[3].x, v[3].y, v[1].u, v[1].v, v[2].u, v[2].v};
}

// Serves v as well as u because the sheet is square: U(512) is 0.5 on either axis.
float U(int texels) { return static_cast<float>(texels) / kSheet; }

class ObjectDrawing : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function. Without this check
        // the textures would be created with no working device.
        if (HasFatalFailure()) return;
        // Opaque white at four bytes a texel. The content does not matter, since the tests read
        // the vertices and colours handed over and not the rendered pixels.
        const std::vector<std::uint8_t> texels(static_cast<size_t>(kSheet) * kSheet * 4, 255);
        D3D11_SUBRESOURCE_DATA data{};
        data.pSysMem = texels.data();
        data.SysMemPitch = kSheet * 4;
        for (ZqTexture& t : textures) ASSERT_TRUE(t.Create(kSheet, kSheet, DXGI_FORMAT_R8G8B8A8_UNORM, 1, &data));
        testseam::RecordDraws(true);
    }
    void TearDown() override {
        // The textures are released before the base class tears down the graphics they were
        // created with.
        for (ZqTexture& t : textures) t.Release();
        GraphicsTest::TearDown();
    }

    // A small family of slots: the objects reach the pictures after their first as first + k.
    std::array<ZqTexture, 11> textures;
};

TEST_F(ObjectDrawing, MoversDrawTheSpikeBlockLargerThanItsBoxAndThePlatformsMagenta) {
    struct Case {
        char type;
        float halfWidth, halfHeight;
        int sourceX, sourceSide;
        Color colour;
    };
    // The spike block is 83 pixels square and samples texels 100 to 960, leaving out the sheet's
    // border. Both platform types share one 68 by 64 quad, so neighbours 64 pixels apart overlap
    // by four.
    const Case cases[] = {
        {'E', 41.5f, 41.5f, 100, 860, Color(1.0f, 1.0f, 1.0f, 1.0f)},
        {'M', 34.0f, 32.0f, 0, 540, Color(1.0f, 0.0f, 1.0f, 1.0f)},
        {'U', 34.0f, 32.0f, 0, 540, Color(1.0f, 0.0f, 1.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        Mover mover;
        mover.SetTexture(&textures[0]);
        mover.SetType(c.type);
        mover.InitHorizontal(0.0f, 0.0f);
        testseam::RecordDraws(true);
        mover.Draw();
        // Taking the records also empties the list, so each case counts only its own draws.
        const auto draws = testseam::TakeDrawRecords();
        ASSERT_EQ(draws.size(), 1u) << c.type;
        const Quad q = QuadOf(draws[0]);
        EXPECT_EQ(q.left, -c.halfWidth) << c.type;
        EXPECT_EQ(q.top, c.halfHeight) << c.type;
        EXPECT_FLOAT_EQ(q.uMin, U(c.sourceX)) << c.type;
        EXPECT_FLOAT_EQ(q.uMax, U(c.sourceX + c.sourceSide)) << c.type;
        EXPECT_EQ(spritedraws::ColourOf(draws[0]), c.colour) << c.type;
    }
}

TEST_F(ObjectDrawing, AMoverOfAnotherTypeOrInactiveDrawsNothing) {
    Mover other;
    other.SetTexture(&textures[0]);
    other.SetType('Q');
    other.Draw();
    Mover inactive;
    inactive.SetTexture(&textures[0]);
    // A type that does draw when active, so here the cleared flag alone keeps the list empty. One
    // check at the end covers both movers.
    inactive.SetType('M');
    inactive.m_active = false;
    inactive.Draw();
    EXPECT_TRUE(testseam::TakeDrawRecords().empty());
}

TEST_F(ObjectDrawing, TrampolineShowsTheStripFrameOfItsAnimationCount) {
    Trampoline trampoline;
    trampoline.SetTexture(&textures[0]);
    trampoline.Init(0.0f, 0.0f, true);
    // Count 10 falls in the strip's second frame; frames are 28 texels wide, so it spans 28 to 56.
    trampoline.m_animationCount = 10;
    trampoline.Draw();
    const auto draws = testseam::TakeDrawRecords();
    ASSERT_EQ(draws.size(), 1u);
    const Quad q = QuadOf(draws[0]);
    EXPECT_EQ(q.right, 32.0f);
    EXPECT_FLOAT_EQ(q.uMin, U(28));
    EXPECT_FLOAT_EQ(q.uMax, U(56));
}

TEST_F(ObjectDrawing, BatHangsFromItsSecondRowAndFliesOnItsFirst) {
    struct Case {
        int state;
        int row;
    };
    // The sheet's rows are 30 texels high. A waking bat still shows the hanging row, and the
    // change to the flying row comes with taking off.
    const Case cases[] = {{Bat::kHanging, 30}, {Bat::kWaking, 30}, {Bat::kTakingOff, 0}, {Bat::kFlying, 0}};
    for (const Case& c : cases) {
        Bat bat;
        bat.SetTexture(&textures[0]);
        bat.m_state = c.state;
        // Count 45 selects frame 4, which starts at texel 4 * 46 = 184. The 46 by 30 frame is
        // drawn at twice its size, 92 by 60 pixels.
        bat.m_animationCount = 45;
        bat.Draw();
        const auto draws = testseam::TakeDrawRecords();
        ASSERT_EQ(draws.size(), 1u) << "state " << c.state;
        const Quad q = QuadOf(draws[0]);
        EXPECT_EQ(q.right, 46.0f) << "state " << c.state;
        EXPECT_EQ(q.top, 30.0f) << "state " << c.state;
        EXPECT_FLOAT_EQ(q.uMin, U(4 * 46)) << "state " << c.state;
        EXPECT_FLOAT_EQ(q.vMin, U(c.row)) << "state " << c.state;
        EXPECT_EQ(spritedraws::ColourOf(draws[0]), Color(1.0f, 0.5f, 1.0f, 1.0f)) << "state " << c.state;
    }
}

TEST_F(ObjectDrawing, BlackHoleStepsThroughItsTwoByTwoSheet) {
    BlackHole hole;
    hole.SetTexture(&textures[0]);
    // Counter 7 is in the second half of its ten updates and gives the right column; with sheet
    // row 1 that is the lower right quarter, starting at 512 on both axes.
    hole.m_frameCounter = 7;
    hole.m_sheetRow = 1;
    hole.Draw();
    const auto draws = testseam::TakeDrawRecords();
    ASSERT_EQ(draws.size(), 1u);
    const Quad q = QuadOf(draws[0]);
    EXPECT_EQ(q.right, 300.0f);
    EXPECT_FLOAT_EQ(q.uMin, U(512));
    EXPECT_FLOAT_EQ(q.vMin, U(512));
    EXPECT_EQ(spritedraws::ColourOf(draws[0]), Color(1.0f, 0.1f, 1.0f, 1.0f));
}

TEST_F(ObjectDrawing, AlienStepsItsSheetInDrawAndDrawsItsLiveBulletsRed) {
    Alien alien;
    alien.SetTexture(&textures[0]);
    alien.SetBulletTexture(&textures[0]);
    alien.Init(0.0f, 0.0f);
    // 14 is a multiple of 7, so this Draw steps the frame from 2 to 3 before it builds the quad.
    // The quad therefore already shows frame 3, at texel 96.
    alien.m_frameCounter = 14;
    alien.m_animationFrame = 2;
    // One live bullet, and not in the first slot: two draws in all show that the idle bullets are
    // skipped and that the body comes first.
    alien.m_bullets[1].Fire(0.0f, 0.0f, 0.0f);
    alien.Draw();
    EXPECT_EQ(alien.m_animationFrame, 3);
    const auto draws = testseam::TakeDrawRecords();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_FLOAT_EQ(QuadOf(draws[0]).uMin, U(3 * 32));
    EXPECT_EQ(QuadOf(draws[0]).right, 32.0f);
    EXPECT_EQ(QuadOf(draws[1]).right, 16.0f);
    EXPECT_EQ(spritedraws::ColourOf(draws[1]), Color(0.7f, 0.1f, 0.1f, 1.0f));

    alien.m_frameCounter = 15;
    alien.Draw();
    EXPECT_EQ(alien.m_animationFrame, 3) << "only on multiples of 7";
}

TEST_F(ObjectDrawing, WalkersAndSawsLeftTurningForDaysComeRoundWithTheirSheet) {
    // Under the menu the sheet steps every drawn frame. The index wraps where the pictures
    // come round again, so each draw shows what the sampler's wrap of the unwrapped index
    // would: never an index past 2^31 - 1, nor an index times the frame side past it.
    struct Case {
        const char* name;
        int side;
        int frameBefore;
        int frameAfter;  // (frameBefore + 1) modulo the frames until the sheet repeats
    };
    // The frame after 40 is 41, and 41 modulo 32 is 9. For the saw 601 modulo 512 is 89: 601 * 38
    // and 89 * 38 both leave 310 when divided by 1024, so they start at the same texel. At the
    // largest int the step would be 2^31, a multiple of both periods, hence 0.
    const Case cases[] = {
        {"walker at the last index", 32, 2147483647, 0},  // 1024 / 32 = 32 frames
        {"walker past its sheet", 32, 40, 9},
        {"saw at the last index", 38, 2147483647, 0},  // 1024 / gcd(1024, 38) = 512 frames
        {"saw past its sheet", 38, 600, 89},
    };
    for (const Case& c : cases) {
        Alien alien;
        Saw saw;
        // Points at the frame index of whichever object the case uses, so the setting and checking
        // below are written once.
        int* frame = nullptr;
        if (c.side == 32) {
            alien.SetTexture(&textures[0]);
            alien.SetBulletTexture(&textures[0]);
            alien.Init(0.0f, 0.0f);
            // A multiple of 7, so the single draw below is one that steps the sheet.
            alien.m_frameCounter = 7;
            frame = &alien.m_animationFrame;
        } else {
            saw.SetTexture(&textures[0]);
            saw.Init(0.0f, 0.0f);
            saw.m_frameCounter = 7;
            frame = &saw.m_animationFrame;
        }
        *frame = c.frameBefore;
        c.side == 32 ? alien.Draw() : saw.Draw();
        EXPECT_EQ(*frame, c.frameAfter) << c.name;
        const auto draws = testseam::TakeDrawRecords();
        ASSERT_FALSE(draws.empty()) << c.name;
        // Keeps the fraction only: 41 * 32 / 1024 = 1.28125 becomes 0.28125, the same as 9 * 32 /
        // 1024.
        const auto wrapped = [](double u) { return u - std::floor(u); };  // as the sampler wraps
        // Computed in double because adding one to the largest int would overflow, and a float
        // cannot hold that index exactly.
        const double unwrapped = (static_cast<double>(c.frameBefore) + 1.0) * c.side / kSheet;
        EXPECT_FLOAT_EQ(static_cast<float>(wrapped(QuadOf(draws[0]).uMin)), static_cast<float>(wrapped(unwrapped)))
            << c.name;
    }
}

TEST_F(ObjectDrawing, TimeStopItemDrawsItsIconAndEightBlinkingSatellites) {
    TimeStopItem item;
    item.Place(0.0f, 0.0f);
    // The blink value is the satellites' alpha, so an unusual one shows up in each of their
    // colours.
    item.m_blink = 0.4f;
    item.Draw(&textures[0]);
    const auto draws = testseam::TakeDrawRecords();
    ASSERT_EQ(draws.size(), 9u);
    EXPECT_EQ(QuadOf(draws[0]).right, 50.0f);
    EXPECT_EQ(QuadOf(draws[8]).right, 25.0f);
    // Draw 0 is the icon, so the satellites are draws 1 to 8.
    for (size_t i = 1; i < 9; ++i) EXPECT_EQ(spritedraws::ColourOf(draws[i]), Color(1.0f, 1.0f, 0.0f, 0.4f)) << i;
    // The list was emptied above, so any draw found below could only come from an item that is no
    // longer live.
    item.m_live = false;
    item.Draw(&textures[0]);
    EXPECT_TRUE(testseam::TakeDrawRecords().empty());
}

TEST_F(ObjectDrawing, CrystalDrawsItsGemBelowItsCentreThenItsTenSparkles) {
    Crystal crystal;
    crystal.SetTexture(&textures[0]);
    crystal.SetSparkleTexture(&textures[1]);
    crystal.Init(0.0f, 0.0f);
    crystal.Draw();
    const auto draws = testseam::TakeDrawRecords();
    ASSERT_EQ(draws.size(), 11u);
    // A 64-pixel gem lowered by ten: -32 - 10 = -42 at the bottom and 32 - 10 = 22 at the top.
    EXPECT_EQ(QuadOf(draws[0]).bottom, -42.0f);
    EXPECT_EQ(QuadOf(draws[0]).top, 22.0f);
    EXPECT_EQ(QuadOf(draws[1]).right, 16.0f);
}

TEST_F(ObjectDrawing, PortalDrawsItsGlowUnderATwoCellPicture) {
    Portal portal;
    portal.SetTextures(&textures[0], &textures[1]);
    portal.Init(0.0f, 0.0f);
    portal.Draw();
    const auto draws = testseam::TakeDrawRecords();
    // 200 glow particles and then the portal. The portal must come last, or the glow would cover
    // it; at index 200 it is 128 pixels wide, two cells of 64.
    ASSERT_EQ(draws.size(), 201u);
    EXPECT_EQ(QuadOf(draws[200]).right, 64.0f);
    EXPECT_FLOAT_EQ(QuadOf(draws[200]).uMax, U(540));
}

TEST_F(ObjectDrawing, HealCompanionFadesWithItsGauge) {
    HealCompanion companion;
    companion.SetTexture(&textures[0]);
    companion.Reset();
    companion.Draw();
    EXPECT_TRUE(testseam::TakeDrawRecords().empty()) << "nothing while inactive";
    // Set directly and without an Update, so no sparkle or heal sprite exists and the companion's
    // own quad is the only draw.
    companion.m_active = true;
    // Alpha is the gauge over its full 100, so 25 gives 0.25.
    companion.m_gauge = 25.0f;
    // Counter 13 shows frame 3 of the 32-texel frames, starting at texel 96.
    companion.m_frameCounter = 13;
    companion.Draw();
    const auto draws = testseam::TakeDrawRecords();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(QuadOf(draws[0]).right, 32.0f);
    EXPECT_FLOAT_EQ(QuadOf(draws[0]).uMin, U(3 * 32));
    EXPECT_EQ(spritedraws::ColourOf(draws[0]), Color(1.0f, 1.0f, 1.0f, 0.25f));
}

// Every map character through its cell, on a texture table of its own: which slot
// each draw samples (the objects reach theirs from the tile base), and the main
// picture's size, source rectangle, colour and blend, and the blend of the rest.
class MapCellPictures : public GraphicsTest {
protected:
    // Recording is not started here; the test starts it for each cell once the cell has been set
    // up.
    void SetUp() override {
        GraphicsTest::SetUp();
        if (HasFatalFailure()) return;
        D3D11_SUBRESOURCE_DATA data{};
        data.pSysMem = texels.data();
        data.SysMemPitch = kSheet * 4;
        // Slots below the tile base stay empty, so a draw that reached under the base would match
        // no slot and come back as -1.
        for (int slot = kFirst; slot <= kLast; ++slot) {
            ASSERT_TRUE(table[slot].Create(kSheet, kSheet, DXGI_FORMAT_R8G8B8A8_UNORM, 1, &data)) << slot;
        }
    }
    void TearDown() override {
        for (ZqTexture& t : table) t.Release();
        GraphicsTest::TearDown();
    }
    // The slot of the table a draw sampled, or -1.
    int SlotOf(const testseam::DrawRecord& record) const {
        for (int slot = 0; slot < static_cast<int>(table.size()); ++slot) {
            // The first condition keeps an empty slot from matching a draw that had no texture
            // bound, as both would be null.
            if (table[slot].m_resource && record.texture == table[slot].m_resource) return slot;
        }
        return -1;
    }
    static constexpr int kFirst = 4;   // the tile base
    static constexpr int kLast = 38;   // the portal's glow
    // One white picture for all the slots: they are told apart by their resource and never by
    // their content.
    const std::vector<std::uint8_t> texels = std::vector<std::uint8_t>(static_cast<size_t>(kSheet) * kSheet * 4, 255);
    // 39 entries make kLast, 38, the last valid index.
    std::array<ZqTexture, 39> table;
};

TEST_F(MapCellPictures, EachCharacterDrawsItsOwnSlotSourceSizeAndColour) {
    struct Case {
        char type;
        size_t draws;
        // The index depends on the drawing order: 200 for the portal, which follows its glow, and
        // 0 for the others, whose own picture comes first.
        size_t picture;  // which draw is the character's own picture
        // Counted from the start of the table and not from the tile base: 'X' at 17 is tile base +
        // 13.
        int slot;
        // Left and bottom are pixels from the cell's centre, so an off-centre picture shows here:
        // '$' at -48 hangs 16 pixels lower than a centred one at -32.
        float left, bottom, width, height;
        int sourceX, sourceY, sourceW, sourceH;
        Color colour;
        // Stays -1 where the character makes a single draw or none; the loop over the other draws
        // then never compares it.
        int otherSlot;  // what every other draw samples
        Blend blend, otherBlend;
    };
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    const Blend A = Blend::Alpha;
    const Blend G = Blend::Add;
    // Frames and rows follow from the objects' starting states: a new bat hangs, so it samples the
    // row at 30, and a walker's first draw already steps to frame 1, texel 32, or 38 for '@' with
    // its wider frames.
    const Case cases[] = {
        {'!', 1, 0, 23, -32, -32, 64, 64, 0, 0, 480, 480, white, -1, A, A},
        {'"', 1, 0, 24, -32, -32, 64, 64, 0, 0, 480, 480, white, -1, A, A},
        {'#', 1, 0, 25, -32, -32, 64, 64, 0, 0, 480, 480, white, -1, A, A},
        {'$', 1, 0, 26, -32, -48, 64, 64, 0, 0, 480, 480, white, -1, A, A},
        {'%', 1, 0, 27, -32, -32, 64, 64, 0, 0, 480, 480, white, -1, A, A},
        {'&', 1, 0, 28, -32, -32, 64, 64, 0, 0, 480, 480, white, -1, A, A},
        {'(', 1, 0, 29, -64, -64, 128, 128, 0, 0, 960, 960, white, -1, A, A},
        {')', 1, 0, 30, -32, -47, 64, 64, 0, 0, 480, 480, white, -1, A, A},
        {'=', 1, 0, 31, -32, -32, 64, 64, 0, 0, 480, 480, white, -1, A, A},
        {'~', 1, 0, 32, -32, -32, 64, 64, 0, 0, 480, 480, white, -1, A, A},
        {'|', 1, 0, 33, -32, -32, 64, 64, 0, 0, 480, 480, white, -1, A, A},
        {'`', 1, 0, 34, -32, -32, 64, 64, 0, 0, 480, 480, white, -1, A, A},
        {'*', 1, 0, 19, -34, -32, 64, 64, 180, 0, 290, 480, white, -1, A, A},
        {'+', 1, 0, 20, 11, -32, 64, 64, 180, 0, 290, 480, white, -1, A, A},
        {'-', 1, 0, 21, -32, -12, 64, 64, 0, 0, 480, 480, white, -1, A, A},
        {'/', 1, 0, 18, -32, -52, 64, 64, 0, 0, 480, 480, white, -1, A, A},
        {'D', 1, 0, 4, -34, -32, 68, 64, 0, 0, 540, 540, Color(1, 0, 0, 1), -1, A, A},
        {'F', 1, 0, 4, -34, -32, 68, 64, 0, 0, 540, 540, Color(0, 1, 1, 1), -1, A, A},
        {'W', 1, 0, 4, -34, -32, 68, 64, 0, 0, 540, 540, white, -1, A, A},
        {'E', 1, 0, 22, -41.5f, -41.5f, 83, 83, 100, 100, 860, 860, white, -1, A, A},
        {'M', 1, 0, 4, -34, -32, 68, 64, 0, 0, 540, 540, Color(1, 0, 1, 1), -1, A, A},
        {'U', 1, 0, 4, -34, -32, 68, 64, 0, 0, 540, 540, Color(1, 0, 1, 1), -1, A, A},
        // The glow's 200 particles first, then the portal itself: tile base + 1.
        {'P', 201, 200, 5, -64, -64, 128, 128, 0, 0, 540, 540, white, 38, A, G},
        // A walker steps its sheet in the draw: the first draw shows frame 1.
        {'<', 1, 0, 7, -32, -32, 64, 64, 32, 0, 32, 32, white, -1, A, A},
        {'>', 1, 0, 8, -32, -32, 64, 64, 32, 0, 32, 32, white, -1, A, A},
        {'@', 1, 0, 15, -48, -48, 96, 96, 38, 0, 38, 38, white, -1, A, A},
        {'S', 1, 0, 16, -27, -27, 54, 54, 0, 0, 52, 54, white, -1, A, A},
        {'B', 1, 0, 9, -46, -30, 92, 60, 0, 30, 46, 30, Color(1, 0.5f, 1, 1), -1, A, A},
        {'X', 1, 0, 17, -300, -300, 600, 600, 0, 0, 512, 512, Color(1, 0.1f, 1, 1), -1, G, A},
        // The gem 10 pixels low, then its ten sparkles.
        {'J', 11, 0, 10, -32, -42, 64, 64, 0, 0, 480, 480, white, 11, A, G},
        // The icon at tile base + 9, then eight satellites at tile base + 10.
        {'T', 9, 0, 13, -50, -50, 100, 100, 0, 0, 255, 255, Color(0.5f, 1, 0, 0.7f), 14, G, A},
        {'t', 1, 0, 12, -32, -32, 64, 64, 0, 0, 28, 28, white, -1, A, A},
        {'_', 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, white, -1, A, A},
        {'?', 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, white, -1, A, A},
        {' ', 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, white, -1, A, A},
    };
    Game& game = Game::GetInstance();
    // One camera at the origin for all cells, declared outside the loop so that the address each
    // cell is given stays valid.
    const DirectX::SimpleMath::Vector2 camera;
    for (const Case& c : cases) {
        // A new cell for each character, so no object state or animation count carries over from
        // the last one; a walker's frame 1 depends on that.
        auto cell = std::make_unique<MapCell>();
        cell->SetCamera(&camera);
        cell->SetGame(&game);
        cell->SetTextures(&table[4], &table[38]);
        cell->Setup(c.type, 140, 4, 150);
        cell->UpdateMatrix();
        testseam::RecordDraws(true);
        cell->Draw();
        const auto draws = testseam::TakeDrawRecords();
        // Fatal on purpose: the indexing below relies on this count, and a wrong one would read
        // past the list.
        ASSERT_EQ(draws.size(), c.draws) << "'" << c.type << "'";
        // Open and unknown characters end here, as there is no draw to look at.
        if (c.draws == 0) continue;
        const testseam::DrawRecord& own = draws[c.picture];
        EXPECT_EQ(SlotOf(own), c.slot) << "'" << c.type << "'";
        const Quad q = QuadOf(own);
        EXPECT_EQ(q.left, c.left) << "'" << c.type << "'";
        EXPECT_EQ(q.bottom, c.bottom) << "'" << c.type << "'";
        EXPECT_EQ(q.right - q.left, c.width) << "'" << c.type << "'";
        EXPECT_EQ(q.top - q.bottom, c.height) << "'" << c.type << "'";
        EXPECT_FLOAT_EQ(q.uMin, U(c.sourceX)) << "'" << c.type << "'";
        EXPECT_FLOAT_EQ(q.vMin, U(c.sourceY)) << "'" << c.type << "'";
        // The right edge is start plus width: for '*' it is 180 + 290 = 470 texels.
        EXPECT_FLOAT_EQ(q.uMax, U(c.sourceX + c.sourceW)) << "'" << c.type << "'";
        EXPECT_FLOAT_EQ(q.vMax, U(c.sourceY + c.sourceH)) << "'" << c.type << "'";
        const auto sprites = spritedraws::Sprites(draws);
        // One sprite for each draw, so that an index into the draws names the same picture in both
        // lists.
        ASSERT_EQ(sprites.size(), draws.size()) << "'" << c.type << "'";
        EXPECT_EQ(sprites[c.picture].colour, c.colour) << "'" << c.type << "'";
        EXPECT_EQ(sprites[c.picture].blend, c.blend) << "'" << c.type << "'";
        // Checks each accompanying draw and not just the first, so a single glow particle or
        // satellite with the wrong slot or blend is reported by its index.
        for (size_t i = 0; i < draws.size(); ++i) {
            if (i != c.picture) {
                EXPECT_EQ(SlotOf(draws[i]), c.otherSlot) << "'" << c.type << "' draw " << i;
                EXPECT_EQ(sprites[i].blend, c.otherBlend) << "'" << c.type << "' draw " << i;
            }
        }
    }
}

}  // namespace
