#pragma once
// A route as a player times it: every press of Space counted from a cue the player
// can see, the landing or the cling just before it, or the press before it. The
// designer's bench (mapcheck) and the stage design tests both drive the astronaut
// with it, so a press list found frame for frame can be replayed the way a person
// plays: wait for the landing, count a beat, press.
#include <cmath>
#include <vector>

#include "game/world/Player.h"

namespace cueroute {

enum class Cue { Press, Land, Cling };

inline const char* CueName(Cue cue) { return cue == Cue::Press ? "press" : cue == Cue::Land ? "land" : "cling"; }

// Press `beat` frames after the count-th cue of its kind since the previous press
// (the stage's first frame stands in for the press before the first one).
struct Step {
    Cue cue = Cue::Press;
    int count = 1;
    int beat = 0;
};

// What a player sees happen to the astronaut after a frame.
struct Event {
    int frame = 0;
    Cue cue = Cue::Land;
    float x = 0.0f;
    float y = 0.0f;
};

// Standing on something: the ground, a platform's top.
inline bool Grounded(const Player& player) {
    return !player.IsClinging() && (player.IsOnPlatform() || (!player.IsJumping() && player.GetVelocity().y == 0.0f));
}

// Inside a black hole's pull. The hole's own flag lasts only within the frame it is
// set in; the spin it gives the astronaut lasts until the drop.
inline bool Captured(const Player& player) { return player.m_rotation != 0.0f; }

// Turns the astronaut's state after each frame into landing and cling events.
class Watch {
public:
    // Call after the stage's update of `frame`; true when something happened.
    bool Observe(int frame, const Player& player, Event& event) {
        const bool grounded = Grounded(player);
        const bool clinging = player.IsClinging();
        bool happened = false;
        if (grounded && !m_grounded) {
            event = {frame, Cue::Land, player.GetPosition().x, player.GetPosition().y};
            happened = true;
        } else if (clinging && !m_clinging) {
            event = {frame, Cue::Cling, player.GetPosition().x, player.GetPosition().y};
            happened = true;
        }
        m_grounded = grounded;
        m_clinging = clinging;
        return happened;
    }

private:
    bool m_grounded = false;   // the astronaut enters every stage in mid-air
    bool m_clinging = false;
};

// The cue of each press in a frame-for-frame list, from the events of a replay of it.
inline std::vector<Step> StepsFrom(const std::vector<int>& presses, const std::vector<Event>& events) {
    std::vector<Step> steps;
    int previous = -1;
    for (int press : presses) {
        Step step{Cue::Press, 1, press - previous};
        int lands = 0, clings = 0;
        for (const Event& e : events) {
            if (e.frame < previous || e.frame >= press) continue;
            const int count = e.cue == Cue::Land ? ++lands : ++clings;
            step = {e.cue, count, press - e.frame};
        }
        steps.push_back(step);
        previous = press;
    }
    return steps;
}

// Where one timing of a press leads: the first landing or cling after it, the cue
// the later presses are timed from.
struct Arrival {
    int kind = 0;   // 0 lost the route (a restart, a black hole, nothing in time), 1 landed, 2 cleared, 3 clung
    float x = 0.0f, y = 0.0f;
    float lost = 0.0f;   // oxygen the stretch cost, a skull's whole bill counted when it starts
    bool platform = false;

    // The stretch ends at the first landing or cling seen after the press.
    void Reach(const Event& event, const Player& player) {
        kind = event.cue == Cue::Land ? 1 : 3;
        x = event.x;
        y = event.y;
        platform = event.cue == Cue::Land && player.IsOnPlatform();
    }
};

// One landing place: both on a moving platform, or on one floor within a few pixels.
inline bool SameLanding(const Arrival& a, const Arrival& b) {
    return (a.platform && b.platform) || (std::fabs(a.y - b.y) < 8.0f && std::fabs(a.x - b.x) < 256.0f);
}

// A timing keeps the route when its first landing or cling is the route's own: the
// same floor, or the same face of a wall within half a cell (a wall-jump from further
// off goes elsewhere), with no more oxygen lost. A clear is the same arrival only when
// the route's own timing also clears before it lands or clings anywhere.
inline bool SameArrival(const Arrival& a, const Arrival& own) {
    if (own.kind == 0 || a.kind != own.kind) return false;
    if (a.kind == 2) return true;
    if (a.lost > own.lost + 1.5f) return false;
    if (a.kind == 3) return std::fabs(a.x - own.x) <= 32.0f && std::fabs(a.y - own.y) <= 32.0f;
    return SameLanding(a, own);
}

// Plays a list of steps: ask PressNow before each frame's update, Observe after it.
class Pacer {
public:
    explicit Pacer(std::vector<Step> steps) : m_steps(std::move(steps)) { Arm(-1); }

    bool PressNow(int frame) {
        if (m_target < 0 || frame < m_target) return false;
        if (frame <= m_lastPress + 1) return false;   // Space has to come up between two presses
        m_lastPress = frame;
        ++m_next;
        Arm(frame);
        return true;
    }

    // Returns the event, if any, so callers can keep their own account.
    bool Observe(int frame, const Player& player, Event& event) {
        if (!m_watch.Observe(frame, player, event)) return false;
        if (m_next < m_steps.size() && m_target < 0) {
            const Step& step = m_steps[m_next];
            int& seen = event.cue == Cue::Land ? m_lands : m_clings;
            ++seen;
            if (step.cue == event.cue && seen == step.count) m_target = frame + step.beat;
        }
        return true;
    }

    size_t PressesDone() const { return m_next; }
    int LastPress() const { return m_lastPress; }
    // The frame the next press is due, -1 while its cue has not come yet.
    int Target() const { return m_target; }
    void SetTarget(int frame) { m_target = frame; }
    const std::vector<Step>& Steps() const { return m_steps; }

private:
    void Arm(int frame) {
        m_lands = m_clings = 0;
        m_target = -1;
        if (m_next < m_steps.size() && m_steps[m_next].cue == Cue::Press) m_target = frame + m_steps[m_next].beat;
    }

    std::vector<Step> m_steps;
    Watch m_watch;
    size_t m_next = 0;
    int m_target = -1;
    int m_lastPress = -100;
    int m_lands = 0;
    int m_clings = 0;
};

}  // namespace cueroute
