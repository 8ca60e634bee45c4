#include "game/screens/StageClearScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/Game.h"
#include "platform/TestSeam.h"
#include "platform/Win32.h"

namespace fs = std::filesystem;
using DirectX::SimpleMath::Color;

namespace {

TEST(StageClearScene, RanksByTheShareOfOxygenKeptTimesTheSecondsLeft)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        int elapsed;
        float oxygen;
        char expected;
    };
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
    EXPECT_EQ(scene.ComputeRank(), 'S');
    game.m_stageScene.m_stopwatch.SetTime(1, 0, 0);  // 90 s left
    EXPECT_EQ(scene.ComputeRank(), 'B');
    game.m_stageScene.m_stopwatch.SetTime(2, 31, 0);
    EXPECT_EQ(scene.ComputeRank(), 'E');
}

// The 'S' runs blue, yellow, magenta, cyan for 17 frames each, black for one and green for 16.
TEST(StageClearScene, TheGlowingSRepeatsEvery85Frames)
{
    StageClearScene& scene = Game::GetInstance().m_stageClearScene;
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
    scene.Enter();
    EXPECT_EQ(scene.m_sCycle.index, 0);
    EXPECT_EQ(scene.m_sCycle.timer, timer);
    EXPECT_EQ(scene.m_widgets[StageClearScene::kRankCaption].x, -70.0f);
    EXPECT_EQ(scene.m_widgets[StageClearScene::kRankCaption].y, 30.0f);
}

class StageClearGoal : public ::testing::Test {
protected:
    void SetUp() override
    {
        testseam::ResetInput();
        dir = fs::temp_directory_path() / ("zq_stage_clear_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        scorePath = (dir / "Score1.dat").string();
        Game& game = Game::GetInstance();
        game.m_saveSlots[0].SetPaths(scorePath.c_str(), "unused");
        game.m_saveSlots[0].SetOwner(&game);
        game.m_stageClearScene.SetGame(&game);
        game.m_stageSelectScene.SetGame(&game);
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

}  // namespace
