// Gathering draws into one GL call changes nothing on the screen: the whole program,
// played through the title, the stage select with a panel open, a stage with every
// kind of object, the menu over that stage and the stage-clear screen, presents the
// same frames bit for bit with gathering on and off.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game/GameHarness.h"

namespace {

namespace fs = std::filesystem;
using harness::GameHarness;
using harness::Input;

// Every kind of square the stage knows, over the whole tower (as bench/StageFrame_bench.cpp).
void WriteBusyMap(const fs::path& path) {
    const char* rows[] = {
        "W?<______?_____>__?W", "W__B_____@____S___W", "W_E________M_______W", "W____X______J__T__W",
        "W___t____U_______#W", "WFFFF__DDD___WWWW!%W", "W*+-/_______(_=~|`W",  "W__________________W",
    };
    std::ofstream out(path);
    for (int row = 0; row < 150; ++row) {
        std::string text = rows[row % 8];
        text.resize(20, '_');
        if (row == 2) text[10] = 'P';
        if (row >= 146 && row <= 148) text[9] = text[10] = '_';
        if (row == 149) text = std::string(20, 'W');
        out << text << '\n';
    }
}

struct Point {
    int x, y;  // screen-centred, y up
};

// What the player does next, once the game stands where a player would do it.
class Player {
public:
    Input Next(const Game& g) {
        Input input;
        if (m_step >= kSteps) return input;
        const Step& step = kStepList[m_step];
        input.cursorX = step.at.x + 640;
        input.cursorY = 360 - step.at.y;
        if (m_pressed) {
            m_pressed = false;
            ++m_step;
            return input;
        }
        if (!step.ready(g)) {
            m_waited = 0;
            return input;
        }
        if (++m_waited <= step.waitFrames) return input;
        m_waited = 0;
        m_pressed = true;
        if (step.key) {
            input.m = true;
        } else {
            input.leftButton = true;
        }
        return input;
    }
    bool Done() const { return m_step >= kSteps; }

private:
    struct Step {
        Point at;
        bool (*ready)(const Game&);
        int waitFrames;
        bool key;  // M rather than a click
    };
    static constexpr int kSteps = 7;
    static constexpr Step kStepList[kSteps] = {
        {{370, -220}, [](const Game& g) { return g.m_state == SceneState::Title && Application::GetInstance().m_fps > 0; },
         10, false},
        {{-380, 100}, [](const Game& g) { return g.m_state == SceneState::StageSelect; }, 5, false},      // stage 2
        {{100, -200}, [](const Game& g) { return g.m_stageSelectScene.m_panelOpen[1] == 1; }, 20, false}, // Start
        {{-500, 300}, [](const Game& g) { return g.m_state == SceneState::StageClear; }, 20, false},      // on
        {{-380, 250}, [](const Game& g) { return g.m_state == SceneState::StageSelect; }, 5, false},      // stage 1
        {{100, -200}, [](const Game& g) { return g.m_stageSelectScene.m_panelOpen[0] == 1; }, 5, false},  // Start
        {{0, 0}, [](const Game& g) { return g.m_state == SceneState::Stage; }, 40, true},                 // M
    };
    int m_step = 0;
    int m_waited = 0;
    bool m_pressed = false;
};

// One run, its frame hashes and the states it went through written to a file.
void RecordRun(const std::string& path, bool gather) {
    testseam::GatherDraws(gather);
    harness::ScratchFolder folder;
    // The real pictures, as the build made them (the tests run in the build folder).
    fs::create_directories("Assets/Data/Map");
    std::error_code ignored;
    fs::create_directory_symlink(fs::path(ZQ_BUILD_DIR) / "Assets" / "Texture", "Assets/Texture", ignored);
    WriteBusyMap("Assets/Data/Map/new_Stage1.txt");
    fs::copy_file(fs::path(ZQ_FIXTURES) / "maps" / "portal_at_start.txt", "Assets/Data/Map/new_Stage2.txt");

    Player player;
    std::vector<int> states;
    GameHarness run(true);
    run.Run(
        440, [&](std::uint64_t) { return player.Next(Game::GetInstance()); },
        [&](std::uint64_t, Game& game) {
            const int panel = game.m_stageSelectScene.m_panelOpen[0] + 2 * game.m_stageSelectScene.m_panelOpen[1];
            states.push_back(game.m_state * 10 + panel);
        });
    std::ofstream out(path);
    out << (player.Done() ? "done" : "stuck") << '\n';
    for (int s : states) out << "state " << s << '\n';
    for (std::uint64_t hash : run.FrameHashes()) out << hash << '\n';
}

std::vector<std::string> RunInChild(const std::string& path, bool gather) {
    return harness::LinesFromChild(path, [gather](const std::string& p) { RecordRun(p, gather); });
}

bool Saw(const std::vector<std::string>& lines, int state) {
    for (const std::string& line : lines) {
        if (line == "state " + std::to_string(state)) return true;
    }
    return false;
}

TEST(Gathering, TheSameFramesWithDrawsGatheredAndOneCallEach) {
    if (!fs::exists(fs::path(ZQ_BUILD_DIR) / "Assets" / "Texture")) GTEST_SKIP() << "no Assets/Texture in the build";
    const std::string base = ::testing::TempDir() + "/gathering_" + std::to_string(getpid());
    const std::vector<std::string> gathered = RunInChild(base + "_on", true);
    const std::vector<std::string> single = RunInChild(base + "_off", false);
    ASSERT_FALSE(gathered.empty());
    EXPECT_EQ(gathered[0], "done") << "the player did not get through every screen";
    EXPECT_TRUE(Saw(gathered, SceneState::Title * 10));
    EXPECT_TRUE(Saw(gathered, SceneState::StageSelect * 10 + 2)) << "stage select with stage 2's panel open";
    EXPECT_TRUE(Saw(gathered, SceneState::StageClear * 10));
    EXPECT_TRUE(Saw(gathered, SceneState::Stage * 10)) << "the stage of every object";
    EXPECT_TRUE(Saw(gathered, SceneState::Menu * 10)) << "the menu over the stage";
    ASSERT_EQ(gathered.size(), single.size());
    size_t differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < gathered.size(); ++i) {
        if (gathered[i] != single[i]) {
            if (differing++ == 0) first = i;
        }
    }
    EXPECT_EQ(differing, 0u) << "lines differ from line " << first;
}

}  // namespace
