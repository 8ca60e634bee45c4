// Stages two to seven: the layout rules every map file keeps, and a climb of each
// shipped map through the real stage by a player that only ever presses Space, at
// the frames listed here (worked out on the designer's bench, tools/mapcheck).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/CRT.h"
#include "tests/world/StageFixture.h"

namespace {

using stagetest::StageTest;

std::string ShippedMap(int stage) {
    return std::string(ZQ_FIXTURES) + "/../../assets/Data/Map/new_Stage" + std::to_string(stage) + ".txt";
}

struct Design {
    int stage;
    const char* feature;        // the hazard the stage-select screen shows for it
    std::vector<int> presses;   // frames at which Space goes down (up again the next frame)
};

void PrintTo(const Design& design, std::ostream* out) { *out << "stage " << design.stage; }

// clang-format off
const Design designs[] = {
    {2, "@", {
      90, 176, 267, 337, 428, 486, 488, 490, 510, 601, 671, 762, 820, 822, 963, 1021, 1023, 1164,
      1234, 1325, 1383, 1385, 1526, 1584, 1586, 1727, 1797, 1888, 1974, 2065, 2151, 2242, 2300, 2302,
      2443, 2501, 2503, 2644, 2714, 2805, 2875, 2932, 2989, 3047, 3049, 3190, 3276, 3367, 3437, 3528,
      3586, 3588, 3729, 3787, 3789, 3930, 3970, 3972, 4058, 4060, 4261, 4331}},
    {3, "<>", {
      90, 176, 267, 353, 444, 502, 504, 506, 508, 510, 512, 514, 605, 675, 766, 836, 927, 997, 1088,
      1146, 1148, 1289, 1359, 1450, 1508, 1510, 1651, 1709, 1711, 1713, 1854, 1924, 2015, 2085, 2176,
      2234, 2236, 2377, 2447, 2538, 2596, 2598, 2739, 2797, 2799, 2940, 3010, 3101, 3159, 3161, 3302,
      3342, 3351, 3421, 3423, 3564}},
    {4, "t", {
      90, 110, 201, 259, 261, 402, 422, 513, 583, 674, 744, 835, 905, 914, 1005, 1063, 1154, 1224,
      1315, 1385, 1405, 1462, 1548, 1639, 1709}},
    {5, "S", {
      90, 176, 267, 353, 444, 514, 605, 663, 665, 806, 876, 967, 1025, 1027, 1168, 1238, 1329, 1387,
      1422, 1492, 1549, 1607, 1642, 1699, 1785, 1876, 1896, 1987, 2057, 2148, 2206, 2208, 2349, 2407,
      2442, 2512, 2603, 2643, 2700, 2740}},
    {6, "B", {
      90, 176, 267, 353, 444, 530, 550, 608, 610, 612, 753, 811, 813, 954, 1024, 1115, 1173, 1175,
      1316, 1386, 1477, 1535, 1537, 1678, 1748, 1839, 1897, 1899, 2040, 2098, 2100, 2241, 2299, 2301,
      2442, 2512, 2603, 2661, 2663, 2804, 2862, 2897, 2967, 2969}},
    {7, "X", {
      34, 92, 149, 184, 254, 345, 385, 476, 516, 551, 637, 728, 768, 825, 827, 1028, 1098, 1155,
      1213, 1215, 1356, 1442, 1533, 1591, 1682, 1768, 1859, 1945, 1947, 2005, 2014, 2084, 2104, 2190}},
};
// clang-format on

bool PassThrough(char c) {
    const std::string open = "_?<>B@SX/*-+!\"#$%&()=~|`JtT";
    return open.find(c) != std::string::npos;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StageDesigns, EveryStageFileKeepsTheLayoutRules) {
    for (const Design& design : designs) {
        const std::string name = "stage " + std::to_string(design.stage);
        const std::string bytes = ReadBytes(ShippedMap(design.stage));
        ASSERT_FALSE(bytes.empty()) << name << " is missing";
        std::vector<std::string> rows;
        std::stringstream lines(bytes);
        for (std::string line; std::getline(lines, line, '\n');) rows.push_back(line);
        ASSERT_EQ(rows.size(), 150u) << name;
        for (int r = 0; r < 150; ++r) {
            ASSERT_EQ(rows[r].size(), 20u) << name << " row " << r;
            for (char c : rows[r]) ASSERT_TRUE(c > ' ' && c <= '~') << name << " row " << r << " holds byte " << int(c);
            EXPECT_EQ(rows[r][0], 'W') << name << " left wall, row " << r;
            EXPECT_EQ(rows[r][19], 'W') << name << " right wall, row " << r;
        }
        auto at = [&](int r, int c) { return r < 0 || r > 149 || c < 0 || c > 19 ? 'W' : rows[r][c]; };
        for (int c = 0; c < 20; ++c) EXPECT_FALSE(PassThrough(at(149, c))) << name << " floor, column " << c;
        for (int r : {147, 148}) {
            for (int c : {9, 10}) EXPECT_TRUE(PassThrough(at(r, c))) << name << " start square " << r << "," << c;
        }

        // Open squares joined to the start; a black hole may drop the astronaut on
        // any open square near it, so none of those may be a sealed pocket.
        std::vector<bool> joined(3000, false);
        std::vector<int> todo = {147 * 20 + 9};
        joined[todo[0]] = true;
        while (!todo.empty()) {
            const int place = todo.back();
            todo.pop_back();
            const int r = place / 20, c = place % 20;
            const int next[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
            for (const auto& n : next) {
                if (!PassThrough(at(n[0], n[1])) || joined[n[0] * 20 + n[1]]) continue;
                joined[n[0] * 20 + n[1]] = true;
                todo.push_back(n[0] * 20 + n[1]);
            }
        }

        int portals = 0, featured = 0;
        for (int r = 0; r < 150; ++r) {
            for (int c = 0; c < 20; ++c) {
                const char ch = rows[r][c];
                const std::string place = name + " '" + ch + "' at " + std::to_string(r) + "," + std::to_string(c);
                if (std::string(design.feature).find(ch) != std::string::npos) ++featured;
                if (ch == 'P') {
                    ++portals;
                    EXPECT_LE(r, 8) << place << ": the portal belongs at the top";
                    EXPECT_TRUE(joined[(r - 1) * 20 + c] || joined[r * 20 + c - 1] || joined[r * 20 + c + 1])
                        << place << ": nothing open reaches the portal";
                }
                if (ch == 'M' || ch == 'E') {
                    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(PassThrough(at(r, c + k))) << place << " needs room to move";
                }
                if (ch == 'U') {
                    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(PassThrough(at(r - k, c))) << place << " needs room to rise";
                }
                if (ch == 'J') {
                    EXPECT_FALSE(PassThrough(at(r + 1, c))) << place << " must rest on a block";
                }
                if (ch == '<' || ch == '>') {
                    const std::string row = rows[r];
                    EXPECT_NE(row.rfind('?', c), std::string::npos) << place << " has no marker on its left";
                    EXPECT_NE(row.find('?', c), std::string::npos) << place << " has no marker on its right";
                }
                if (ch == 'X') {
                    for (int dr = -30; dr <= 30; ++dr) {
                        for (int k = 0; k < 20; ++k) {
                            if (r + dr < 1 || r + dr > 149 || !PassThrough(at(r + dr, k))) continue;
                            EXPECT_TRUE(joined[(r + dr) * 20 + k])
                                << place << " could drop the astronaut in a sealed pocket at " << r + dr << "," << k;
                        }
                    }
                }
            }
        }
        EXPECT_EQ(portals, 1) << name;
        EXPECT_GE(featured, 3) << name << " should feature '" << design.feature << "'";
    }
}

TEST(StageDesigns, EachStageIsItsOwnMap) {
    std::vector<std::string> seen = {ReadBytes(ShippedMap(1))};
    for (const Design& design : designs) {
        const std::string bytes = ReadBytes(ShippedMap(design.stage));
        for (const std::string& other : seen) EXPECT_NE(bytes, other) << "stage " << design.stage;
        seen.push_back(bytes);
    }
}

class StageDesignPlay : public StageTest, public ::testing::WithParamInterface<Design> {
protected:
    struct Result {
        int frames = -1;   // until the stage-clear request, -1 if it never came
        int restarts = 0;
        float oxygen = 0.0f;
    };

    Result Play(const Design& design, int limit) {
        Result result;
        stage->m_map.fill('\0');
        stage->LoadMap(ShippedMap(design.stage));
        srand(1);  // black-hole drops and sparkles draw from it; the list was found from this seed
        stage->Enter();
        float lastOxygen = player->GetOxygen();
        size_t next = 0;
        for (int frame = 0; frame < limit; ++frame) {
            const bool press = next < design.presses.size() && design.presses[next] == frame;
            if (press) ++next;
            Space(press);
            stage->Update();
            result.restarts += player->GetOxygen() > lastOxygen + 1.0f ? 1 : 0;
            lastOxygen = player->GetOxygen();
            if (game->m_state == 9) {
                result.frames = frame;
                break;
            }
        }
        result.oxygen = player->GetOxygen();
        return result;
    }
};

TEST_P(StageDesignPlay, ClimbsToThePortalOnSpaceAlone) {
    const Design& design = GetParam();
    ASSERT_FALSE(design.presses.empty());
    for (size_t i = 1; i < design.presses.size(); ++i) {
        ASSERT_GT(design.presses[i], design.presses[i - 1] + 1) << "Space must be let go between two presses";
    }
    const Result result = Play(design, 150 * 62);
    ASSERT_GT(result.frames, 0) << "stage " << design.stage << ": the astronaut never reached the portal";
    EXPECT_EQ(result.restarts, 0) << "stage " << design.stage;
    EXPECT_GT(result.oxygen, 0.0f) << "stage " << design.stage;
    EXPECT_LT(result.frames, 150 * 62) << "stage " << design.stage << ": a clear must fit the rank clock";
}

INSTANTIATE_TEST_SUITE_P(ShippedStages, StageDesignPlay, ::testing::ValuesIn(designs),
                         [](const ::testing::TestParamInfo<Design>& info) {
                             return "Stage" + std::to_string(info.param.stage);
                         });

}  // namespace
