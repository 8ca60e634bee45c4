// mapcheck: a stage designer's bench. Checks a map file's layout and plays it
// through the real stage with Space alone.
//
//   mapcheck MAP                     layout check, then the simple climber
//   mapcheck MAP --play 12,80,...    replay the given Space presses (frame numbers)
//   mapcheck MAP --search            look for a list of presses that reaches the portal
//   mapcheck MAP --windows 12,80,... for each press, the beats from its cue that keep the route
//   mapcheck MAP --windows ... --practise 3,200  and a player whose every press is off by up
//                                    to 3 frames, 200 trials timed by the clock (each press off the
//                                    listed frame) and 200 timed from the cues (off the beat)
//   mapcheck MAP --windows ... --practise 3,200 --practise 6,200 --seed 1,2,3
//                                    several players, each on several seeds (the first must clear 9 of 10)
//   mapcheck MAP --windows ... --tune           move every press to the middle of its window
//   mapcheck MAP --windows ... --prune          first drop the presses the route does not need
//   mapcheck MAP --robust            look for a route a person can play: it decides only after a
//                                    landing or a cling, and only on timings with room around them
//   mapcheck MAP --robust --room 5   with more room: every timing within 5 frames keeps the move
//   mapcheck MAP --robust --press-cost 60   a press must earn 60 pixels of height to be made
//   mapcheck MAP --fps 62 ...        the stopwatch counts a second as 62 frames (60 unless told)
//   mapcheck MAP --picture F.png [--play|--windows 12,80,...]   the map drawn whole, with the
//                                    route of the list and its presses
//
// A press's window is the beats from its cue (the landing or cling before it, or the
// press before it) after which the astronaut, with the later presses on their cues,
// first lands or clings where the route does (the same floor, the same face of a
// wall), no worse off.
// A black hole on the way loses the route, since where it drops the astronaut is chance.
//
// The search is greedy with a two-press look-ahead. Each look-ahead runs in a
// forked copy of the process, so the stage never has to be copied or replayed.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/Application.h"
#include "game/Game.h"
#include "game/world/StageScene.h"
#include "platform/CRT.h"
#include "platform/TestSeam.h"
#include "platform/Win32.h"
#include "tools/assetgen/Image.h"
#include "tools/mapcheck/CueRoute.h"
#include "tools/mapcheck/SolidRows.h"

namespace {

Game* g_game = nullptr;
int g_fps = 60;   // the frame rate the stopwatch counts a second by, as the program measured it
StageScene* g_stage = nullptr;
Player* g_player = nullptr;
std::vector<int> g_skulls;   // cells holding a skull
std::vector<bool> g_skullContact;

const std::string kOpen = "_?<>B@SX/*-+!\"#$%&()=~|`JtT";

bool PassThrough(char c) { return c != '\0' && kOpen.find(c) != std::string::npos; }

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
    const solidrows::Summary repeats = solidrows::Measure(rows, kOpen);
    std::printf("rows: at most %d of %d rows with solid cells equal the row %d below (%.0f%%), %d distinct\n",
                repeats.repeated, repeats.rows, repeats.shift, 100.0 * repeats.Share(), repeats.distinct);
    if (!repeats.Keeps()) fault("rows repeat");
    return faults;
}

void Begin(const std::string& path) {
    g_game = &Game::GetInstance();
    g_stage = &g_game->m_stageScene;
    g_stage->SetGame(g_game);
    g_player = &g_stage->m_player;
    Application::GetInstance().m_fps = g_fps;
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
    g_skulls.clear();
    for (int i = 0; i < StageScene::kCellCount; ++i) {
        if (g_stage->m_map[i] == 'S') g_skulls.push_back(i);
    }
    g_skullContact.assign(g_skulls.size(), false);
}

struct Tracker {
    int frame = 0;
    int restarts = 0;
    float lastOxygen = 200.0f;
    float lost = 0.0f;
    bool cleared = false;
    int clearFrame = -1;
    int captures = 0;   // black holes that took the astronaut; where they drop it is chance
    bool inside = false;
    int skullTouches = 0;   // each costs 25 over the next 300 frames
    // What the route has cost, counting a skull's whole bill when it starts.
    float Cost() const { return lost + 25.0f * skullTouches; }
};


// One frame with Space held or not.
void Step(Tracker& t, bool space) {
    testseam::SetKeyDown(VK_SPACE, space);
    g_stage->Update();
    const float oxygen = g_player->GetOxygen();
    if (oxygen > t.lastOxygen + 1.0f && oxygen > 199.0f && t.lastOxygen < 100.0f) ++t.restarts;
    if (oxygen < t.lastOxygen - 0.01f) t.lost += t.lastOxygen - oxygen;
    t.lastOxygen = oxygen;
    const bool inside = cueroute::Captured(*g_player);
    if (inside && !t.inside) ++t.captures;
    for (size_t k = 0; k < g_skulls.size(); ++k) {
        const bool contact = g_stage->m_cells[g_skulls[k]].m_skull.m_contact;
        if (contact && !g_skullContact[k]) ++t.skullTouches;
        g_skullContact[k] = contact;
    }
    t.inside = inside;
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

// The letter the game gives a clear as the stage stands now.
char RankNow() {
    g_game->m_stageClearScene.SetGame(g_game);
    return g_game->m_stageClearScene.ComputeRank();
}

void Report(const Tracker& t) {
    std::printf("%s after %d frames (%.1f s at 60), oxygen %.1f, lost %.1f, restarts %d, stopwatch %d:%02d at %d fps",
                t.cleared ? "CLEARED" : "not cleared", t.cleared ? t.clearFrame : t.frame, t.frame / 60.0,
                g_player->GetOxygen(), t.lost, t.restarts, g_stage->m_stopwatch.GetMinutes(),
                g_stage->m_stopwatch.GetSeconds(), g_fps);
    if (t.cleared) std::printf(", rank %c", RankNow());
    std::printf("\n");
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
    std::vector<int> presses;
    while (t.frame < limit && !t.cleared) {
        bool press = false;
        if (!last) {
            press = g_player->IsClinging() ||
                    (g_player->IsJumping() && !g_player->HasDoubleJumped() && g_player->GetVelocity().y <= 0.0f) ||
                    (!g_player->IsJumping() && g_player->GetVelocity().y == 0.0f);
        }
        if (press) presses.push_back(t.frame);
        Step(t, press);
        last = press;
        best = std::max(best, g_player->GetPosition().y);
    }
    Report(t);
    std::printf("highest row reached %.1f\n", (9428.0f - best) / 64.0f);
    std::printf("presses (%zu):\n", presses.size());
    for (size_t i = 0; i < presses.size(); ++i) std::printf("%d%s", presses[i], i + 1 < presses.size() ? ", " : "\n");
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

// ---- windows: how much room a person has at each press ----------------------

using cueroute::Cue;
using cueroute::Event;
using cueroute::Pacer;

// How a variation of one press ends: at the first landing or cling after it.
struct Verdict : cueroute::Arrival {
    int frame = -1;
    int pressesDone = 0;
    bool roofed = false;
};

// Runs fn(k) for k in 0..n-1, each in a forked copy of this process, jobs at a time.
template <typename Fn>
std::vector<Verdict> ForkAll(int n, Fn fn, int jobs) {
    std::vector<Verdict> out(n);
    struct Running {
        pid_t pid;
        int fd;
        int index;
    };
    std::vector<Running> running;
    int launched = 0, done = 0;
    while (done < n) {
        while (launched < n && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (pipe(fds) != 0) std::exit(2);
            std::fflush(stdout);
            std::fflush(stderr);
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                const Verdict v = fn(launched);
                if (write(fds[1], &v, sizeof v) != sizeof v) _exit(3);
                _exit(0);
            }
            close(fds[1]);
            running.push_back({pid, fds[0], launched});
            ++launched;
        }
        Running r = running.front();
        running.erase(running.begin());
        Verdict v;
        if (read(r.fd, &v, sizeof v) == sizeof v) out[r.index] = v;
        close(r.fd);
        waitpid(r.pid, nullptr, 0);
        ++done;
    }
    return out;
}

int MinBeat(Cue cue) { return cue == Cue::Press ? 2 : 1; }

// From the current state: press number `index` at `target`, the later ones on their
// cues, until the first landing or cling after that press.
Verdict Continue(Pacer pacer, Tracker t, size_t index, int target, int limit) {
    Verdict v;
    pacer.SetTarget(target);
    t.captures = 0;
    const float lostBefore = t.Cost();
    int pressed = -1;
    while (t.frame < limit) {
        const int frame = t.frame;
        const bool space = pacer.PressNow(frame);
        if (space && pacer.PressesDone() == index + 1) pressed = frame;
        Step(t, space);
        if (t.restarts > 0 || t.captures > 0) return v;
        if (t.cleared) {
            v.kind = 2;
            v.frame = frame;
            return v;
        }
        Event e;
        if (pacer.Observe(frame, *g_player, e) && pressed >= 0) {
            v.Reach(e, *g_player);
            v.frame = frame;
            v.lost = t.Cost() - lostBefore;
            v.pressesDone = static_cast<int>(pacer.PressesDone());
            return v;
        }
        if (pressed < 0 && frame > target + 600) break;
    }
    return v;
}

// From the current state: the next press at `target`, the rest on their cues, to the end.
Verdict Finish(Pacer pacer, Tracker t, int target, int limit) {
    pacer.SetTarget(target);
    t.captures = 0;
    while (t.frame < limit && !t.cleared && t.restarts == 0 && t.captures == 0) {
        const int frame = t.frame;
        const bool space = pacer.PressNow(frame);
        Step(t, space);
        Event e;
        pacer.Observe(frame, *g_player, e);
    }
    Verdict v;
    v.kind = t.cleared && t.restarts == 0 && t.captures == 0 ? 2 : 0;
    v.frame = t.cleared ? t.clearFrame : t.frame;
    v.lost = t.lost;
    return v;
}

struct Window {
    int press = 0;      // frame of the route's press
    Cue cue = Cue::Land;
    int count = 1;      // which cue of its kind since the press before
    int cueFrame = 0;
    int beat = 0;       // the route's beat from the cue
    int lo = 0, hi = 0; // the beats around it that keep the route
    int Width() const { return hi - lo + 1; }
    int Middle() const { return (lo + hi) / 2; }
};

// Hazards the route comes near, and what they cost.
struct HazardLog {
    std::string kinds = "E M U @ S B X < > D t";
    std::vector<int> cells;
    std::vector<bool> near;
    void Init() {
        cells.clear();
        for (int i = 0; i < StageScene::kCellCount; ++i) {
            const char c = g_stage->m_map[i];
            if (c != '_' && c != ' ' && kinds.find(c) != std::string::npos) cells.push_back(i);
        }
        near.assign(cells.size(), false);
    }
    void Observe() {
        const Vector2 p = g_player->GetPosition();
        for (size_t k = 0; k < cells.size(); ++k) {
            const Vector2 q = g_stage->m_cells[cells[k]].GetPosition();
            const float reach = g_stage->m_map[cells[k]] == 'X' ? 200.0f : 140.0f;
            if (std::fabs(p.x - q.x) < reach && std::fabs(p.y - q.y) < reach) near[k] = true;
        }
    }
    std::string Summary() const {
        std::string out;
        for (char kind : std::string("EMU@SBX<>Dt")) {
            int n = 0;
            for (size_t k = 0; k < cells.size(); ++k) n += near[k] && g_stage->m_map[cells[k]] == kind ? 1 : 0;
            if (n > 0) out += std::string(out.empty() ? "" : ", ") + std::to_string(n) + " " + kind;
        }
        return out.empty() ? "none" : out;
    }
};

// A frame-for-frame replay, seen as a player sees it.
std::vector<Event> Events(const std::string& path, const std::vector<int>& presses, Tracker& t, HazardLog* hazards) {
    Begin(path);
    if (hazards) hazards->Init();
    cueroute::Watch watch;
    std::vector<Event> events;
    size_t next = 0;
    while (t.frame < 150 * 62 && !t.cleared) {
        const int frame = t.frame;
        const bool space = next < presses.size() && presses[next] == frame;
        if (space) ++next;
        Step(t, space);
        Event e;
        if (watch.Observe(frame, *g_player, e)) events.push_back(e);
        if (hazards) hazards->Observe();
    }
    return events;
}

// Plays the steps on their cues. At each press, before it is made, every beat within
// `spread` of its own is tried in a forked copy; with `tune` the press is then made at
// the middle of the beats that keep the route.
std::vector<Window> Walk(const std::string& path, std::vector<cueroute::Step> steps, int spread, bool tune, int jobs,
                         std::vector<int>& presses, Tracker& t) {
    const int limit = 150 * 62;
    Begin(path);
    t = Tracker();
    Pacer pacer(steps);
    std::vector<Window> windows;
    size_t forked = static_cast<size_t>(-1);
    presses.clear();
    auto measure = [&]() {
        const size_t i = pacer.PressesDone();
        if (i >= steps.size() || pacer.Target() < 0 || forked == i) return;
        forked = i;
        Window w;
        w.cue = steps[i].cue;
        w.count = steps[i].count;
        w.beat = steps[i].beat;
        w.cueFrame = pacer.Target() - w.beat;
        std::vector<int> beats;
        for (int b = std::max(MinBeat(w.cue), w.beat - spread); b <= w.beat + spread; ++b) beats.push_back(b);
        const size_t own = std::find(beats.begin(), beats.end(), w.beat) - beats.begin();
        // The route's own timing first: the others need not fly much longer than it does.
        const Verdict mine = ForkAll(1, [&](int) { return Continue(pacer, t, i, w.cueFrame + w.beat, limit); }, 1)[0];
        const int cap = mine.kind == 1 || mine.kind == 3 ? std::min(limit, mine.frame + 240) : limit;
        std::vector<Verdict> verdicts = ForkAll(
            static_cast<int>(beats.size()),
            [&](int k) { return k == static_cast<int>(own) ? mine : Continue(pacer, t, i, w.cueFrame + beats[k], cap); },
            jobs);
        size_t lo = own, hi = own;
        while (lo > 0 && cueroute::SameArrival(verdicts[lo - 1], verdicts[own])) --lo;
        while (hi + 1 < beats.size() && cueroute::SameArrival(verdicts[hi + 1], verdicts[own])) ++hi;
        w.lo = beats[lo];
        w.hi = beats[hi];
        if (verdicts[own].kind == 0) w.lo = w.hi = w.beat;
        if (tune) {
            // As near the middle as still clears the stage with the later presses on their cues.
            std::vector<int> order;
            for (int b = w.lo; b <= w.hi; ++b) {
                if (w.cueFrame + b >= pacer.LastPress() + 6) order.push_back(b);
            }
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return std::abs(2 * a - (w.lo + w.hi)) < std::abs(2 * b - (w.lo + w.hi));
            });
            if (order.size() > 9) order.resize(9);
            const std::vector<Verdict> ends = ForkAll(
                static_cast<int>(order.size()),
                [&](int k) { return Finish(pacer, t, w.cueFrame + order[k], limit); }, jobs);
            for (size_t k = 0; k < order.size(); ++k) {
                if (ends[k].kind == 2) {
                    pacer.SetTarget(w.cueFrame + order[k]);
                    break;
                }
            }
        }
        windows.push_back(w);
    };
    measure();
    while (t.frame < limit && !t.cleared) {
        const int frame = t.frame;
        const bool space = pacer.PressNow(frame);
        if (space) {
            presses.push_back(frame);
            if (!windows.empty()) windows.back().press = frame;
        }
        Step(t, space);
        if (t.restarts > 0) break;
        Event e;
        pacer.Observe(frame, *g_player, e);
        measure();
    }
    return windows;
}

// How a player times the presses: each one a whole number of frames off, drawn
// afresh for every press in -jitter..+jitter, either from the frame the list gives
// (a player who plays by the clock) or from the cue the press is timed from.
enum class Aim { Frame, Cue };

struct Clears {
    int clears = 0;
    std::vector<int> lostNear;   // per press: trials that first left the route there
};

// Full replays of the route by such players, one trial to a forked copy.
Clears Practise(const std::string& path, const std::vector<Window>& windows, const std::vector<int>& presses, Aim aim,
                int jitter, int trials, unsigned seed, int jobs) {
    const int limit = 150 * 62;
    // Plays on the cues, or frame for frame when `frames` is given; where the astronaut
    // stands at each press goes into `at`.
    auto play = [&](const std::vector<cueroute::Step>& steps, const std::vector<int>* frames, std::vector<Vector2>& at) {
        Begin(path);
        Tracker t;
        Pacer pacer(steps);
        size_t next = 0;
        while (t.frame < limit && !t.cleared && t.restarts == 0) {
            const int frame = t.frame;
            bool space = false;
            if (frames) {
                while (next < frames->size() && (*frames)[next] < frame) ++next;
                // Two presses on one frame or on two frames in a row are one held press.
                space = next < frames->size() && (*frames)[next] == frame && (next == 0 || (*frames)[next - 1] < frame - 1);
            } else {
                space = pacer.PressNow(frame);
            }
            if (space) at.push_back(g_player->GetPosition());
            Step(t, space);
            Event e;
            pacer.Observe(frame, *g_player, e);
        }
        return t;
    };
    std::vector<cueroute::Step> own;
    for (const Window& w : windows) own.push_back({w.cue, w.count, w.beat});
    std::vector<Vector2> route;
    play(own, nullptr, route);
    const std::vector<Verdict> runs = ForkAll(
        trials,
        [&](int k) {
            std::mt19937 rng(seed * 7919u + static_cast<unsigned>(k));
            std::uniform_int_distribution<int> miss(-jitter, jitter);
            std::vector<cueroute::Step> steps;
            std::vector<int> frames;
            for (size_t i = 0; i < windows.size(); ++i) {
                const int error = miss(rng);
                steps.push_back({windows[i].cue, windows[i].count, std::max(MinBeat(windows[i].cue), windows[i].beat + error)});
                frames.push_back((i < presses.size() ? presses[i] : windows[i].press) + error);
            }
            std::sort(frames.begin(), frames.end());
            std::vector<Vector2> at;
            const Tracker t = play(steps, aim == Aim::Frame ? &frames : nullptr, at);
            Verdict v;
            v.kind = t.cleared && t.restarts == 0 ? 2 : 0;
            // The first press made somewhere else than the route makes it.
            v.pressesDone = static_cast<int>(std::min(at.size(), route.size()));
            for (size_t i = 0; i < at.size() && i < route.size(); ++i) {
                if (std::fabs(at[i].y - route[i].y) > 48.0f || std::fabs(at[i].x - route[i].x) > 160.0f) {
                    v.pressesDone = static_cast<int>(i);
                    break;
                }
            }
            return v;
        },
        jobs);
    Clears out;
    out.lostNear.assign(windows.size() + 1, 0);
    for (const Verdict& v : runs) {
        if (v.kind == 2) {
            ++out.clears;
        } else {
            ++out.lostNear[std::clamp<size_t>(static_cast<size_t>(std::max(0, v.pressesDone)), 0, windows.size())];
        }
    }
    return out;
}

// "press 12 (5), press 17 (3)": where the lost trials first left the route, most first.
std::string LostNear(const Clears& c) {
    std::vector<size_t> order;
    for (size_t i = 0; i < c.lostNear.size(); ++i) {
        if (c.lostNear[i] > 0) order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return c.lostNear[a] > c.lostNear[b]; });
    std::string out;
    for (size_t k = 0; k < order.size() && k < 6; ++k) {
        const std::string where = order[k] + 1 < c.lostNear.size() ? "press " + std::to_string(order[k] + 1) : "after the last press";
        out += (out.empty() ? "" : ", ") + where + " (" + std::to_string(c.lostNear[order[k]]) + ")";
    }
    return out.empty() ? "none" : out;
}

// Drops every press the route does not need: a forked copy plays on without it, and
// if the stage still clears as soon (and no worse off) the press goes.
std::vector<int> Prune(const std::string& path, std::vector<int> presses) {
    const int limit = 150 * 62;
    Tracker full;
    Events(path, presses, full, nullptr);
    if (!full.cleared) return presses;
    Begin(path);
    Tracker t;
    std::vector<int> kept;
    size_t next = 0;
    auto playOn = [&](Tracker run, size_t from) {
        Verdict v;
        size_t n = from;
        while (run.frame < limit && !run.cleared && run.restarts == 0) {
            const bool space = n < presses.size() && presses[n] == run.frame;
            if (space) ++n;
            Step(run, space);
        }
        v.kind = run.cleared && run.restarts == 0 ? 2 : 0;
        v.frame = run.clearFrame;
        v.lost = run.lost;
        return v;
    };
    while (t.frame < limit && !t.cleared) {
        if (next < presses.size() && presses[next] == t.frame) {
            const size_t skip = next + 1;
            const Verdict v = ForkAll(1, [&](int) { return playOn(t, skip); }, 1)[0];
            if (std::getenv("MAPCHECK_DEBUG")) std::fprintf(stderr, "press %d: %d %d %.1f\n", presses[next], v.kind, v.frame, v.lost);
            if (v.kind == 2 && v.frame <= full.clearFrame + 30 && v.lost <= full.lost + 1.0f) {
                ++next;
                Step(t, false);
                continue;
            }
            kept.push_back(presses[next++]);
            Step(t, true);
            continue;
        }
        Step(t, false);
    }
    return kept;
}

// ---- a search for routes a person can play ----------------------------------
//
// It decides only where a player would: just after a landing or a cling. Each move
// is a press some beats after that cue, and maybe a second press some beats after
// the first; a move counts only if every timing within --room frames of it (4 unless
// told), for either press, ends at the same next landing or cling.

struct Move {
    int first = 0;    // 0: no press, wait for the next landing or cling
    int second = 0;   // beats after the first press, 0 for none
};

// From a cue just seen at `cueFrame`: the move, then no input until the next
// landing or cling after its last press.
Verdict Try(Move move, Tracker t, cueroute::Watch watch, int cueFrame, int limit) {
    Verdict v;
    const int p1 = move.first ? cueFrame + move.first : -1;
    const int p2 = move.first && move.second ? p1 + move.second : -1;
    const int last = std::max(p1, p2);
    t.captures = 0;
    const float lostBefore = t.Cost();
    while (t.frame < limit) {
        const int frame = t.frame;
        Step(t, frame == p1 || frame == p2);
        if (t.restarts > 0 || t.captures > 0) return v;
        if (t.cleared) {
            v.kind = 2;
            v.frame = frame;
            v.lost = t.Cost() - lostBefore;
            return v;
        }
        Event e;
        if (watch.Observe(frame, *g_player, e)) {
            if (frame < last) return v;   // a cue before the move is done: a player would time from it
            if (frame > last) {
                v.kind = e.cue == Cue::Land ? 1 : 3;
                v.frame = frame;
                v.x = e.x;
                v.y = e.y;
                v.lost = t.Cost() - lostBefore;
                v.platform = g_player->IsOnPlatform();
                v.roofed = e.cue == Cue::Cling && Roofed();
                return v;
            }
        }
        if (frame > cueFrame + 900) return v;
    }
    return v;
}

double Value(const Verdict& v) {
    if (v.kind == 2) return 1e12 - v.frame;
    if (v.kind == 0) return -1e18;
    double value = v.y - g_oxygenWeight * v.lost;
    if (v.kind == 3) value -= v.roofed ? 150.0 : 24.0;
    return value;
}

int g_room = 4;   // --room N: a move must keep its rest for every timing within N frames
// --press-cost PX: pixels of height a press must earn. A second jump that gains only a
// little height leaves the next cling where the timing puts it; one press less keeps
// the climb where the walls put it.
double g_pressCost = 0.0;

int Robust(const std::string& path, int limit, int jobs) {
    Begin(path);
    Tracker t;
    cueroute::Watch watch;
    std::vector<int> presses;
    // Play up to the first cue.
    int cueFrame = -1;
    while (cueFrame < 0) {
        const int frame = t.frame;
        Step(t, false);
        Event e;
        if (watch.Observe(frame, *g_player, e)) cueFrame = frame;
    }
    struct Decision {
        int cueFrame;
        size_t pressCount;
        Move move;
        Verdict outcome;
    };
    double standing = -1e18;
    int stuck = 0;
    std::vector<std::pair<int, Verdict>> banned;   // rests that led nowhere, by the cue they were reached from
    std::vector<Decision> history;
    int backtracks = 0;
    while (t.frame < limit && !t.cleared) {
        std::vector<Move> moves = {{0, 0}};
        static const int firsts[] = {4, 9, 15, 22, 30, 40, 52, 66, 82, 100};
        static const int seconds[] = {8, 14, 21, 29, 38, 48, 59, 71, 85};
        for (int a : firsts) {
            moves.push_back({a, 0});
            for (int b : seconds) moves.push_back({a, b});
        }
        std::vector<Move> allowed;
        for (const Move& m : moves) {
            // A person cannot tap Space twice within six frames (a tenth of a second).
            const int lastPress = presses.empty() ? -100 : presses.back();
            if ((m.first == 0 || (cueFrame + m.first >= t.frame && cueFrame + m.first >= lastPress + 6))) {
                allowed.push_back(m);
            }
        }
        const Tracker here = t;
        const std::vector<Verdict> plain = ForkAll(
            static_cast<int>(allowed.size()), [&](int k) { return Try(allowed[k], here, watch, cueFrame, limit); }, jobs);
        std::vector<size_t> order(allowed.size());
        for (size_t k = 0; k < order.size(); ++k) order[k] = k;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) {
                             auto worth = [&](size_t k) {
                                 const int presses = (allowed[k].first ? 1 : 0) + (allowed[k].second ? 1 : 0);
                                 return Value(plain[k]) - g_pace * (plain[k].frame - cueFrame) - g_pressCost * presses;
                             };
                             return worth(a) > worth(b);
                         });
        int chosen = -1;
        for (size_t rank = 0; rank < order.size() && rank < 40; ++rank) {
            const size_t k = order[rank];
            if (plain[k].kind == 0) break;
            bool dead = false;
            for (const auto& b : banned) dead |= b.first == cueFrame && cueroute::SameArrival(plain[k], b.second);
            if (dead) continue;
            const Move m = allowed[k];
            std::vector<Move> shaken;
            for (int da = -g_room; da <= g_room; ++da) {
                if (da == 0) continue;
                if (m.first) shaken.push_back({std::max(1, m.first + da), m.second});
                if (m.second) shaken.push_back({m.first, std::max(6, m.second + da)});
            }
            if (m.first) {
                for (int da : {-g_room, g_room}) {
                    for (int db : {-g_room, g_room}) {
                        if (m.second) shaken.push_back({std::max(1, m.first + da), std::max(6, m.second + db)});
                    }
                }
            }
            bool ok = true;
            for (const Move& s : shaken) ok &= s.first == 0 || cueFrame + s.first >= t.frame;
            if (!ok) continue;
            const std::vector<Verdict> others = ForkAll(
                static_cast<int>(shaken.size()), [&](int j) { return Try(shaken[j], here, watch, cueFrame, limit); },
                jobs);
            for (const Verdict& o : others) ok &= cueroute::SameArrival(o, plain[k]);
            if (ok) {
                chosen = static_cast<int>(k);
                break;
            }
        }
        const bool progress = chosen >= 0 && (Value(plain[chosen]) > standing + 8.0 || plain[chosen].kind == 2);
        stuck = progress ? 0 : stuck + 1;
        if (chosen < 0 || stuck > 3) {
            if (history.empty() || ++backtracks > 80) {
                std::printf("robust search: stuck at frame %d, row %.1f\n", t.frame,
                            (9428.0f - g_player->GetPosition().y) / 64.0f);
                break;
            }
            // Back out of the move that led here, and of any move from there that rests
            // in the same place.
            const auto back = history.back();
            history.pop_back();
            banned.push_back({back.cueFrame, back.outcome});
            presses.resize(back.pressCount);
            stuck = 0;
            standing = -1e18;
            Begin(path);
            t = Tracker();
            watch = cueroute::Watch();
            size_t next = 0;
            while (t.frame <= back.cueFrame) {
                const bool space = next < presses.size() && presses[next] == t.frame;
                if (space) ++next;
                const int frame = t.frame;
                Step(t, space);
                Event e;
                watch.Observe(frame, *g_player, e);
            }
            cueFrame = back.cueFrame;
            std::fprintf(stderr, "back to cue %d (backtrack %d)\n", cueFrame, backtracks);
            continue;
        }
        const Move m = allowed[chosen];
        history.push_back({cueFrame, presses.size(), m, plain[chosen]});
        standing = std::max(standing, Value(plain[chosen]));
        const int p1 = m.first ? cueFrame + m.first : -1;
        const int p2 = m.first && m.second ? p1 + m.second : -1;
        for (;;) {
            const int frame = t.frame;
            const bool space = frame == p1 || frame == p2;
            if (space) presses.push_back(frame);
            Step(t, space);
            Event e;
            const bool seen = watch.Observe(frame, *g_player, e);
            if (t.cleared || t.frame >= limit) break;
            if (seen && frame > std::max(p1, p2)) {
                cueFrame = frame;
                break;
            }
        }
        std::fprintf(stderr, "cue %d: move %d,%d -> %s row %.1f\n", cueFrame, m.first, m.second,
                     plain[chosen].kind == 1 ? "land" : plain[chosen].kind == 3 ? "cling" : "clear",
                     (9428.0f - g_player->GetPosition().y) / 64.0f);
        if (t.cleared) break;
    }
    while (!t.cleared && t.frame < limit && !presses.empty()) Step(t, false);
    Report(t);
    std::printf("presses (%zu):\n", presses.size());
    for (size_t i = 0; i < presses.size(); ++i) std::printf("%d%s", presses[i], i + 1 < presses.size() ? "," : "\n");
    return t.cleared ? 0 : 1;
}

// The list played exactly with the stopwatch counting a second as `fps` frames: the
// rank, the stopwatch and the oxygen at the clear.
std::string RankLine(const std::string& path, const std::vector<int>& presses, int fps) {
    const int kept = g_fps;
    g_fps = fps;
    Tracker t;
    Events(path, presses, t, nullptr);
    g_fps = kept;
    char line[160];
    std::snprintf(line, sizeof line, "rank at %d fps: %c, stopwatch %d:%02d, oxygen %.1f%s\n", fps,
                  t.cleared ? RankNow() : '-', g_stage->m_stopwatch.GetMinutes(), g_stage->m_stopwatch.GetSeconds(),
                  g_player->GetOxygen(), t.cleared && t.restarts == 0 ? "" : " (does not clear)");
    return line;
}

int g_setPress = 0;   // --set N=B: press N at beat B from its cue
int g_setBeat = 0;

// A practised player's error and how many trials; the seeds they are drawn from.
struct Practice {
    std::vector<std::pair<int, int>> runs;   // (jitter, trials)
    std::vector<int> seeds = {1};
};

int WindowsReport(const std::string& path, const std::vector<int>& given, int spread, bool tune,
                  const Practice& practice, int jobs, bool prune) {
    std::vector<int> presses = given;
    if (prune) {
        presses = Prune(path, presses);
        std::printf("pruned presses (%zu):\n", presses.size());
        for (size_t i = 0; i < presses.size(); ++i) std::printf("%d%s", presses[i], i + 1 < presses.size() ? ", " : "\n");
    }
    Tracker reference;
    HazardLog hazards;
    std::vector<Event> events = Events(path, presses, reference, &hazards);
    if (!reference.cleared || reference.restarts > 0) {
        std::printf("the list does not clear: ");
        Report(reference);
        return 1;
    }
    std::vector<int> walked;
    Tracker t;
    std::vector<cueroute::Step> steps = cueroute::StepsFrom(presses, events);
    if (g_setPress > 0 && g_setPress <= static_cast<int>(steps.size())) {
        // One press moved on its cue, the later ones kept on theirs: the list it makes.
        steps[g_setPress - 1].beat = g_setBeat;
        g_setPress = 0;
        Walk(path, steps, 0, false, 1, walked, t);
        std::printf("with the press at beat %d (%s):\n", g_setBeat,
                    t.cleared && t.restarts == 0 ? "clears" : "does not clear");
        for (size_t i = 0; i < walked.size(); ++i) std::printf("%d%s", walked[i], i + 1 < walked.size() ? "," : "\n");
        return WindowsReport(path, walked, spread, tune, practice, jobs, false);
    }
    std::vector<Window> windows = Walk(path, steps, spread, tune, jobs, walked, t);
    if (tune) {
        if (!t.cleared || t.restarts > 0) {
            std::printf("tuned route lost: ");
            Report(t);
        }
        std::printf("tuned presses (%zu):\n", walked.size());
        for (size_t i = 0; i < walked.size(); ++i) std::printf("%d%s", walked[i], i + 1 < walked.size() ? ", " : "\n");
        if (!t.cleared) return 1;
        return WindowsReport(path, walked, spread, false, practice, jobs, false);
    }
    if (walked != presses) std::printf("note: the cue replay pressed at other frames than the list\n");
    std::printf("press  frame  cue    beat  window     width\n");
    for (size_t i = 0; i < windows.size(); ++i) {
        const Window& w = windows[i];
        std::printf("%5zu  %5d  %-5s %5d  %4d..%-4d %5d%s\n", i + 1, w.press, cueroute::CueName(w.cue), w.beat, w.lo,
                    w.hi, w.Width(), w.beat != w.Middle() ? "  (off middle)" : "");
    }
    std::vector<size_t> order(windows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return windows[a].Width() < windows[b].Width(); });
    std::printf("narrowest windows:");
    for (size_t k = 0; k < std::min<size_t>(5, order.size()); ++k) {
        std::printf(" press %zu: %d frames;", order[k] + 1, windows[order[k]].Width());
    }
    int closest = 1 << 30;
    for (size_t i = 1; i < presses.size(); ++i) closest = std::min(closest, presses[i] - presses[i - 1]);
    const int narrowest = windows.empty() ? 0 : windows[order[0]].Width();
    std::printf("\nroute: %.1f s, %zu presses, narrowest window %d frames, closest presses %d frames apart, "
                "oxygen lost %.1f, black-hole captures %d, near hazards: %s\n",
                reference.clearFrame / 60.0, presses.size(), narrowest, closest, reference.lost, reference.captures,
                hazards.Summary().c_str());
    for (int fps : {60, 62}) std::printf("%s", RankLine(path, presses, fps).c_str());
    // The windows are measured once; every player and seed is replayed on them.
    bool practised = true;
    std::string summary;
    for (size_t r = 0; r < practice.runs.size(); ++r) {
        const auto [jitter, trials] = practice.runs[r];
        summary += (summary.empty() ? "" : "; ") + std::string("+-") + std::to_string(jitter) + ":";
        for (Aim aim : {Aim::Frame, Aim::Cue}) {
            const char* mode = aim == Aim::Frame ? "frame" : "cue";
            summary += std::string(" ") + mode;
            for (int seed : practice.seeds) {
                const Clears c = Practise(path, windows, presses, aim, jitter, trials, static_cast<unsigned>(seed), jobs);
                std::printf("practised player +-%d frames from the %s, seed %d: %d of %d clear; lost first near %s\n",
                            jitter, mode, seed, c.clears, trials, LostNear(c).c_str());
                std::fflush(stdout);
                summary += " " + std::to_string(c.clears) + "/" + std::to_string(trials);
                // The first player named is the one the stage must suit: nine of ten.
                if (r == 0) practised &= c.clears * 10 >= trials * 9;
            }
        }
    }
    if (!summary.empty()) {
        std::string seeds;
        for (int seed : practice.seeds) seeds += (seeds.empty() ? "" : ",") + std::to_string(seed);
        std::printf("practise, seeds %s: %s\n", seeds.c_str(), summary.c_str());
    }
    return narrowest >= 6 && closest >= 6 && practised ? 0 : 1;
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

// ---- the map drawn whole -----------------------------------------------------

// One picture of the stage, 16 pixels to a cell, for people to look at: blocks and
// hazards in flat colours, the reach of every mover and black hole, and the route the
// list takes (its presses as red dots).
bool DrawMap(const std::string& path, const std::vector<int>& presses, const std::string& out) {
    using assetgen::Hex;
    constexpr int kCell = 16;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    rows.resize(150);
    for (std::string& row : rows) row.resize(20, '_');
    assetgen::Image img(20 * kCell, 150 * kCell, Hex(0x101828));
    for (int r = 0; r < 150; r += 10) img.Rect(0, r * kCell, 20 * kCell, r * kCell + 1, Hex(0x283448));
    auto centre = [&](int r, int c) { return assetgen::Vec{(c + 0.5f) * kCell, (r + 0.5f) * kCell}; };
    // What moves, first and faint: the ground it covers.
    for (int r = 0; r < 150; ++r) {
        for (int c = 0; c < 20; ++c) {
            const char ch = rows[r][c];
            if (ch == 'E' || ch == 'M') img.Rect(c * kCell, r * kCell, (c + 5) * kCell, (r + 1) * kCell, Hex(ch == 'E' ? 0xf08020 : 0xd040d0, 60));
            if (ch == 'U') img.Rect(c * kCell, (r - 4) * kCell, (c + 1) * kCell, (r + 1) * kCell, Hex(0xd040d0, 60));
            if (ch == 'X') img.Circle(centre(r, c).x, centre(r, c).y, 112.0f / 64.0f * kCell, Hex(0x8040c0, 70));
            if (ch == 'B') img.Circle(centre(r, c).x, centre(r, c).y, 312.0f / 64.0f * kCell, Hex(0x805030, 30));
        }
    }
    for (int r = 0; r < 150; ++r) {
        for (int c = 0; c < 20; ++c) {
            const char ch = rows[r][c];
            const int x0 = c * kCell, y0 = r * kCell, x1 = x0 + kCell, y1 = y0 + kCell;
            const assetgen::Vec m = centre(r, c);
            const float h = kCell / 2.0f;
            switch (ch) {
                case 'W': img.Rect(x0, y0, x1, y1, Hex(0xd8d8d8)); break;
                case 'F': img.Rect(x0, y0, x1, y1, Hex(0x30c0d0)); break;
                case 'D': img.Rect(x0, y0, x1, y1, Hex(0xd03030)); break;
                case 'E':
                    img.Rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, Hex(0xf08020));
                    img.Triangle({m.x, static_cast<float>(y0)}, {m.x - h, m.y}, {m.x + h, m.y}, Hex(0x602000));
                    break;
                case 'M': img.Rect(x0, y0, x1, y0 + kCell / 2, Hex(0xd040d0)); break;
                case 'U':
                    img.Rect(x0, y0, x1, y0 + kCell / 2, Hex(0xd040d0));
                    img.Triangle({m.x, static_cast<float>(y0)}, {m.x - 4, y0 + 6.0f}, {m.x + 4, y0 + 6.0f}, Hex(0xffffff));
                    break;
                case 'P': img.Circle(m.x, m.y, kCell * 0.9f, Hex(0xa060ff)); img.Circle(m.x, m.y, kCell * 0.4f, Hex(0xffffff)); break;
                case 'J': img.Polygon({{m.x, m.y - h}, {m.x + h * 0.6f, m.y}, {m.x, m.y + h}, {m.x - h * 0.6f, m.y}}, Hex(0x80ffff)); break;
                case 'T': img.Circle(m.x, m.y, h, Hex(0xffe040)); img.Ring(m.x, m.y, h * 0.5f, h * 0.7f, Hex(0x604000)); break;
                case '@': img.Circle(m.x, m.y, 48.0f / 64.0f * kCell, Hex(0xb0b0b0)); img.Circle(m.x, m.y, h * 0.4f, Hex(0x404040)); break;
                case 'S': img.Circle(m.x, m.y, h * 0.8f, Hex(0xf0e0c0)); img.Rect(x0 + 5, y0 + 6, x0 + 7, y0 + 8, Hex(0x000000)); img.Rect(x1 - 7, y0 + 6, x1 - 5, y0 + 8, Hex(0x000000)); break;
                case 'B': img.Triangle({m.x - h, m.y - 3}, {m.x + h, m.y - 3}, {m.x, m.y + h * 0.7f}, Hex(0xa06030)); break;
                case 'X': img.Circle(m.x, m.y, h * 0.8f, Hex(0x000000)); img.Ring(m.x, m.y, h * 0.8f, h, Hex(0xc080ff)); break;
                case '<': case '>': img.Triangle({m.x - h, m.y + h}, {m.x + h, m.y + h}, {m.x, m.y - h}, Hex(ch == '<' ? 0x40e040 : 0x20a080)); break;
                case 't': img.Rect(x0 + 1, y1 - 5, x1 - 1, y1, Hex(0x40d040)); break;
                case '?': img.Rect(x0 + 7, y0 + 7, x0 + 9, y0 + 9, Hex(0x606878)); break;
                default:
                    if (!PassThrough(ch)) img.Rect(x0, y0, x1, y1, Hex(0x8090a0));   // a block of another kind
                    break;
            }
        }
    }
    if (!presses.empty()) {
        Begin(path);
        Tracker t;
        size_t next = 0;
        auto place = [&]() {
            const Vector2 p = g_player->GetPosition();
            return assetgen::Vec{(p.x + 640.0f) / 64.0f * kCell, (9460.0f - p.y) / 64.0f * kCell};
        };
        assetgen::Vec last = place();
        std::vector<assetgen::Vec> dots;
        while (t.frame < 150 * 62 && !t.cleared) {
            const bool space = next < presses.size() && presses[next] == t.frame;
            if (space) ++next;
            if (space) dots.push_back(place());
            Step(t, space);
            const assetgen::Vec now = place();
            // A black hole's drop or a restart jumps: no line across it.
            if (std::fabs(now.x - last.x) + std::fabs(now.y - last.y) < kCell) img.Line(last.x, last.y, now.x, now.y, 1.5f, Hex(0xffff60, 200));
            last = now;
        }
        for (const assetgen::Vec& d : dots) img.Circle(d.x, d.y, 2.5f, Hex(0xff3030));
    }
    return assetgen::WritePng(out, img);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: mapcheck MAP [--play F1,F2,...] [--trace] [--search] [--jobs N] [--weight PX] [--pace PX]\n"
                    "                    [--windows F1,F2,... [--spread N] [--tune] [--practise J,N]... [--seed S,...]]\n");
        return 2;
    }
    const std::string path = argv[1];
    std::string play, windows, picture;
    bool search = false, trace = false, tune = false, prune = false, robust = false;
    int jobs = 8, spread = 24;
    Practice practice;
    const int limit = 150 * 62;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--play" && i + 1 < argc) play = argv[++i];
        if (arg == "--search") search = true;
        if (arg == "--trace") trace = true;
        if (arg == "--jobs" && i + 1 < argc) jobs = std::atoi(argv[++i]);
        if (arg == "--weight" && i + 1 < argc) g_oxygenWeight = std::atof(argv[++i]);
        if (arg == "--pace" && i + 1 < argc) g_pace = std::atof(argv[++i]);
        if (arg == "--windows" && i + 1 < argc) windows = argv[++i];
        if (arg == "--tune") tune = true;
        if (arg == "--robust") robust = true;
        if (arg == "--room" && i + 1 < argc) g_room = std::atoi(argv[++i]);
        if (arg == "--press-cost" && i + 1 < argc) g_pressCost = std::atof(argv[++i]);
        if (arg == "--prune") prune = true;
        if (arg == "--set" && i + 1 < argc) std::sscanf(argv[++i], "%d=%d", &g_setPress, &g_setBeat);
        if (arg == "--spread" && i + 1 < argc) spread = std::atoi(argv[++i]);
        if (arg == "--fps" && i + 1 < argc) g_fps = std::atoi(argv[++i]);
        if (arg == "--picture" && i + 1 < argc) picture = argv[++i];
        if (arg == "--seed" && i + 1 < argc) practice.seeds = ParseList(argv[++i]);
        if (arg == "--practise" && i + 1 < argc) {
            const std::vector<int> p = ParseList(argv[++i]);
            if (!p.empty()) practice.runs.push_back({p[0], p.size() > 1 ? p[1] : 10});
        }
    }
    const int faults = CheckLayout(path);
    std::printf("%d layout faults\n", faults);
    if (!picture.empty()) {
        const bool written = DrawMap(path, ParseList(!windows.empty() ? windows : play), picture);
        std::printf("%s %s\n", written ? "drew the map to" : "could not write", picture.c_str());
        if (!written) return 1;
        if (windows.empty() && play.empty()) return faults ? 4 : 0;
    }
    if (!windows.empty()) {
        return WindowsReport(path, ParseList(windows), spread, tune, practice, jobs, prune) | (faults ? 4 : 0);
    }
    if (robust) return Robust(path, limit, jobs) | (faults ? 4 : 0);
    if (search) return Search(path, limit, jobs) | (faults ? 4 : 0);
    if (!play.empty()) return PlayList(path, ParseList(play), limit, trace) | (faults ? 4 : 0);
    return PlaySimple(path, limit) | (faults ? 4 : 0);
}
