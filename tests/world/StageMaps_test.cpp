// The shape of the map files the game ships: the first stage and the title's
// backdrop. Every stage's climb is proven by its press list in StageDesigns_test.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/world/MapReader.h"

namespace {

// ZQ_FIXTURES is joined as a string literal, and the shipped maps are found two folders above it,
// so the tests read the very files under assets and not a copy.
std::string ShippedMap(const char* name) { return std::string(ZQ_FIXTURES) + "/../../assets/Data/Map/" + name; }

TEST(ShippedMapTest, ShippedMapsAreOneHundredFiftyLinesOfTwentyWithTheStartOpen) {
    for (const char* name : {"new_Stage1.txt", "new Stage_Easy.txt"}) {
        std::array<char, 3000> grid;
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
