#pragma once
#include <array>
#include <string>

#include "framework/HelperBundle.h"
#include "framework/ZqTexture.h"
#include "game/screens/EndCreditsScene.h"
#include "game/screens/MenuScene.h"
#include "game/screens/RankRecord.h"
#include "game/screens/SaveSlot.h"
#include "game/screens/StageClearScene.h"
#include "game/screens/StageSelectScene.h"
#include "game/screens/TitleScene.h"
#include "game/world/StageScene.h"

// The scene machine's states. Enter states prepare their scene and move on to its running
// state in the same frame.
struct SceneState {
    enum : int {
        TitleEnter = 0,
        Title = 1,
        StageEnterFromSlot = 2,
        StageEnter = 3,
        Stage = 4,
        StageSelectEnter = 5,
        StageSelect = 6,
        MenuEnter = 7,
        Menu = 8,
        StageClearEnter = 9,
        StageClear = 10,
        EndCreditsEnter = 11,
        EndCredits = 12,
    };
};

// The number of a slot of the texture table. Families are contiguous and reached as first + k.
struct TextureSlot {
    enum : int {
        Astronaut = 0,
        Background = 3,
        TileBase = 4,
        DamageBase = 39,
        OxygenBase = 42,
        DigitBase = 48,
        PlateBase = 59,
        ClockBase = 71,
        RankLetterBase = 103,
        Count = 126,
    };
};

// Owns the whole game: every scene by value, the records, the volume and the texture table.
// Everything is public: scenes and map objects reach in through the pointer they hold.
class Game {
public:
    struct MousePoint {
        int x = 0;
        int y = 0;
    };

    HelperBundle m_helpers;
    TitleScene m_titleScene;
    StageScene m_stageScene;
    StageSelectScene m_stageSelectScene;
    std::array<SaveSlot, 3> m_saveSlots;
    RankRecord m_rankRecord;
    MenuScene m_menuScene;
    StageClearScene m_stageClearScene;
    EndCreditsScene m_endCreditsScene;
    int m_state = SceneState::TitleEnter;
    int m_prevState = SceneState::TitleEnter;
    MousePoint m_mouse;
    int m_volume = 0;
    std::array<ZqTexture, TextureSlot::Count> m_textures;

    Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The one Game, built on first use; it is far too large for a stack.
    static Game& GetInstance();

    void Init();
    void Update();
    void Draw();
    void ChangeScene(int state);

    void LoadTextures();
    void Release();

    void SwitchBgm(int state);
    void SetVolume(int volume);
    void ApplyVolume();

    // The whole percent a started track plays at: the volume's share of k, truncated.
    static int MusicPercent(int volume, int k);

    // The map file of a stage index 0..6: "Assets/Data/Map/new_Stage1.txt" for index 0.
    static std::string MapPath(int stageIndex);

private:
    void DrawBackground();
    void EnterStage();
};
