// What the stage and its stopwatch send to the screen, read from the draw
// records of the graphics seam on the offscreen device.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "framework/ZqAudioManager.h"
#include "framework/ZqDirect3D.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqSoundInstance.h"
#include "framework/ZqTexture.h"
#include "game/world/StageProgressMap.h"
#include "game/world/Stopwatch.h"
#include "tests/framework/SpriteDraws.h"
#include "tests/game/GameHarness.h"
#include "tests/world/StageFixture.h"

namespace {

using stagetest::MapText;

// Plain white pictures standing in for the texture table from slot 0 on.
struct Pictures {
    // Tests name a picture by its index here, and SetTextures gets a pointer to the first slot of
    // a family, so slots must stay contiguous and reach past 72, the highest index used.
    std::array<ZqTexture, 80> slots;
    bool Make() {
        const std::uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        D3D11_SUBRESOURCE_DATA data{};
        data.pSysMem = white;
        // Bytes per row: 2 texels of 4 bytes each.
        data.SysMemPitch = 8;
        for (ZqTexture& t : slots) {
            if (!t.Create(2, 2, DXGI_FORMAT_R8G8B8A8_UNORM, 1, &data)) return false;
        }
        return true;
    }
    ~Pictures() {
        for (ZqTexture& t : slots) t.Release();
    }
    // The slot a draw sampled, or -1.
    int SlotOf(const spritedraws::Sprite& sprite) const {
        for (size_t i = 0; i < slots.size(); ++i) {
            // The null check keeps a sprite drawn without a texture from matching a slot that was
            // never created.
            if (slots[i].m_resource && slots[i].m_resource == sprite.texture) return static_cast<int>(i);
        }
        return -1;
    }
};

// A sprite's edges in its own space, before the world matrix moves it.
struct Quad {
    float left, right, bottom, top;
};

// Keeps the records that look like a sprite, four vertices of 20 bytes, and skips the rest. Each
// vertex is five floats starting with x and y, so v[0] and v[1] are the left and bottom of vertex
// 0, v[6] is the top from vertex 1 and v[10] is the right from vertex 2.
std::vector<Quad> Quads(const std::vector<testseam::DrawRecord>& records) {
    std::vector<Quad> quads;
    for (const testseam::DrawRecord& r : records) {
        if (r.vertexCount != 4 || r.stride != 20) continue;
        float v[20];
        std::memcpy(v, r.vertices.data(), sizeof v);
        quads.push_back({v[0], v[10], v[1], v[6]});
    }
    return quads;
}

// The device and window for the whole run, shut down as the program does.
class Framework : public ::testing::Environment {
public:
    // Runs once after the last test. The shaders go before the device and the window goes last, so
    // nothing is released after what it was built on.
    void TearDown() override {
        ZqShaderManager::GetInstance().Release();
        ZqDirect3D::GetInstance().Release();
        ZqAudioManager::GetInstance().Release();
        Application::GetInstance().m_window.Release();
    }
};
// Registered during static initialisation, before the tests start; googletest takes ownership of
// the object and deletes it.
const ::testing::Environment* const kFramework = ::testing::AddGlobalTestEnvironment(new Framework);

// Joins the stage fixture to a running framework and the numbered pictures. Tests place the state
// they need straight into the stage or player and then draw without an Update in between, so what
// they set is what is drawn.
class StageDrawTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Must come before Make, which needs a device to create the pictures on.
        harness::StartFramework(true);
        ASSERT_TRUE(pictures.Make());
    }
    void TearDown() override {
        // The tests switch recording on and leave it on, even when an ASSERT ends them early, so
        // it is switched off here for whichever test runs next.
        testseam::RecordDraws(false);
        StageTest::TearDown();
    }
    // Records one whole stage draw inside a sprite Begin and End pair. The tests compare exact
    // counts, so a take must leave nothing behind for the next call.
    std::vector<testseam::DrawRecord> Draw() {
        testseam::RecordDraws(true);
        ZqSpriteShader& sprite = ZqShaderManager::GetInstance().m_spriteShader;
        sprite.Begin(false, true);
        stage->Draw();
        sprite.End();
        return testseam::TakeDrawRecords();
    }
    int SlotOf(const spritedraws::Sprite& sprite) const { return pictures.SlotOf(sprite); }
    // Released by its destructor when the fixture is destroyed, which is after TearDown but before
    // the environment shuts the device down.
    Pictures pictures;
};

TEST_F(StageDrawTest, DrawsABlockUpToItsHalfSizeBeyondTheScreenEdgeAndNoFurther) {
    // Only the tile base is given, so the one white block is all the stage draws.
    const ZqTexture* t = pictures.slots.data();
    stage->SetTextures(nullptr, nullptr, nullptr, t + 4, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr);
    MapText map;
    map.Cell(100, 5, 'W');
    Enter(map);
    const float blockY = stage->m_cells[100 * 20 + 5].GetPosition().y;
    struct Case {
        float distance;
        size_t draws;
    };
    // The block is 64 high, so its half is 32, and 360 + 32 = 392 is the last distance at which it
    // is drawn, above or below the camera. One unit further it is skipped.
    const Case cases[] = {{0.0f, 1}, {392.0f, 1}, {-392.0f, 1}, {393.0f, 0}, {-393.0f, 0}};
    for (const Case& c : cases) {
        stage->m_camera.y = blockY + c.distance;
        std::vector<Quad> quads;
        for (const Quad& q : Quads(Draw())) {
            if (q.right - q.left == 68.0f) quads.push_back(q);  // the progress map's goal draws too
        }
        ASSERT_EQ(quads.size(), c.draws) << "camera " << c.distance << " from the block";
        // The vector is empty in the cases that expect no draw, so its first element may be read
        // only here.
        if (c.draws == 1) {
            EXPECT_EQ(quads[0].top - quads[0].bottom, 64.0f) << "68 wide, 64 high";
        }
    }
}

TEST_F(StageDrawTest, PlacesEachDecorationAndSpikeAtItsOwnOffset) {
    const ZqTexture* t = pictures.slots.data();
    stage->SetTextures(nullptr, nullptr, nullptr, t + 4, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr);
    // Left and bottom are measured from the cell's centre. A centred 64 quad would have both at
    // -32, so '*' with left -34 sits 2 to the left, '+' with left 11 sits 43 to the right and '$'
    // with bottom -48 sits 16 lower. '(' is 128 wide and centred at -64.
    struct Case {
        char type;
        float left;
        float bottom;
        float size;
    };
    // Quads before the cell's world matrix: the offsets are what tells them apart.
    const Case cases[] = {
        {'*', -34.0f, -32.0f, 64.0f}, {'+', 11.0f, -32.0f, 64.0f},  {'-', -32.0f, -12.0f, 64.0f},
        {'/', -32.0f, -52.0f, 64.0f}, {'$', -32.0f, -48.0f, 64.0f}, {')', -32.0f, -47.0f, 64.0f},
        {'(', -64.0f, -64.0f, 128.0f}, {'!', -32.0f, -32.0f, 64.0f}, {'`', -32.0f, -32.0f, 64.0f},
    };
    for (const Case& c : cases) {
        MapText map;
        map.Cell(140, 4, c.type);
        Enter(map);
        // Puts the cell level with the camera, or the stage would skip it as off screen.
        stage->m_camera.y = stage->m_cells[140 * 20 + 4].GetPosition().y;
        std::vector<Quad> quads;
        for (const Quad& q : Quads(Draw())) {
            if (q.right - q.left != 216.0f) quads.push_back(q);  // not the progress map's goal
        }
        ASSERT_EQ(quads.size(), 1u) << c.type;
        EXPECT_EQ(quads[0].left, c.left) << c.type;
        EXPECT_EQ(quads[0].bottom, c.bottom) << c.type;
        EXPECT_EQ(quads[0].right - quads[0].left, c.size) << c.type;
    }
}

TEST_F(StageDrawTest, FillsTheOxygenGaugeFromItsLeftEnd) {
    const ZqTexture* t = pictures.slots.data();
    // Only the bubble family (42: bubble, 43: fill, 44: frame).
    stage->SetTextures(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, t + 42,
                       nullptr, nullptr, nullptr, nullptr, nullptr);
    Enter(MapText());
    struct Case {
        float oxygen;
        float left;
        float right;
    };
    // The gauge is 2 units wide per unit of oxygen: 200 gives 400, from -620 to -220. At 0 the
    // fill shrinks to no width but is still sent, so both cases expect two quads.
    const Case cases[] = {{200.0f, -620.0f, -220.0f}, {0.0f, -620.0f, -620.0f}};
    for (const Case& c : cases) {
        player->SetOxygen(c.oxygen);
        const std::vector<Quad> quads = Quads(Draw());
        ASSERT_EQ(quads.size(), 2u) << "fill and frame, no bubble released yet";
        EXPECT_EQ(quads[0].left, c.left) << c.oxygen;
        EXPECT_EQ(quads[0].right, c.right) << c.oxygen;
        EXPECT_EQ(quads[0].top - quads[0].bottom, 40.0f);
        // The frame comes second and so is drawn over the fill.
        EXPECT_EQ(quads[1].right - quads[1].left, 407.0f) << "the frame";
    }
}

TEST_F(StageDrawTest, WritesTheStopwatchAsMinutesColonSecondsWithTheDigitPictures) {
    const ZqTexture* t = pictures.slots.data();
    // The colon moves the pen by a digit's width too, though it is placed by its own fixed offset.
    // With width 20 the digits stand at 420 and 440, the colon at 440 + 30 = 470, and the next
    // digits at 480 and 500. Minutes and seconds are padded to two digits, while 105 minutes takes
    // three and pushes the rest along.
    struct Case {
        int minutes;
        int seconds;
        int width, height;       // of a digit
        std::vector<int> slots;  // 48 + digit, 58 the colon
        std::vector<float> xs;   // each glyph's centre
        float digitY;
    };
    // From 400, 250 the pen steps a digit's width a glyph; a digit stands a digit's size
    // up and right of it, the colon 30 right and 60 up whatever the digits' size.
    const Case cases[] = {
        {0, 0, 30, 60, {48, 48, 58, 48, 48}, {430, 460, 490, 520, 550}, 310},
        {1, 5, 30, 60, {48, 49, 58, 48, 53}, {430, 460, 490, 520, 550}, 310},
        {105, 7, 30, 60, {49, 48, 53, 58, 48, 55}, {430, 460, 490, 520, 550, 580}, 310},
        {1, 5, 20, 40, {48, 49, 58, 48, 53}, {420, 440, 470, 480, 500}, 290},
        {1, 5, 44, 50, {48, 49, 58, 48, 53}, {444, 488, 518, 576, 620}, 300},
    };
    const DirectX::SimpleMath::Color colour(1.0f, 1.0f, 1.0f, 0.9f);
    for (const Case& c : cases) {
        Stopwatch watch;
        watch.SetTextures(t + 48, t + 58);
        watch.SetTime(c.minutes, c.seconds, 0);
        testseam::RecordDraws(true);
        watch.Draw(400.0f, 250.0f, c.width, c.height, &colour);
        const auto glyphs = spritedraws::Sprites(testseam::TakeDrawRecords());
        const std::string name = std::to_string(c.minutes) + ":" + std::to_string(c.seconds) + " at " +
                                 std::to_string(c.width) + " x " + std::to_string(c.height);
        ASSERT_EQ(glyphs.size(), c.slots.size()) << name;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const bool colon = c.slots[i] == 58;
            EXPECT_EQ(SlotOf(glyphs[i]), c.slots[i]) << name << " glyph " << i;
            EXPECT_EQ(glyphs[i].ScreenX(), c.xs[i]) << name << " glyph " << i;
            EXPECT_EQ(glyphs[i].ScreenY(), colon ? 310.0f : c.digitY) << name << " glyph " << i;
            EXPECT_EQ(glyphs[i].Width(), colon ? 30.0f : c.width) << name << " glyph " << i;
            EXPECT_EQ(glyphs[i].Height(), colon ? 30.0f : c.height) << name << " glyph " << i;
            // A digit spans 110 source texels and the colon 150, whatever size they are drawn at,
            // which gives 55 and 75 on this picture.
            EXPECT_FLOAT_EQ(glyphs[i].uMax, colon ? 150.0f / 2 : 110.0f / 2) << "source width over the 2-texel picture";
            EXPECT_EQ(glyphs[i].colour, colour) << name << " glyph " << i;
        }
    }
}

TEST_F(StageDrawTest, TheItemClockTurnsFromGreenSlot71ToRedSlot72WhileTimeStands) {
    const ZqTexture* t = pictures.slots.data();
    stage->SetTextures(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, t + 71);
    Enter(MapText());
    struct Case {
        bool stopped;
        int slot;
        DirectX::SimpleMath::Color colour;
    };
    // The third case repeats the first to show that the clock goes back to green once time runs
    // again.
    const Case cases[] = {
        {false, 71, {0.0f, 1.0f, 0.0f, 0.7f}},
        {true, 72, {1.0f, 0.0f, 0.0f, 0.7f}},
        {false, 71, {0.0f, 1.0f, 0.0f, 0.7f}},
    };
    for (const Case& c : cases) {
        stage->SetTimeStopFlag(c.stopped);
        // The stage may draw other sprites as well, so only those that sampled one of the two
        // clock pictures are counted.
        std::vector<spritedraws::Sprite> clocks;
        for (const auto& sprite : spritedraws::Sprites(Draw())) {
            const int slot = SlotOf(sprite);
            if (slot == 71 || slot == 72) clocks.push_back(sprite);
        }
        ASSERT_EQ(clocks.size(), 1u) << "stopped " << c.stopped;
        EXPECT_EQ(SlotOf(clocks[0]), c.slot) << "stopped " << c.stopped;
        EXPECT_EQ(clocks[0].colour, c.colour) << "stopped " << c.stopped;
        EXPECT_EQ(clocks[0].ScreenX(), 370.0f);
        EXPECT_EQ(clocks[0].ScreenY(), 310.0f);
        EXPECT_EQ(clocks[0].Width(), 127.0f);
    }
}

TEST_F(StageDrawTest, TheProgressMarkerClimbsFromItsBaseByTheScaleThatSetRangeGives) {
    const ZqTexture* t = pictures.slots.data();
    StageProgressMap map;
    map.SetTextures(nullptr, nullptr, t + 0, nullptr);  // only the astronaut marker draws
    map.Enter();
    struct Case {
        float goalY, startY;
        float scale;
        float playerY;
        float markerY;
    };
    // The scale is (goalY - startY) / 500, so 9536 / 500 is 19.072. The marker stands at -290 +
    // playerY / scale: 1907.2 / 19.072 is 100, which gives -190. startY enters only through the
    // scale and is not taken off playerY. With the goal below the start the scale is negative, and
    // 100 / -2 moves the marker down to -340.
    const Case cases[] = {
        {9428.0f, -108.0f, 19.072f, 0.0f, -290.0f},      // the stage's range
        {9428.0f, -108.0f, 19.072f, 1907.2f, -190.0f},
        {1000.0f, 0.0f, 2.0f, 100.0f, -240.0f},
        {0.0f, 1000.0f, -2.0f, 100.0f, -340.0f},
    };
    for (const Case& c : cases) {
        // One map serves all the cases, so each call has to replace the scale left by the one
        // before.
        map.SetRange(c.goalY, c.startY);
        EXPECT_FLOAT_EQ(map.m_scale, c.scale) << c.goalY << " over " << c.startY;
        map.Update(123.0f, c.playerY);
        testseam::RecordDraws(true);
        map.Draw();
        const auto sprites = spritedraws::Sprites(testseam::TakeDrawRecords());
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_EQ(SlotOf(sprites[0]), 0);
        EXPECT_FLOAT_EQ(sprites[0].ScreenX(), -600.0f) << "the astronaut's x is not used";
        EXPECT_NEAR(sprites[0].ScreenY(), c.markerY, 1e-3f) << "astronaut at y " << c.playerY;
        // The quad itself stays 120 wide; the quarter size comes from the world matrix, so both
        // are multiplied.
        EXPECT_FLOAT_EQ(sprites[0].Width() * sprites[0].world.m[0][0], 30.0f) << "120 drawn at a quarter";
    }
}

TEST_F(StageDrawTest, TheWarpingAstronautShowsTheNextSlotsTwoFramesFadingToBlue) {
    const ZqTexture* t = pictures.slots.data();
    Enter(MapText());
    player->SetTexture(t + 0);
    struct Case {
        bool warping;
        int counter;
        int slot;
        int sourceX;
    };
    // The picture changes on a cycle of 40 frames, with the second one shown while counter % 40 is
    // above 20. Hence 20 and 60 still show the first, 21 and 61 the second, and 40 starts again.
    const Case cases[] = {
        {false, 0, 0, 0},  {true, 0, 1, 0},    {true, 20, 1, 0},  {true, 21, 1, 480},
        {true, 39, 1, 480}, {true, 40, 1, 0},  {true, 41, 1, 0},  {true, 60, 1, 0},
        {true, 61, 1, 480}, {true, 119, 1, 480},
    };
    for (const Case& c : cases) {
        player->m_goalWarp = c.warping;
        player->m_warpCounter = c.counter;
        testseam::RecordDraws(true);
        player->Draw();
        std::vector<spritedraws::Sprite> astronaut;
        for (const auto& sprite : spritedraws::Sprites(testseam::TakeDrawRecords())) {
            if (SlotOf(sprite) == 0 || SlotOf(sprite) == 1) astronaut.push_back(sprite);
        }
        ASSERT_EQ(astronaut.size(), 1u) << "counter " << c.counter;
        const spritedraws::Sprite& a = astronaut[0];
        EXPECT_EQ(SlotOf(a), c.slot) << "counter " << c.counter;
        EXPECT_EQ(a.Width(), 70.0f);
        // The 2-texel stand-in: u counts in source texels over 2.
        EXPECT_FLOAT_EQ(a.uMin, c.sourceX / 2.0f) << "counter " << c.counter;
        EXPECT_FLOAT_EQ(a.uMax, (c.sourceX + 480) / 2.0f) << "counter " << c.counter;
        // Red, green and alpha fall together while blue stays at 1: at counter 60 they are 0.5,
        // and at 119 just 1/120.
        const float g = c.warping ? (120.0f - c.counter) / 120.0f : 1.0f;
        EXPECT_EQ(a.colour, DirectX::SimpleMath::Color(g, g, 1.0f, g)) << "counter " << c.counter;
    }
}

TEST_F(StageDrawTest, PlaysOneDamageSoundForTheHitsOfAFrameAtTheNextUpdate) {
    stage->LoadSounds();
    Enter(MapText());
    // Counts over all the loaded damage sounds, so a second one started for the same frame would
    // show; empty entries count as silent.
    auto playing = [&] {
        int count = 0;
        for (const auto& sound : stage->m_damageSounds) count += sound && sound->IsPlaying() ? 1 : 0;
        return count;
    };
    // Without a loaded sound the count would stay 0, and the check for silence below would pass
    // without proving anything.
    ASSERT_TRUE(stage->m_damageSounds[0]) << "the damage sound did not load from Assets/";
    stage->Update();
    // Two different hazards hit in the same frame. SetHit only leaves a mark, and the next Update
    // plays a single sound for both and clears m_hit, so the sound does not start again on the
    // Update after that.
    stage->SetHit(true, 'B');
    stage->SetHit(true, '@');
    EXPECT_EQ(playing(), 0) << "nothing sounds when the hit is raised";
    stage->Update();
    EXPECT_EQ(playing(), 1);
    EXPECT_FALSE(stage->m_hit);
}

}  // namespace
