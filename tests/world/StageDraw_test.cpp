// What the stage and its stopwatch send to the screen, read from the draw
// records of the graphics seam on the offscreen device.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "framework/ZqAudioManager.h"
#include "framework/ZqDirect3D.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqSoundInstance.h"
#include "framework/ZqTexture.h"
#include "tests/game/GameHarness.h"
#include "tests/world/StageFixture.h"

namespace {

using stagetest::MapText;

// Plain white pictures standing in for the texture table from slot 0 on.
struct Pictures {
    std::array<ZqTexture, 80> slots;
    bool Make() {
        const std::uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        D3D11_SUBRESOURCE_DATA data{};
        data.pSysMem = white;
        data.SysMemPitch = 8;
        for (ZqTexture& t : slots) {
            if (!t.Create(2, 2, DXGI_FORMAT_R8G8B8A8_UNORM, 1, &data)) return false;
        }
        return true;
    }
    ~Pictures() {
        for (ZqTexture& t : slots) t.Release();
    }
};

struct Quad {
    float left, right, bottom, top;
};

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
    void TearDown() override {
        ZqShaderManager::GetInstance().Release();
        ZqDirect3D::GetInstance().Release();
        ZqAudioManager::GetInstance().Release();
        Application::GetInstance().m_window.Release();
    }
};
const ::testing::Environment* const kFramework = ::testing::AddGlobalTestEnvironment(new Framework);

class StageDrawTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        harness::StartFramework(true);
        ASSERT_TRUE(pictures.Make());
    }
    void TearDown() override {
        testseam::RecordDraws(false);
        StageTest::TearDown();
    }
    std::vector<testseam::DrawRecord> Draw() {
        testseam::RecordDraws(true);
        ZqSpriteShader& sprite = ZqShaderManager::GetInstance().m_spriteShader;
        sprite.Begin(false, true);
        stage->Draw();
        sprite.End();
        return testseam::TakeDrawRecords();
    }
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
    const Case cases[] = {{0.0f, 1}, {392.0f, 1}, {-392.0f, 1}, {393.0f, 0}, {-393.0f, 0}};
    for (const Case& c : cases) {
        stage->m_camera.y = blockY + c.distance;
        std::vector<Quad> quads;
        for (const Quad& q : Quads(Draw())) {
            if (q.right - q.left == 68.0f) quads.push_back(q);  // the progress map's goal draws too
        }
        ASSERT_EQ(quads.size(), c.draws) << "camera " << c.distance << " from the block";
        if (c.draws == 1) {
            EXPECT_EQ(quads[0].top - quads[0].bottom, 64.0f) << "68 wide, 64 high";
        }
    }
}

TEST_F(StageDrawTest, PlacesEachDecorationAndSpikeAtItsOwnOffset) {
    const ZqTexture* t = pictures.slots.data();
    stage->SetTextures(nullptr, nullptr, nullptr, t + 4, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr);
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
    const Case cases[] = {{200.0f, -620.0f, -220.0f}, {0.0f, -620.0f, -620.0f}};
    for (const Case& c : cases) {
        player->SetOxygen(c.oxygen);
        const std::vector<Quad> quads = Quads(Draw());
        ASSERT_EQ(quads.size(), 2u) << "fill and frame, no bubble released yet";
        EXPECT_EQ(quads[0].left, c.left) << c.oxygen;
        EXPECT_EQ(quads[0].right, c.right) << c.oxygen;
        EXPECT_EQ(quads[0].top - quads[0].bottom, 40.0f);
        EXPECT_EQ(quads[1].right - quads[1].left, 407.0f) << "the frame";
    }
}

TEST_F(StageDrawTest, WritesTheStopwatchAsMinutesColonSeconds) {
    const ZqTexture* t = pictures.slots.data();
    struct Case {
        int minutes;
        int seconds;
        size_t glyphs;
        size_t colonAt;
    };
    const Case cases[] = {{1, 0, 5, 2}, {105, 7, 6, 3}, {0, 59, 5, 2}};
    for (const Case& c : cases) {
        Stopwatch watch;
        watch.SetTextures(t + 48, t + 58);
        watch.SetTime(c.minutes, c.seconds, 0);
        const DirectX::SimpleMath::Color white(1.0f, 1.0f, 1.0f, 0.9f);
        testseam::RecordDraws(true);
        watch.Draw(400.0f, 250.0f, 30, 60, &white);
        const std::vector<Quad> quads = Quads(testseam::TakeDrawRecords());
        ASSERT_EQ(quads.size(), c.glyphs) << c.minutes << ":" << c.seconds;
        for (size_t i = 0; i < quads.size(); ++i) {
            // Each glyph is drawn around its own offset; the colon is the 30 x 30 one.
            const float height = quads[i].top - quads[i].bottom;
            EXPECT_EQ(height, i == c.colonAt ? 30.0f : 60.0f) << c.minutes << ":" << c.seconds << " glyph " << i;
        }
    }
}

TEST_F(StageDrawTest, PlaysOneDamageSoundForTheHitsOfAFrameAtTheNextUpdate) {
    stage->LoadSounds();
    Enter(MapText());
    auto playing = [&] {
        int count = 0;
        for (const auto& sound : stage->m_damageSounds) count += sound && sound->IsPlaying() ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(stage->m_damageSounds[0]) << "the damage sound did not load from Assets/";
    stage->Update();
    stage->SetHit(true, 'B');
    stage->SetHit(true, '@');
    EXPECT_EQ(playing(), 0) << "nothing sounds when the hit is raised";
    stage->Update();
    EXPECT_EQ(playing(), 1);
    EXPECT_FALSE(stage->m_hit);
}

}  // namespace
