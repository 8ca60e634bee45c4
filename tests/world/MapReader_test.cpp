#include "game/world/MapReader.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Grid = std::array<char, 3000>;

std::string Fixture(const char* name) { return std::string(ZQ_FIXTURES) + "/maps/" + name; }

// What lf.txt holds: row r, column c is "A".."T" on even rows, "a".."t" on odd rows.
char Expected(int row, int column) {
    const char letter = static_cast<char>('A' + column);
    return row % 2 == 0 ? letter : static_cast<char>(letter - 'A' + 'a');
}

Grid Filled(char value) {
    Grid grid;
    grid.fill(value);
    return grid;
}

TEST(MapReader, ReadsEveryLineEndingIntoTheSameGrid) {
    const char* files[] = {"lf.txt", "crlf.txt", "no_final_lf.txt"};
    for (const char* file : files) {
        Grid grid = Filled('?');
        ReadMapFile(Fixture(file), grid);
        for (int row = 0; row < 150; ++row) {
            for (int column = 0; column < 20; ++column) {
                ASSERT_EQ(grid[row * 20 + column], Expected(row, column))
                    << file << " row " << row << " column " << column;
            }
        }
    }
}

TEST(MapReader, LeavesWhatShortLinesAndShortFilesDoNotReach) {
    // short_and_long.txt: a full line, "WWW", a 22-character line, "FF", end.
    Grid grid = Filled('k');
    ReadMapFile(Fixture("short_and_long.txt"), grid);
    EXPECT_EQ(std::string(&grid[0], 20), std::string(20, '_'));
    EXPECT_EQ(std::string(&grid[20], 20), "WWW" + std::string(17, 'k')) << "a short line keeps the rest of its row";
    EXPECT_EQ(std::string(&grid[40], 20), "0123456789abcdefghij");
    // The 22nd and 21st bytes ran into row 3, and the next line wrote over the first two of them.
    EXPECT_EQ(std::string(&grid[60], 4), "FFkk");
    for (int i = 80; i < 3000; ++i) ASSERT_EQ(grid[i], 'k') << "place " << i << " lies beyond the file";
}

TEST(MapReader, SpillsALongLineIntoTheNextRowUntilTheNextLineStarts) {
    const std::string bytes = "0123456789abcdefghijXY\n";
    Grid grid = Filled('.');
    ReadMapBytes(bytes.data(), bytes.size(), grid);
    EXPECT_EQ(grid[20], 'X');
    EXPECT_EQ(grid[21], 'Y');
    EXPECT_EQ(grid[22], '.');
}

TEST(MapReader, IgnoresLinesAfterTheLastRow) {
    Grid grid = Filled('?');
    ReadMapFile(Fixture("too_many_lines.txt"), grid);
    for (int column = 0; column < 20; ++column) {
        EXPECT_EQ(grid[149 * 20 + column], Expected(149, column)) << "column " << column;
    }
    // A last row that runs on forever never writes past the grid (ASan watches this).
    const std::string tail = std::string(149, '\n') + std::string(5000, 'Z');
    ReadMapBytes(tail.data(), tail.size(), grid);
    EXPECT_EQ(grid[2999], 'Z');
}

TEST(MapReader, KeepsTheGridWhenTheFileIsMissing) {
    Grid grid = Filled('q');
    ReadMapFile(Fixture("no_such_map.txt"), grid);
    EXPECT_EQ(grid, Filled('q'));
}

TEST(MapReader, StoresABlankAsItIsAndDropsOnlyTheCarriageReturnBeforeALineFeed) {
    Grid grid = Filled('.');
    ReadMapFile(Fixture("blank.txt"), grid);
    EXPECT_EQ(grid[1], ' ');
    EXPECT_EQ(grid[20], '.');

    // A carriage return not followed by a line feed is an ordinary byte.
    const std::string bytes = "a\rb\r\nc";
    Grid other = Filled('.');
    ReadMapBytes(bytes.data(), bytes.size(), other);
    EXPECT_EQ(std::string(&other[0], 4), "a\rb.");
    EXPECT_EQ(other[20], 'c');
}

TEST(MapReader, ReadsTheSameFromAFileAndFromMemory) {
    const std::string bytes = "ab\r\ncd\r\r\nef\r";
    const std::string path = ::testing::TempDir() + "/reader_same.txt";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    Grid fromFile = Filled('.');
    Grid fromMemory = Filled('.');
    ReadMapFile(path, fromFile);
    ReadMapBytes(bytes.data(), bytes.size(), fromMemory);
    EXPECT_EQ(fromFile, fromMemory);
    std::remove(path.c_str());
}

}  // namespace
