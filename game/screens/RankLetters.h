#pragma once
#include "platform/SimpleMath.h"

// The rank letters as the result and stage-select screens show them. 'S' sits at
// the letter base, 'A' to 'E' follow it; anything else has no picture.
// Returns the offset from the letter base, or -1 for a byte with no letter.
inline int RankLetterOffset(char letter)
{
    switch (letter) {
    case 'S': return 0;
    case 'A': return 1;
    case 'B': return 2;
    case 'C': return 3;
    case 'D': return 4;
    case 'E': return 5;
    default: return -1;
    }
}

// The fixed colours of 'A' to 'E'; 'S' takes its colour from the cycle below.
inline DirectX::SimpleMath::Color RankLetterColour(char letter)
{
    using DirectX::SimpleMath::Color;
    switch (letter) {
    case 'A': return Color(1.0f, 0.0f, 0.0f, 1.0f);
    case 'B': return Color(0.1f, 0.1f, 0.9f, 0.9f);
    case 'C': return Color(1.0f, 0.0f, 1.0f, 1.0f);
    case 'D': return Color(0.0f, 1.0f, 0.5f, 0.9f);
    case 'E': return Color(0.8f, 0.5f, 0.0f, 0.9f);
    default: return Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

// The glowing 'S' runs through green, blue, yellow, magenta, cyan and one frame of
// black. The timer is stepped once per drawn frame; how fast it moves is the
// screen's choice (0.03 on the result screen, 0.05 on stage select).
struct SRankColourCycle {
    int index = 0;
    int step = 0;
    float timer = 0.0f;

    void Reset()
    {
        index = 0;
        step = 0;
        timer = 0.0f;
    }

    DirectX::SimpleMath::Color Advance(float increment)
    {
        using DirectX::SimpleMath::Color;
        timer += increment;
        if (timer >= 0.5f) {
            ++step;
            timer = 0.0f;
        }
        if (step == 1) {
            ++index;
            step = 0;
        }
        switch (index) {
        case 0: return Color(0.0f, 1.0f, 0.0f, 1.0f);
        case 1: return Color(0.0f, 0.0f, 1.0f, 1.0f);
        case 2: return Color(1.0f, 1.0f, 0.0f, 1.0f);
        case 3: return Color(1.0f, 0.0f, 1.0f, 1.0f);
        case 4: return Color(0.0f, 1.0f, 1.0f, 1.0f);
        case 5:
            // Black shows for this one frame; green follows.
            index = 0;
            return Color(0.0f, 0.0f, 0.0f, 1.0f);
        default: return Color(1.0f, 1.0f, 1.0f, 1.0f);
        }
    }
};
