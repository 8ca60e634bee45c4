// From the title to a cleared stage and back to stage select, through the whole game on
// the real framework, clicking where a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/TestSeam.h"
#include "platform/Win32.h"
#include "tests/game/GameHarness.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FirstClear : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::StartFramework(false);
        testseam::ResetInput();
        // Stage 1 is a map whose astronaut walks into the portal at once.
        fs::create_directories("Assets/Data/Map");
        fs::copy_file(fs::path(ZQ_FIXTURES) / "maps" / "portal_at_start.txt", "Assets/Data/Map/new_Stage1.txt");
        game = &Game::GetInstance();
        game->Init();
        // A measured second of 60 frames, as the main loop would find it.
        Application::GetInstance().m_fps = 60;
    }
    void TearDown() override { testseam::ResetInput(); }

    void PointAt(int x, int y) { testseam::SetCursorClient(x + 640, 360 - y); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) harness::Frame(*game);
    }
    // Press on (x, y) for one frame, then let go for one.
    void Click(int x, int y)
    {
        PointAt(x, y);
        testseam::SetKeyDown(VK_LBUTTON, true);
        Frames(1);
        testseam::SetKeyDown(VK_LBUTTON, false);
        Frames(1);
    }
    // Runs frames until the state is reached; false after the limit.
    bool RunUntil(int state, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (game->m_state == state) return true;
            Frames(1);
        }
        return game->m_state == state;
    }

    harness::ScratchFolder folder;
    Game* game = nullptr;
};

TEST_F(FirstClear, FromTheTitleThroughStageOneToItsBestRankOnThePanel)
{
    Frames(2);
    ASSERT_EQ(game->m_state, SceneState::Title);
    Click(370, -220);  // Start
    ASSERT_EQ(game->m_state, SceneState::StageSelect);
    // No score file yet: the panel has no letter.
    EXPECT_EQ(game->m_stageSelectScene.BestRankOffset(0), -1);

    Click(-380, 250);  // stage 1
    ASSERT_EQ(game->m_stageSelectScene.m_panelOpen[0], 1);
    Click(100, -200);  // the panel's Start
    ASSERT_EQ(game->m_state, SceneState::Stage);
    EXPECT_EQ(game->m_stageSelectScene.selectedStage, 0);

    // The walk into the portal and its 120-frame warp: about two seconds on the clock.
    ASSERT_TRUE(RunUntil(SceneState::StageClear, 400));
    EXPECT_EQ(game->m_stageClearScene.ComputeRank(), 'S');
    EXPECT_LT(game->m_stageScene.m_stopwatch.GetSeconds(), 5);
    EXPECT_EQ(game->m_rankRecord.ranks, "SXXXXXX");
    const Bytes expected = {0x00, 'S', 'X', 'X', 'X', 'X', 'X', 'X', 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(ReadBytes("Assets/Data/Score/Score1.dat"), expected);

    // The result screen waits for a click, then stage select shows the new best. Its 'S'
    // glows while it is drawn.
    const SRankColourCycle before = game->m_stageClearScene.m_sCycle;
    Frames(30);
    EXPECT_EQ(game->m_state, SceneState::StageClear);
    EXPECT_NE(game->m_stageClearScene.m_sCycle.timer, before.timer);
    Click(-500, 300);
    ASSERT_EQ(game->m_state, SceneState::StageSelect);
    EXPECT_EQ(game->m_saveSlots[0].record.ranks[0], 'S');
    Click(-380, 250);
    ASSERT_EQ(game->m_stageSelectScene.m_panelOpen[0], 1);
    EXPECT_EQ(game->m_stageSelectScene.BestRankOffset(0), 0);
    EXPECT_EQ(game->m_stageSelectScene.BestRankOffset(1), -1);
    Frames(20);  // the panel with its glowing letter on screen
}

TEST_F(FirstClear, AButtonHeldIntoTheGoalSkipsTheResultScreen)
{
    Frames(2);
    Click(370, -220);
    Click(-380, 250);
    // Start, and the button stays down all the way through the stage.
    PointAt(100, -200);
    testseam::SetKeyDown(VK_LBUTTON, true);
    Frames(2);
    ASSERT_EQ(game->m_state, SceneState::Stage);

    const float timer = game->m_stageClearScene.m_sCycle.timer;
    bool sawResultScreen = false;
    bool reachedStageSelect = false;
    for (int i = 0; i < 400 && !reachedStageSelect; ++i) {
        Frames(1);
        sawResultScreen = sawResultScreen || game->m_state == SceneState::StageClear;
        reachedStageSelect = game->m_prevState == SceneState::StageClear &&
                             (game->m_state == SceneState::StageSelectEnter || game->m_state == SceneState::StageSelect);
    }
    ASSERT_TRUE(reachedStageSelect);
    EXPECT_FALSE(sawResultScreen);
    // The 'S' glows only while the result screen is drawn: it never was.
    EXPECT_EQ(game->m_stageClearScene.m_sCycle.timer, timer);
    // The clear still counts.
    EXPECT_EQ(game->m_rankRecord.ranks[0], 'S');
    EXPECT_EQ(ReadBytes("Assets/Data/Score/Score1.dat").size(), 16u);
}

TEST_F(FirstClear, OnlyTheOpenPanelsPreviewMoves)
{
    Frames(2);
    Click(370, -220);
    Click(-380, 100);  // stage 2: the saw
    ASSERT_EQ(game->m_stageSelectScene.m_panelOpen[1], 1);
    const StageSelectScene& scene = game->m_stageSelectScene;
    const int saw = scene.m_sawCount;
    const int bat = scene.m_batCount;
    const int walker = scene.m_walkerCount;
    Frames(10);
    EXPECT_EQ(scene.m_sawCount, saw + 10);
    EXPECT_EQ(scene.m_batCount, bat);
    EXPECT_EQ(scene.m_walkerCount, walker);
    // Closed, it stands still.
    Click(400, -200);
    ASSERT_EQ(scene.m_panelOpen[1], 0);
    const int closedAt = scene.m_sawCount;
    Frames(10);
    EXPECT_EQ(scene.m_sawCount, closedAt);
}

}  // namespace
