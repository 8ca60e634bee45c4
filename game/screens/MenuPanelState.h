#pragma once

// One numbering shared by the menu's five panels; each panel uses only its own range.
struct MenuPanelState {
    enum : int {
        GameScreenIdle = 0,
        GameScreenAsking = 1,
        GameScreenYes = 2,
        GameScreenNo = 3,
        ResetIdle = 4,
        ResetPressed = 5,
        ResetAsking = 6,
        ResetYes = 7,
        ResetNo = 8,
        SoundIdle = 9,
        SoundPressed = 10,
        SoundOpen = 11,
        SoundPlus = 12,
        SoundMinus = 13,
        TrophyClosed = 14,
        TrophyOpen = 15,
        TitleScreenIdle = 19,
        TitleScreenAsking = 20,
        TitleScreenYes = 21,
        TitleScreenNo = 22,
    };
};
