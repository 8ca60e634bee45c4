/*
 * Checks the result screen of a cleared stage: the rank formula, the colour cycle of the 'S', the
 * move to stage select and the sprites that reach the shader. A rank is the seconds left of 150
 * times the share of oxygen kept, and the scene takes both from the stage scene's stopwatch and
 * player, so tests set those first. The scene under test lives inside the one Game instance, whose
 * state outlasts a test, so a test or its fixture has to set whatever it relies on. Button presses
 * go in, and draw records come out, through the test seam.
 */
#include "game/screens/StageClearScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/Game.h"
#include "tests/framework/GraphicsFixture.h"
#include "tests/framework/SpriteDraws.h"
#include "platform/TestSeam.h"
#include "platform/Win32.h"

namespace fs = std::filesystem;
using DirectX::SimpleMath::Color;

namespace {

TEST(StageClearScene, RanksByTheShareOfOxygenKeptTimesTheSecondsLeft)
{
    // NaN fails every ordered comparison, so it must end at the lowest letter instead of slipping
    // past a limit.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        int elapsed;
        float oxygen;
        char expected;
    };
    // At full oxygen 45 s gives (150 - 45) * 200 / 200 = 105, and 130 of 200 at an instant clear
    // gives 150 * 0.65 = 97.5. A score exactly on a limit takes the lower letter: 105, 97.5, 75,
    // 45 and 15 give A, B, C, D and E.
    const Case cases[] = {
        {"106 s left at full oxygen", 44, 200.0f, 'S'},
        {"score exactly 105", 45, 200.0f, 'A'},
        {"score 98", 52, 200.0f, 'A'},
        {"score exactly 97.5 (65 % of the gauge, 150 s left)", 0, 130.0f, 'B'},
        {"score 76", 74, 200.0f, 'B'},
        {"score exactly 75", 75, 200.0f, 'C'},
        {"score exactly 45", 105, 200.0f, 'D'},
        {"score 16", 134, 200.0f, 'D'},
        {"score exactly 15", 135, 200.0f, 'E'},
        {"negative time left", 200, 200.0f, 'E'},
        {"no oxygen left", 0, 0.0f, 'E'},
        {"not a number", 10, nan, 'E'},
        {"half the gauge at an instant clear is exactly 75", 0, 100.0f, 'C'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageClearScene::RankFor(c.elapsed, c.oxygen, 200), c.expected) << c.name;
    }
    // A gauge of no size earns nothing instead of dividing by zero.
    EXPECT_EQ(StageClearScene::RankFor(0, 200.0f, 0), 'E');
}

TEST(StageClearScene, ComputesTheRankFromTheStagesStopwatchAndAstronaut)
{
    Game& game = Game::GetInstance();
    StageClearScene& scene = game.m_stageClearScene;
    scene.SetGame(&game);
    game.m_stageScene.m_player.SetOxygen(200.0f);
    game.m_stageScene.m_stopwatch.SetTime(0, 44, 59);  // the frames do not count
    // 44 s leaves 106, just over the limit of 105. Rounding the 59 frames up to another second
    // would leave 105 and turn this into an 'A'.
    EXPECT_EQ(scene.ComputeRank(), 'S');
    game.m_stageScene.m_stopwatch.SetTime(1, 0, 0);  // 90 s left
    EXPECT_EQ(scene.ComputeRank(), 'B');
    // 2:31 is 151 s, one past the 150 allowed, so the score is -1.
    game.m_stageScene.m_stopwatch.SetTime(2, 31, 0);
    EXPECT_EQ(scene.ComputeRank(), 'E');
}

// The 'S' runs blue, yellow, magenta, cyan for 17 frames each, black for one and green for 16.
TEST(StageClearScene, TheGlowingSRepeatsEvery85Frames)
{
    StageClearScene& scene = Game::GetInstance().m_stageClearScene;
    // The cycle belongs to the shared scene. Without the reset the frame numbers below would count
    // from wherever an earlier test left it.
    scene.m_sCycle.Reset();
    std::vector<Color> frames;
    for (int f = 0; f < 400; ++f) frames.push_back(scene.NextSColour());

    // From a fresh cycle the first green lasts 16 frames, then blue starts.
    EXPECT_EQ(frames[15], Color(0, 1, 0, 1));
    EXPECT_EQ(frames[16], Color(0, 0, 1, 1));
    for (int f = 16; f + 85 < 400; ++f) {
        ASSERT_EQ(frames[f], frames[f + 85]) << "frame " << f;
    }
    struct Span {
        const char* name;
        Color colour;
        int frames;
    };
    const Span spans[] = {{"blue", {0, 0, 1, 1}, 17},   {"yellow", {1, 1, 0, 1}, 17}, {"magenta", {1, 0, 1, 1}, 17},
                          {"cyan", {0, 1, 1, 1}, 17},   {"black", {0, 0, 0, 1}, 1},   {"green", {0, 1, 0, 1}, 16}};
    // Counting from 16, blue covers 16 to 32, yellow 33 to 49, magenta 50 to 66, cyan 67 to 83,
    // black 84 and green 85 to 100. That leaves f at 101, which is 16 + 85.
    int f = 16;
    for (const Span& span : spans) {
        for (int k = 0; k < span.frames; ++k, ++f) {
            ASSERT_EQ(frames[f], span.colour) << span.name << " frame " << k;
        }
    }
    EXPECT_EQ(frames[f], Color(0, 0, 1, 1)) << "blue again after one period";
}

TEST(StageClearScene, EnteringRestartsTheColoursButKeepsTheTimer)
{
    StageClearScene& scene = Game::GetInstance().m_stageClearScene;
    scene.m_sCycle.Reset();
    for (int f = 0; f < 20; ++f) scene.NextSColour();  // into blue, the timer part-way
    const float timer = scene.m_sCycle.timer;
    // The 20 calls spent 16 frames on green and 4 on blue. Enter goes back to the first colour but
    // not to a fresh timer, so the 16-frame first green of the test above is promised after Reset
    // only.
    scene.Enter();
    EXPECT_EQ(scene.m_sCycle.index, 0);
    EXPECT_EQ(scene.m_sCycle.timer, timer);
    EXPECT_EQ(scene.m_widgets[StageClearScene::kRankCaption].x, -70.0f);
    EXPECT_EQ(scene.m_widgets[StageClearScene::kRankCaption].y, 30.0f);
}

// Prepares a clear of the third stage worth an 'S': 30 s at full oxygen leaves a score of 120. The
// first save slot writes into a temporary folder, so a test can look at the file that the clear
// produces.
class StageClearGoal : public ::testing::Test {
protected:
    void SetUp() override
    {
        testseam::ResetInput();
        // The process id keeps test programs running at the same time out of one another's folder.
        dir = fs::temp_directory_path() / ("zq_stage_clear_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        scorePath = (dir / "Score1.dat").string();
        Game& game = Game::GetInstance();
        game.m_saveSlots[0].SetPaths(scorePath.c_str(), "unused");
        game.m_saveSlots[0].SetOwner(&game);
        game.m_stageClearScene.SetGame(&game);
        game.m_stageSelectScene.SetGame(&game);
        // The chosen stage decides which letter of the rank record the clear fills in; index 2 is
        // the third.
        game.m_stageSelectScene.selectedStage = 2;
        game.m_rankRecord.Reset();
        game.m_stageScene.m_player.SetOxygen(200.0f);
        game.m_stageScene.m_stopwatch.SetTime(0, 30, 0);
    }
    void TearDown() override
    {
        testseam::ResetInput();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string scorePath;
};

TEST_F(StageClearGoal, AButtonHeldAtTheGoalGoesStraightOnToStageSelect)
{
    Game& game = Game::GetInstance();
    testseam::SetKeyDown(VK_LBUTTON, true);
    game.m_state = SceneState::StageClearEnter;
    game.Update();
    // The result screen never gets a running frame: the enter frame already asks for stage select.
    EXPECT_EQ(game.m_state, SceneState::StageSelectEnter);
    // The previous state reads StageClear, not StageClearEnter, so stage select sees the result
    // screen as the place it was reached from.
    EXPECT_EQ(game.m_prevState, SceneState::StageClear);
    // The clear was still merged and saved.
    EXPECT_EQ(game.m_rankRecord.ranks, "XXSXXXX");
    EXPECT_EQ(fs::file_size(scorePath), 16u);
}

TEST_F(StageClearGoal, WithoutAClickTheResultScreenStays)
{
    Game& game = Game::GetInstance();
    game.m_state = SceneState::StageClearEnter;
    game.Update();
    EXPECT_EQ(game.m_state, SceneState::StageClear);
    for (int f = 0; f < 5; ++f) game.Update();
    EXPECT_EQ(game.m_state, SceneState::StageClear);
    // A press that was let go before the frame is not a click here: only the held bit counts.
    testseam::SetKeyDown(VK_LBUTTON, true);
    testseam::SetKeyDown(VK_LBUTTON, false);
    game.Update();
    EXPECT_EQ(game.m_state, SceneState::StageClear);
    testseam::SetKeyDown(VK_LBUTTON, true);
    game.Update();
    EXPECT_EQ(game.m_state, SceneState::StageSelectEnter);
}

// The result screen as it reaches the sprite shader, on pictures of its own.
class StageClearDrawing : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is looked for
        // here before textures are created on a device that may not exist.
        if (HasFatalFailure()) return;
        const std::uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        D3D11_SUBRESOURCE_DATA data{};
        data.pSysMem = white;
        // Bytes in a row: 2 texels of 4 bytes.
        data.SysMemPitch = 8;
        for (ZqTexture& t : slots) ASSERT_TRUE(t.Create(2, 2, DXGI_FORMAT_R8G8B8A8_UNORM, 1, &data));
        testseam::ResetInput();
    }
    void TearDown() override
    {
        // The pictures go first, while what the base fixture set up for them is still there.
        for (ZqTexture& t : slots) t.Release();
        GraphicsTest::TearDown();
    }
    int SlotOf(const spritedraws::Sprite& sprite) const
    {
        for (size_t i = 0; i < slots.size(); ++i) {
            // The pictures are all the same white, so the resource pointer is what tells one slot
            // from another. A sprite with a texture from elsewhere gives -1.
            if (slots[i].m_resource == sprite.texture) return static_cast<int>(i);
        }
        return -1;
    }
    // One picture for each index up to 110, the highest handed to SetTextures below.
    std::array<ZqTexture, 111> slots;
};

TEST_F(StageClearDrawing, LaysOutItsWidgetsAndDrawsTheRankLetterThroughTheRankCaption)
{
    Game& game = Game::GetInstance();
    StageClearScene& scene = game.m_stageClearScene;
    const ZqTexture* t = slots.data();
    // The rank letters start at t + 103 with 'S', so the 'A' of this test is expected from slot
    // 104.
    scene.SetTextures(t + 3, t + 37, t + 38, t + 59, t + 58, t + 99, t + 100, t + 101, t + 102, t + 103, t + 109,
                      t + 110);
    scene.SetGame(&game);
    game.m_stageScene.m_stopwatch.SetTextures(nullptr, nullptr);  // the clear time is the stopwatch's own test
    game.m_stageScene.m_player.SetOxygen(200.0f);
    game.m_stageScene.m_stopwatch.SetTime(0, 48, 0);  // 102 of 150: an 'A'
    scene.Enter();
    scene.Update(0, 0);
    // Recording starts after Enter and Update, so the records hold the sprites of Draw alone.
    testseam::RecordDraws(true);
    scene.Draw();
    std::vector<spritedraws::Sprite> pictures;
    for (const auto& sprite : spritedraws::Sprites(testseam::TakeDrawRecords())) {
        const int slot = SlotOf(sprite);
        if (slot != 37 && slot != 38) pictures.push_back(sprite);  // not the stars and the trail
    }
    struct Case {
        const char* name;
        int slot;
        float x, y;  // the picture's centre on the screen
        float width, height;
        int sourceW, sourceH;
        Color colour;
    };
    // In drawing order; the time row's colon has no picture of its own and borrows the rank colon's.
    const Case cases[] = {
        {"background", 3, 0, 0, 1920, 1080, 1920, 1080, {1, 1, 1, 1}},
        {"small board", 109, 20, 150, 600, 150, 721, 289, {1, 1, 1, 1}},
        {"stage-clear caption", 99, 20, 150, 447, 64, 895, 128, {1, 1, 1, 1}},
        {"button plate", 59, 0, -180, 300, 300, 400, 360, {0, 1, 1, 1}},
        {"Next caption", 100, 0, -175, 130, 60, 300, 150, {0, 1, 1, 1}},
        {"large board", 110, 20, -20, 500, 180, 864, 553, {1, 1, 1, 1}},
        {"clear-time caption", 101, -70, -50, 150, 50, 750, 150, {1, 1, 0, 1}},
        {"rank caption", 102, -70, 25, 150, 40, 450, 150, {1, 1, 0, 1}},
        {"rank colon", 58, 30, 25, 50, 50, 150, 150, {0.3f, 0.3f, 0.3f, 1}},
        {"time colon", 58, 30, -50, 50, 50, 150, 150, {0.3f, 0.3f, 0.3f, 1}},
        {"rank letter A", 104, 80, 25, 50, 40, 125, 150, {1, 0, 0, 1}},
    };
    // A wrong count has to stop the test here, because the loop uses the picture's index to read
    // the table.
    ASSERT_EQ(pictures.size(), std::size(cases));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Case& c = cases[i];
        const spritedraws::Sprite& p = pictures[i];
        EXPECT_EQ(SlotOf(p), c.slot) << c.name;
        EXPECT_EQ(p.ScreenX(), c.x) << c.name;
        EXPECT_EQ(p.ScreenY(), c.y) << c.name;
        EXPECT_EQ(p.Width(), c.width) << c.name;
        EXPECT_EQ(p.Height(), c.height) << c.name;
        // The texture coordinate is the source width divided by the texture width, so the
        // background's 1920 over 2 texels gives 960. That is how the source size can be read back
        // from so small a picture.
        EXPECT_FLOAT_EQ(p.uMax, c.sourceW / 2.0f) << c.name << ": source width over the 2-texel picture";
        EXPECT_FLOAT_EQ(p.vMax, c.sourceH / 2.0f) << c.name;
        EXPECT_EQ(p.colour, c.colour) << c.name;
    }
}

}  // namespace
