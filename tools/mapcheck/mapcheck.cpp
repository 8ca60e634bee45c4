// mapcheck: a stage designer's bench. Checks a map file's layout and plays it
// through the real stage with Space alone.
//
//   mapcheck MAP                     layout check, then the simple climber
//   mapcheck MAP --play 12,80,...    replay the given Space presses (frame numbers)
//   mapcheck MAP --search            look for a list of presses that reaches the portal
//
// The search is greedy with a two-press look-ahead. Each look-ahead runs in a
// forked copy of the process, so the stage never has to be copied or replayed.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/Application.h"
#include "game/Game.h"
#include "game/world/StageScene.h"
#include "platform/CRT.h"
#include "platform/TestSeam.h"
#include "platform/Win32.h"

namespace {

Game* g_game = nullptr;
StageScene* g_stage = nullptr;
Player* g_player = nullptr;

bool PassThrough(char c) {
    static const char open[] = "_?<>B@SX/*-+!\"#$%&()=~|`JtT";
    return c != '\0' && std::strchr(open, c) != nullptr;
}

// The layout rules every stage file keeps; prints each fault, returns their count.
int CheckLayout(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::printf("cannot open %s\n", path.c_str());
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    int faults = 0;
    auto fault = [&](const std::string& what) {
        if (++faults <= 20) std::printf("layout: %s\n", what.c_str());
    };
    std::vector<std::string> rows;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            rows.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) rows.push_back(line);
    if (rows.size() != 150) fault("line count " + std::to_string(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string& row = rows[r];
        if (row.size() != 20) fault("row " + std::to_string(r) + " has " + std::to_string(row.size()) + " chars");
        for (char c : row) {
            if (c <= ' ' || c > '~') fault("row " + std::to_string(r) + " has a blank or non-ASCII byte");
        }
        if (row.size() == 20 && (row[0] != 'W' || row[19] != 'W')) fault("row " + std::to_string(r) + " outer walls");
    }
    if (rows.size() != 150) return faults;
    auto at = [&](int r, int c) { return (r >= 0 && r < 150 && c >= 0 && c < 20) ? rows[r][c] : 'W'; };
    for (int c = 0; c < 20; ++c) {
        if (PassThrough(at(149, c))) fault("row 149 open at column " + std::to_string(c));
    }
    for (int r : {147, 148}) {
        for (int c : {9, 10}) {
            if (!PassThrough(at(r, c))) fault("start square blocked");
        }
    }
    int portals = 0;
    for (int r = 0; r < 150; ++r) {
        for (int c = 0; c < 20; ++c) {
            const char ch = at(r, c);
            const std::string place = " at " + std::to_string(r) + "," + std::to_string(c);
            if (ch == 'P') {
                ++portals;
                if (r > 12) fault("portal low" + place);
            }
            if (ch == 'M' || ch == 'E') {
                for (int k = 1; k <= 4; ++k) {
                    if (!PassThrough(at(r, c + k))) fault("mover without room" + place);
                }
            }
            if (ch == 'U') {
                for (int k = 1; k <= 4; ++k) {
                    if (!PassThrough(at(r - k, c))) fault("lift without room" + place);
                }
            }
            if (ch == 'J' && PassThrough(at(r + 1, c))) fault("crystal not on a block" + place);
            if (ch == '<' || ch == '>') {
                bool left = false, right = false;
                for (int k = 0; k < 20; ++k) {
                    if (at(r, k) == '?') (k < c ? left : right) = true;
                }
                if (!left || !right) fault("walker without markers" + place);
            }
        }
    }
    if (portals != 1) fault("portal count " + std::to_string(portals));
    return faults;
}

void Begin(const std::string& path) {
    g_game = &Game::GetInstance();
    g_stage = &g_game->m_stageScene;
    g_stage->SetGame(g_game);
    g_player = &g_stage->m_player;
    Application::GetInstance().m_fps = 60;
    testseam::ResetInput();
    g_stage->m_hit = false;
    g_stage->m_hitKind = 0;
    g_game->m_state = 4;
    g_player->m_clingTimer = 0;
    g_player->m_warpCounter = 0;
    g_player->m_smokeCountdown = 10;
    g_stage->m_map.fill('\0');
    g_stage->LoadMap(path);
    srand(1);
    g_stage->Enter();
}

struct Tracker {
    int frame = 0;
    int restarts = 0;
    float lastOxygen = 200.0f;
    float lost = 0.0f;
    bool cleared = false;
    int clearFrame = -1;
};

// One frame with Space held or not.
void Step(Tracker& t, bool space) {
    testseam::SetKeyDown(VK_SPACE, space);
    g_stage->Update();
    const float oxygen = g_player->GetOxygen();
    if (oxygen > t.lastOxygen + 1.0f && oxygen > 199.0f && t.lastOxygen < 100.0f) ++t.restarts;
    if (oxygen < t.lastOxygen - 0.01f) t.lost += t.lastOxygen - oxygen;
    t.lastOxygen = oxygen;
    if (!t.cleared && g_game->m_state == 9) {
        t.cleared = true;
        t.clearFrame = t.frame;
    }
    ++t.frame;
}

bool Stable() {
    return g_player->IsClinging() || (!g_player->IsJumping() && g_player->GetVelocity().y == 0.0f);
}

// Clinging with a block just above the head: a wall-jump from here only bumps it.
bool Roofed() {
    const Vector2 p = g_player->GetPosition();
    const int row = static_cast<int>((9428.0f + 32.0f - p.y) / 64.0f);
    const int column = static_cast<int>((p.x + 640.0f) / 64.0f);
    for (int r = row - 2; r < row; ++r) {
        for (int c = column - 1; c <= column + 1; ++c) {
            if (r < 0 || c < 1 || c > 18) continue;
            if (!PassThrough(g_stage->m_map[r * 20 + c])) return true;
        }
    }
    return false;
}

void Report(const Tracker& t) {
    std::printf("%s after %d frames (%.1f s at 60), oxygen %.1f, lost %.1f, restarts %d, stopwatch %d:%02d\n",
                t.cleared ? "CLEARED" : "not cleared", t.cleared ? t.clearFrame : t.frame, t.frame / 60.0,
                g_player->GetOxygen(), t.lost, t.restarts, g_stage->m_stopwatch.GetMinutes(),
                g_stage->m_stopwatch.GetSeconds());
}

int PlayList(const std::string& path, const std::vector<int>& presses, int limit, bool trace) {
    Begin(path);
    Tracker t;
    size_t next = 0;
    while (t.frame < limit && !t.cleared) {
        bool space = false;
        while (next < presses.size() && presses[next] < t.frame) ++next;
        if (next < presses.size() && presses[next] == t.frame) space = true;
        Step(t, space);
        if (trace && t.frame % 30 == 0) {
            std::printf("  frame %5d  x %7.1f y %7.1f row %5.1f  oxygen %6.1f\n", t.frame, g_player->GetPosition().x,
                        g_player->GetPosition().y, (9428.0f - g_player->GetPosition().y) / 64.0f,
                        g_player->GetOxygen());
        }
    }
    Report(t);
    return t.cleared && t.restarts == 0 ? 0 : 1;
}

// The climber of stage one: jump on landing, again at the top, off every wall.
int PlaySimple(const std::string& path, int limit) {
    Begin(path);
    Tracker t;
    bool last = false;
    float best = -1e9f;
    while (t.frame < limit && !t.cleared) {
        bool press = false;
        if (!last) {
            press = g_player->IsClinging() ||
                    (g_player->IsJumping() && !g_player->HasDoubleJumped() && g_player->GetVelocity().y <= 0.0f) ||
                    (!g_player->IsJumping() && g_player->GetVelocity().y == 0.0f);
        }
        Step(t, press);
        last = press;
        best = std::max(best, g_player->GetPosition().y);
    }
    Report(t);
    std::printf("highest row reached %.1f\n", (9428.0f - best) / 64.0f);
    return t.cleared ? 0 : 1;
}

// ---- search ----------------------------------------------------------------

struct Outcome {
    double score = -1e18;
    int frames = 0;   // frames until the best stable height was first reached
    bool cleared = false;
};

constexpr int kSettle = 240;
double g_oxygenWeight = 40.0;  // pixels of height one oxygen point is worth (--weight)
double g_pace = 0.5;           // pixels of height one frame is worth (--pace)

// Runs in a child: presses at the given offsets from now, then no input.
Outcome Rollout(const std::vector<int>& offsets, Tracker t) {
    Outcome out;
    const int start = t.frame;
    const int end = start + (offsets.empty() ? 0 : offsets.back()) + kSettle;
    size_t next = 0;
    const float lostBefore = t.lost;
    double best = -1e18;
    int bestFrame = 0;
    while (t.frame < end) {
        const int rel = t.frame - start;
        const bool space = next < offsets.size() && offsets[next] == rel;
        if (space) ++next;
        Step(t, space);
        if (t.restarts > 0) return out;
        if (t.cleared) {
            out.cleared = true;
            out.frames = t.frame - start;
            out.score = 1e12 - out.frames;
            return out;
        }
        // The plan is judged where it first comes to rest after its last press.
        if (next == offsets.size() && rel > offsets.back() + 2 && Stable()) {
            best = g_player->GetPosition().y - (g_player->IsClinging() && Roofed() ? 150.0 : 0.0);
            bestFrame = t.frame - start;
            break;
        }
    }
    if (best < -1e17) return out;
    out.score = best - g_oxygenWeight * (t.lost - lostBefore);
    out.frames = bestFrame;
    return out;
}

struct Candidate {
    std::vector<int> offsets;
    Outcome outcome;
};

void Evaluate(std::vector<Candidate>& candidates, const Tracker& t, int jobs) {
    size_t launched = 0, done = 0;
    struct Running {
        pid_t pid;
        int fd;
        size_t index;
    };
    std::vector<Running> running;
    while (done < candidates.size()) {
        while (launched < candidates.size() && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (pipe(fds) != 0) std::exit(2);
            std::fflush(stdout);
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                const Outcome o = Rollout(candidates[launched].offsets, t);
                if (write(fds[1], &o, sizeof o) != sizeof o) _exit(3);
                _exit(0);
            }
            close(fds[1]);
            running.push_back({pid, fds[0], launched});
            ++launched;
        }
        Running r = running.front();
        running.erase(running.begin());
        Outcome o;
        if (read(r.fd, &o, sizeof o) == sizeof o) candidates[r.index].outcome = o;
        close(r.fd);
        waitpid(r.pid, nullptr, 0);
        ++done;
    }
}

int Search(const std::string& path, int limit, int jobs) {
    Begin(path);
    Tracker t;
    std::vector<int> presses;
    // Where each committed plan began, so a dead end can be backed out of.
    struct Commit {
        int frame;
        size_t pressCount;
        double standing;
        std::vector<int> plan;
    };
    std::vector<Commit> history;
    std::vector<std::pair<int, std::vector<int>>> banned;
    double standing = -1e18;
    int stuck = 0, backtracks = 0;
    int slackSum = 0, steps = 0, tightSteps = 0;
    while (t.frame < limit && !t.cleared) {
        const int reach = stuck > 0 ? 220 : 90;
        std::vector<Candidate> candidates;
        static const int firsts[] = {1, 8, 19, 34, 56, 90, 140, 200};
        static const int seconds[] = {20, 40, 58, 70, 86};
        auto add = [&](std::vector<int> plan) {
            for (const auto& b : banned) {
                if (b.first == t.frame && b.second == plan) return;
            }
            candidates.push_back({std::move(plan), {}});
        };
        for (int d1 : firsts) {
            if (d1 > reach) break;
            add({d1});
            for (int d2 : seconds) add({d1, d1 + d2});
        }
        Evaluate(candidates, t, jobs);
        const Candidate* best = nullptr;
        auto value = [](const Outcome& o) { return o.score - g_pace * o.frames; };
        for (const Candidate& c : candidates) {
            if (c.outcome.score < -1e17) continue;
            if (!best || value(c.outcome) > value(best->outcome)) best = &c;
        }
        if (best && best->outcome.score <= standing + 8.0 && !best->outcome.cleared) {
            ++stuck;
        } else if (best) {
            stuck = 0;
        }
        if (!best || stuck > 2) {
            // A dead end: go back two plans and forbid the one that led here.
            if (history.size() < 2 || ++backtracks > 60) {
                std::printf("search: stuck at frame %d, y %.1f\n", t.frame, g_player->GetPosition().y);
                break;
            }
            history.pop_back();
            const Commit back = history.back();
            history.pop_back();
            banned.push_back({back.frame, back.plan});
            presses.resize(back.pressCount);
            standing = back.standing;
            stuck = 0;
            Begin(path);
            t = Tracker();
            size_t next = 0;
            while (t.frame < back.frame) {
                const bool space = next < presses.size() && presses[next] == t.frame;
                if (space) ++next;
                Step(t, space);
            }
            std::fprintf(stderr, "back to frame %d (backtrack %d)\n", t.frame, backtracks);
            continue;
        }
        // How forgiving this step is: the other timings that land as high.
        int slack = 0;
        for (const Candidate& c : candidates) slack += c.outcome.score >= best->outcome.score - 32.0 ? 1 : 0;
        slackSum += slack;
        ++steps;
        if (slack <= 2) ++tightSteps;
        history.push_back({t.frame, presses.size(), standing, best->offsets});
        standing = std::max(standing, best->outcome.score);
        // Commit the best plan's presses, then plan again from where they leave off.
        int rel = 0;
        for (int offset : best->offsets) {
            for (; rel < offset; ++rel) Step(t, false);
            presses.push_back(t.frame);
            Step(t, true);
            ++rel;
        }
        std::fprintf(stderr, "press %d at frame %d  y %.0f  plan score %.0f%s\n", static_cast<int>(presses.size()),
                     presses.back(), g_player->GetPosition().y, best->outcome.score,
                     best->outcome.cleared ? " (clears)" : "");
        if (best->outcome.cleared) {
            while (!t.cleared && t.frame < limit) Step(t, false);
        }
    }
    Report(t);
    std::printf("timings per step that land as high: %.1f on average; %d of %d steps had two or fewer\n",
                steps ? static_cast<double>(slackSum) / steps : 0.0, tightSteps, steps);
    std::printf("presses (%zu):\n", presses.size());
    for (size_t i = 0; i < presses.size(); ++i) std::printf("%d%s", presses[i], i + 1 < presses.size() ? ", " : "\n");
    return t.cleared ? 0 : 1;
}

std::vector<int> ParseList(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (!item.empty()) out.push_back(std::atoi(item.c_str()));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: mapcheck MAP [--play F1,F2,...] [--trace] [--search] [--jobs N] [--weight PX] [--pace PX]\n");
        return 2;
    }
    const std::string path = argv[1];
    std::string play;
    bool search = false, trace = false;
    int jobs = 8;
    const int limit = 150 * 62;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--play" && i + 1 < argc) play = argv[++i];
        if (arg == "--search") search = true;
        if (arg == "--trace") trace = true;
        if (arg == "--jobs" && i + 1 < argc) jobs = std::atoi(argv[++i]);
        if (arg == "--weight" && i + 1 < argc) g_oxygenWeight = std::atof(argv[++i]);
        if (arg == "--pace" && i + 1 < argc) g_pace = std::atof(argv[++i]);
    }
    const int faults = CheckLayout(path);
    std::printf("%d layout faults\n", faults);
    if (search) return Search(path, limit, jobs) | (faults ? 4 : 0);
    if (!play.empty()) return PlayList(path, ParseList(play), limit, trace) | (faults ? 4 : 0);
    return PlaySimple(path, limit) | (faults ? 4 : 0);
}
