// The maps the game ships, played through the real astronaut by a simple
// player: jump as soon as it stands, jump again at the top of the arc, and
// leap off every wall it clings to.
#include <gtest/gtest.h>

#include <string>

#include "game/world/MapReader.h"
#include "tests/world/StageFixture.h"

namespace {

using stagetest::StageTest;

// ZQ_FIXTURES is joined as a string literal, and the shipped maps are found two folders above it,
// so the tests read the very files under assets and not a copy.
std::string ShippedMap(const char* name) { return std::string(ZQ_FIXTURES) + "/../../assets/Data/Map/" + name; }

class ShippedMapTest : public StageTest {
protected:
    // Frames until the stage-clear request, or -1.
    int Play(const std::string& path, int limit) {
        // The stage lives in the one Game and outlasts a test, so squares of an earlier map could
        // otherwise stand in for lines the file lacks.
        stage->m_map.fill('\0');
        stage->LoadMap(path);
        stage->Enter();
        bool pressedLast = false;
        for (int frame = 0; frame < limit; ++frame) {
            bool press = false;
            // A press is always followed by at least one frame with the key up, so each one
            // reaches the stage as a new key-down.
            if (!pressedLast) {
                press = player->IsClinging() || (player->IsJumping() && !player->HasDoubleJumped() &&
                                                 player->GetVelocity().y <= 0.0f) ||
                        (!player->IsJumping() && player->GetVelocity().y == 0.0f);
            }
            Space(press);
            pressedLast = press;
            stage->Update();
            // A rise in oxygen of more than 1 within one frame is taken for a restart. Starting
            // lastOxygen at 200 keeps a full tank in the first frame from counting.
            restarts += player->GetOxygen() > lastOxygen + 1.0f ? 1 : 0;
            lastOxygen = player->GetOxygen();
            if (game->m_state == 9) return frame;
        }
        return -1;
    }
    int restarts = 0;
    float lastOxygen = 200.0f;
};

TEST_F(ShippedMapTest, StageOneCanBeClimbedToThePortal) {
    const int frames = Play(ShippedMap("new_Stage1.txt"), 20000);
    ASSERT_GT(frames, 0) << "the astronaut never reached the portal";
    EXPECT_EQ(restarts, 0);
    // That is 9300 frames. Play gets the larger limit of 20000 so that a slow climb fails here,
    // and not as a portal never reached.
    EXPECT_LT(frames, 150 * 62) << "a clear must be possible well inside the rank clock";
    EXPECT_GT(player->GetOxygen(), 150.0f);
}

TEST_F(ShippedMapTest, ShippedMapsAreOneHundredFiftyLinesOfTwentyWithTheStartOpen) {
    for (const char* name : {"new_Stage1.txt", "new Stage_Easy.txt"}) {
        std::array<char, 3000> grid;
        // The reader writes into this grid, so a place still holding '\0' afterwards is one the
        // file did not fill.
        grid.fill('\0');
        ReadMapFile(ShippedMap(name), grid);
        for (int i = 0; i < 3000; ++i) ASSERT_NE(grid[i], '\0') << name << " place " << i;
        for (int row : {147, 148}) {
            for (int column : {9, 10}) {
                const char c = grid[row * 20 + column];
                EXPECT_TRUE(c == '_' || c == '!' || c == '#') << name << " start square " << row << "," << column;
            }
        }
        for (int row = 0; row < 150; ++row) {
            EXPECT_EQ(grid[row * 20], 'W') << name << " left wall, row " << row;
            EXPECT_EQ(grid[row * 20 + 19], 'W') << name << " right wall, row " << row;
        }
    }
}

}  // namespace
