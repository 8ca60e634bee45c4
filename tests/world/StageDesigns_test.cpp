// The seven stages: the layout rules every map file keeps, and a climb of each
// shipped map through the real stage by a player that only ever presses Space, at
// the frames listed here (worked out on the designer's bench, tools/mapcheck:
// --robust finds a route, --windows --tune moves each press to the middle of the
// timings that keep it, --practise replays it as a person would play it). Each
// press must leave a person room to be a few frames early or late.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/CRT.h"
#include "tests/world/StageFixture.h"
#include "tools/mapcheck/CueRoute.h"
#include "tools/mapcheck/SolidRows.h"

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
    {1, "E", {
      94, 269, 444, 482, 520, 558, 596, 634, 672, 849, 1023, 1070, 1117, 1164, 1211, 1258, 1305, 1352,
      1399, 1574, 1620, 1748, 1804, 1860, 1916, 1972, 2028, 2084, 2140, 2196}},
    {2, "@", {
      100, 150, 200, 250, 300, 350, 400, 574, 600, 748, 922, 959, 996, 1033, 1070, 1107, 1144, 1181,
      1218, 1253, 1392, 1475, 1558, 1641, 1724, 1807, 1890, 1921, 2064, 2097, 2238}},
    {3, "<>", {
      94, 125, 268, 314, 360, 406, 452, 498, 544, 590, 643, 677, 817, 854, 891, 928, 965, 1002,
      1039, 1076, 1113, 1155, 1287, 1307, 1461, 1492, 1635, 1664, 1809, 1842, 1983, 2044}},
    {4, "t", {
      110, 301, 349, 497, 592, 689, 769, 885, 1076, 1156, 1272, 1464}},
    {5, "S", {
      30, 111, 191, 291, 479, 559, 670, 750, 861, 941, 1041, 1225, 1263, 1416, 1449, 1607, 1646, 1823, 1898, 2015, 2131}},
    {6, "B", {
      32, 94, 110, 140, 156, 186, 202, 232, 248, 278, 294, 324, 340, 370, 386, 416, 432, 462,
      510, 572, 620, 682, 855, 935, 1029, 1054, 1093, 1118, 1157, 1182, 1221, 1246, 1285, 1338, 1404, 1457,
      1580, 1755, 1857, 1864}},
    {7, "X", {
      38, 85, 132, 187, 242, 297, 476, 522, 568, 614, 660, 706, 752, 798, 844, 890, 936, 1104,
      1150, 1196, 1242, 1288, 1334, 1380, 1426, 1472, 1552, 1646, 1683, 1720}},
};
// clang-format on

const std::string kOpen = "_?<>B@SX/*-+!\"#$%&()=~|`JtT";

bool PassThrough(char c) { return kOpen.find(c) != std::string::npos; }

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

        // A climb of its own all the way up, not one block of rows stacked again and again.
        const solidrows::Summary repeats = solidrows::Measure(rows, kOpen);
        EXPECT_TRUE(repeats.Keeps()) << name << ": " << repeats.repeated << " of " << repeats.rows
                                     << " rows with solid cells equal the row " << repeats.shift << " below, "
                                     << repeats.distinct << " distinct ones in the stage";
    }
}

TEST(StageDesigns, EachStageIsItsOwnMap) {
    std::vector<std::string> seen;
    for (const Design& design : designs) {
        const std::string bytes = ReadBytes(ShippedMap(design.stage));
        for (const std::string& other : seen) EXPECT_NE(bytes, other) << "stage " << design.stage;
        seen.push_back(bytes);
    }
}

// The route checks lose a timing that meets a black hole, since where it drops the
// astronaut is chance; they must see the pull from outside the stage's update.
TEST_F(StageTest, ARouteCheckSeesABlackHolesPullUntilTheDrop) {
    Enter(stagetest::Floor().Cell(148, 14, 'X'));
    int pulled = 0, seen = 0;
    for (int frame = 0; frame < 400 && seen < 2; ++frame) {
        const bool before = cueroute::Captured(*player);
        stage->Update();
        pulled += cueroute::Captured(*player) ? 1 : 0;
        seen += cueroute::Captured(*player) != before ? 1 : 0;   // caught, then dropped
    }
    EXPECT_EQ(seen, 2) << "the astronaut runs into the hole on the floor and is dropped";
    EXPECT_GT(pulled, 10) << "the pull lasts while the hole draws the astronaut in";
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
        game->m_state = 4;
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

    // From the stage as it stands: press number `index` at `target`, the later presses
    // on their cues, until the first landing or cling after it. Runs in a forked copy of the
    // test, so the real stage moves on untouched.
    cueroute::Arrival PlayStretch(cueroute::Pacer pacer, int frame, size_t index, int target, float lastOxygen) {
        cueroute::Arrival arrival;
        pacer.SetTarget(target);
        bool pressed = false;
        // A skull's touch bills 25 over the next 300 frames: count it all when it starts.
        std::vector<const Skull*> skulls;
        for (int i = 0; i < StageScene::kCellCount; ++i) {
            if (stage->m_map[i] == 'S') skulls.push_back(&stage->m_cells[i].m_skull);
        }
        std::vector<bool> contact;
        for (const Skull* skull : skulls) contact.push_back(skull->m_contact);
        for (; frame < 150 * 62 && (pressed || frame < target + 600); ++frame) {
            const bool press = pacer.PressNow(frame);
            pressed |= press && pacer.PressesDone() == index + 1;
            Space(press);
            stage->Update();
            // A restart, or a black hole: where one drops the astronaut is chance.
            if (player->GetOxygen() > lastOxygen + 1.0f || cueroute::Captured(*player)) return cueroute::Arrival();
            arrival.lost += std::max(0.0f, lastOxygen - player->GetOxygen());
            lastOxygen = player->GetOxygen();
            for (size_t k = 0; k < skulls.size(); ++k) {
                arrival.lost += skulls[k]->m_contact && !contact[k] ? 25.0f : 0.0f;
                contact[k] = skulls[k]->m_contact;
            }
            if (game->m_state == 9) {
                arrival.kind = 2;
                return arrival;
            }
            cueroute::Event event;
            if (pacer.Observe(frame, *player, event) && pressed) {
                arrival.Reach(event, *player);
                return arrival;
            }
        }
        return cueroute::Arrival();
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

// The proven route is the one to the trophy: played exactly it earns 'S', with the
// stopwatch counting a second as 60 frames and as 62, the rates displays measure at.
TEST_P(StageDesignPlay, ThePressListEarnsRankSAtSixtyAndSixtyTwoFramesASecond) {
    const Design& design = GetParam();
    for (int fps : {60, 62}) {
        const std::string name = "stage " + std::to_string(design.stage) + " at " + std::to_string(fps) + " frames a second";
        Application::GetInstance().m_fps = fps;
        const Result result = Play(design, 150 * 62);
        ASSERT_GT(result.frames, 0) << name << ": the astronaut never reached the portal";
        EXPECT_EQ(result.restarts, 0) << name;
        const Stopwatch& watch = stage->m_stopwatch;
        game->m_stageClearScene.SetGame(game);
        const char rank = game->m_stageClearScene.ComputeRank();
        EXPECT_EQ(rank, 'S') << name << ": '" << rank << "', cleared at " << watch.GetMinutes() << ":"
                             << watch.GetSeconds() << " with oxygen " << result.oxygen;
    }
}

// A person times each press from what they see, the landing or cling before it or the
// press before it, and is a few frames early or late. Every press of every route must
// leave six beats from its cue that all first land or cling where the route does, no
// worse off (the rule the designer's bench measures windows by), and no two presses
// may come closer than six frames (a quick double tap, no faster).
TEST_P(StageDesignPlay, EveryPressLeavesSixFramesOfRoom) {
    const Design& design = GetParam();
    const std::string name = "stage " + std::to_string(design.stage);
    for (size_t i = 1; i < design.presses.size(); ++i) {
        EXPECT_GE(design.presses[i] - design.presses[i - 1], 6) << name << ", press " << i + 1;
    }

    // The route once through, as a player sees it: its landings and clings.
    stage->m_map.fill('\0');
    stage->LoadMap(ShippedMap(design.stage));
    srand(1);
    stage->Enter();
    cueroute::Watch watch;
    std::vector<cueroute::Event> events;
    size_t next = 0;
    for (int frame = 0; frame < 150 * 62 && game->m_state != 9; ++frame) {
        const bool press = next < design.presses.size() && design.presses[next] == frame;
        if (press) ++next;
        Space(press);
        stage->Update();
        cueroute::Event event;
        if (watch.Observe(frame, *player, event)) events.push_back(event);
    }
    ASSERT_EQ(game->m_state, 9) << name << ": the list no longer clears";
    const std::vector<cueroute::Step> steps = cueroute::StepsFrom(design.presses, events);

    // Again on the cues; at each press, six timings are tried in forked copies.
    game->m_state = 4;
    stage->m_map.fill('\0');
    stage->LoadMap(ShippedMap(design.stage));
    srand(1);
    stage->Enter();
    cueroute::Pacer pacer(steps);
    float lastOxygen = player->GetOxygen();
    size_t tried = static_cast<size_t>(-1);
    for (int frame = 0; frame < 150 * 62 && game->m_state != 9;) {
        const size_t i = pacer.PressesDone();
        if (i < steps.size() && pacer.Target() >= 0 && tried != i) {
            tried = i;
            const int beat = steps[i].beat;
            const int cue = pacer.Target() - beat;
            const int lo = std::max(steps[i].cue == cueroute::Cue::Press ? 2 : 1, beat - 2);
            std::vector<pid_t> children;
            std::vector<int> pipes;
            for (int b = lo; b < lo + 6; ++b) {
                int fds[2];
                ASSERT_EQ(pipe(fds), 0);
                const pid_t pid = fork();
                if (pid == 0) {
                    close(fds[0]);
                    const cueroute::Arrival arrival = PlayStretch(pacer, frame, i, cue + b, lastOxygen);
                    _exit(write(fds[1], &arrival, sizeof arrival) == sizeof arrival ? 0 : 1);
                }
                close(fds[1]);
                children.push_back(pid);
                pipes.push_back(fds[0]);
            }
            std::vector<cueroute::Arrival> arrivals(children.size());
            for (size_t k = 0; k < children.size(); ++k) {
                if (read(pipes[k], &arrivals[k], sizeof arrivals[k]) != sizeof arrivals[k]) arrivals[k] = cueroute::Arrival();
                close(pipes[k]);
                waitpid(children[k], nullptr, 0);
            }
            const cueroute::Arrival& own = arrivals[beat - lo];
            EXPECT_NE(own.kind, 0) << name << ", press " << i + 1 << ": the route's own timing loses it";
            for (size_t k = 0; k < arrivals.size(); ++k) {
                EXPECT_TRUE(cueroute::SameArrival(arrivals[k], own))
                    << name << ", press " << i + 1 << " (frame " << design.presses[i] << ", " << cueroute::CueName(steps[i].cue)
                    << " + " << beat << "): a press " << lo + static_cast<int>(k) << " frames after its cue arrives elsewhere";
            }
        }
        const bool press = pacer.PressNow(frame);
        Space(press);
        stage->Update();
        lastOxygen = player->GetOxygen();
        cueroute::Event event;
        pacer.Observe(frame, *player, event);
        ++frame;
    }
    EXPECT_EQ(game->m_state, 9) << name << ": the route on its cues no longer clears";
}

INSTANTIATE_TEST_SUITE_P(ShippedStages, StageDesignPlay, ::testing::ValuesIn(designs),
                         [](const ::testing::TestParamInfo<Design>& info) {
                             return "Stage" + std::to_string(info.param.stage);
                         });

}  // namespace
