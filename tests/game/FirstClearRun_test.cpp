// The first clear inside the whole program: Application::Run on the manual clock, with
// a scripted player who clicks from the title to stage 1, clears it and looks at its panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/game/GameHarness.h"

namespace {

namespace fs = std::filesystem;
using harness::GameHarness;
using harness::Input;

struct Point {
    int x, y;  // screen-centred, y up
};

// Clicks in order, each once the game stands where a player would make it: a press of
// one frame, then a frame let go.
class ClickingPlayer {
public:
    Input Next(const Game& game)
    {
        Input input;
        const Step& step = kSteps[m_step < kStepCount ? m_step : kStepCount - 1];
        input.cursorX = step.at.x + 640;
        input.cursorY = 360 - step.at.y;
        if (m_step >= kStepCount) return input;
        if (m_pressed) {
            m_pressed = false;
            ++m_step;
            return input;
        }
        if (!step.ready(game)) {
            m_waited = 0;
            return input;
        }
        if (++m_waited <= step.waitFrames) return input;
        m_waited = 0;
        m_pressed = true;
        input.leftButton = true;
        return input;
    }
    bool Done() const { return m_step >= kStepCount; }

private:
    struct Step {
        Point at;
        bool (*ready)(const Game&);
        int waitFrames;
    };
    static constexpr int kStepCount = 5;
    static constexpr Step kSteps[kStepCount] = {
        // Start, once the first second has been measured: before that every stopwatch
        // tick would count a whole second.
        {{370, -220},
         [](const Game& g) { return g.m_state == SceneState::Title && Application::GetInstance().m_fps > 0; },
         0},
        {{-380, 250}, [](const Game& g) { return g.m_state == SceneState::StageSelect; }, 0},     // stage 1
        {{100, -200}, [](const Game& g) { return g.m_stageSelectScene.m_panelOpen[0] == 1; }, 0},  // its Start
        {{-500, 300}, [](const Game& g) { return g.m_state == SceneState::StageClear; }, 30},     // anywhere
        {{-380, 250}, [](const Game& g) { return g.m_state == SceneState::StageSelect; }, 0},     // stage 1 again
    };
    int m_step = 0;
    int m_waited = 0;
    bool m_pressed = false;
};

TEST(FirstClearRun, APlayerClicksFromTheTitleToTheNewBestRankOnThePanel)
{
    harness::ScratchFolder folder;
    fs::create_directories("Assets/Data/Map");
    fs::copy_file(fs::path(ZQ_FIXTURES) / "maps" / "portal_at_start.txt", "Assets/Data/Map/new_Stage1.txt");

    ClickingPlayer player;
    bool sawResultScreen = false;
    GameHarness run;
    run.Run(
        320, [&](std::uint64_t) { return player.Next(Game::GetInstance()); },
        [&](std::uint64_t, Game& game) { sawResultScreen = sawResultScreen || game.m_state == SceneState::StageClear; });

    Game& game = run.GetGame();
    ASSERT_TRUE(player.Done()) << "stuck in state " << game.m_state;
    EXPECT_TRUE(sawResultScreen);
    EXPECT_EQ(game.m_state, SceneState::StageSelect);
    // A walk of a few frames and the warp's 120, in seconds measured by the main loop.
    EXPECT_LE(game.m_stageScene.m_stopwatch.GetMinutes() * 60 + game.m_stageScene.m_stopwatch.GetSeconds(), 3);
    EXPECT_EQ(game.m_stageSelectScene.m_panelOpen[0], 1);
    EXPECT_EQ(game.m_stageSelectScene.BestRankOffset(0), 0) << "the S on stage 1's panel";

    std::ifstream in("Assets/Data/Score/Score1.dat", std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<unsigned char> expected = {0x00, 'S', 'X', 'X', 'X',  'X',  'X',  'X',
                                                 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(bytes, expected);
}

}  // namespace
