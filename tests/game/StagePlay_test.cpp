// The play stage inside the whole program: Application::Run on the manual
// clock with scripted input, as a player would meet it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game/GameHarness.h"

namespace {

using harness::GameHarness;
using harness::Input;

// Jump as soon as it stands, again at the top of the arc, and off every wall.
Input Climber(const Player& player, bool& pressedLast) {
    Input input;
    if (!pressedLast) {
        input.space = player.IsClinging() ||
                      (player.IsJumping() && !player.HasDoubleJumped() && player.GetVelocity().y <= 0.0f) ||
                      (!player.IsJumping() && player.GetVelocity().y == 0.0f);
    }
    pressedLast = input.space;
    return input;
}

// A short visit to stage one with a few presses, its frame hashes written to a file.
void RecordRun(const std::string& path) {
    GameHarness run(true);
    run.Run(
        120,
        [](std::uint64_t frame) {
            Input input;
            input.space = (frame >= 60 && frame < 63) || (frame >= 100 && frame < 102);
            return input;
        },
        [](std::uint64_t frame, Game& game) {
            if (frame == 2) GameHarness::RequestStage(game, 0);
        });
    std::ofstream out(path);
    const Player& player = run.GetGame().m_stageScene.m_player;
    out << player.GetPosition().x << ' ' << player.GetPosition().y << ' ' << run.GetGame().m_state << '\n';
    for (std::uint64_t hash : run.FrameHashes()) out << hash << '\n';
}

std::vector<std::string> RunInChild(const std::string& path) {
    return harness::LinesFromChild(path, [](const std::string& p) { RecordRun(p); });
}

TEST(StagePlay, ReplaysTheSameScriptToTheSameFramesBitForBit) {
    const std::string base = ::testing::TempDir() + "/stage_replay_" + std::to_string(getpid());
    const std::vector<std::string> first = RunInChild(base + "_a");
    const std::vector<std::string> second = RunInChild(base + "_b");
    ASSERT_EQ(first.size(), 121u) << "the state line and one hash per presented frame";
    EXPECT_EQ(first[0].substr(first[0].rfind(' ') + 1), "4") << "the run ended in the stage";
    EXPECT_EQ(first, second);
}

TEST(StagePlay, ClimbsFromTheFloorAndTimesTheAttemptInMeasuredSeconds) {
    // Entered once the first second has been measured: before that, every
    // stopwatch tick counts a whole second.
    constexpr std::uint64_t kEnterFrame = 70;
    constexpr std::uint64_t kFrames = kEnterFrame + 62 * 6;
    GameHarness run;
    bool pressedLast = false;
    float highest = -1000.0f;
    run.Run(
        kFrames,
        [&](std::uint64_t) {
            Game& game = Game::GetInstance();
            if (game.m_state != 4) return Input();
            return Climber(game.m_stageScene.m_player, pressedLast);
        },
        [&](std::uint64_t frame, Game& game) {
            if (frame == kEnterFrame) GameHarness::RequestStage(game, 0);
            if (game.m_state == 4) highest = std::max(highest, game.m_stageScene.m_player.GetPosition().y);
        });
    Game& game = run.GetGame();
    ASSERT_EQ(game.m_state, 4);
    const Stopwatch& watch = game.m_stageScene.m_stopwatch;
    EXPECT_EQ(watch.GetMinutes(), 0);
    EXPECT_NEAR(watch.GetSeconds(), 6, 1) << "62 or 63 frames to the second";
    EXPECT_GT(highest, 500.0f) << "it climbed onto the first ledges";
    EXPECT_TRUE(game.m_stageScene.m_player.IsAlive());
    const float drained = 200.0f - 0.005f * (kFrames - kEnterFrame);
    EXPECT_LE(game.m_stageScene.m_player.GetOxygen(), drained + 0.01f);
    EXPECT_GT(game.m_stageScene.m_player.GetOxygen(), drained - 10.0f) << "a red block or two at most";
}

}  // namespace
