#pragma once
#include <array>
#include <memory>

#include "framework/HelperBundle.h"
#include "game/screens/MenuGameScreenPanel.h"
#include "game/screens/MenuResetPanel.h"
#include "game/screens/MenuSoundPanel.h"
#include "game/screens/MenuTitleScreenPanel.h"
#include "game/screens/MenuTrophyPanel.h"
#include "game/world/Particle.h"
#include "platform/SimpleMath.h"

class Game;
class SaveSlot;
class ZqTexture;
class ZqSoundInstance;

// The menu: game screen, reset, sound, trophy and title-screen panels over a
// dimmed screen. One click state machine drives all five.
class MenuScene {
public:
    void SetGame(Game* game);
    void SetSaveSlot(SaveSlot* slot);
    void SetTextures(const ZqTexture* background, const ZqTexture* shower, const ZqTexture* plateBase,
                     const ZqTexture* gameScreenIcon, const ZqTexture* resetIcon, const ZqTexture* soundIcon,
                     const ZqTexture* trophyIcon, const ZqTexture* titleScreenIcon, const ZqTexture* yesIcon,
                     const ZqTexture* noIcon, const ZqTexture* gameScreenCaption, const ZqTexture* resetCaption,
                     const ZqTexture* soundCaption, const ZqTexture* trophyCaption,
                     const ZqTexture* titleScreenCaption, const ZqTexture* yesCaption, const ZqTexture* noCaption,
                     const ZqTexture* questionMoveTitle, const ZqTexture* questionMoveGame,
                     const ZqTexture* questionDelete, const ZqTexture* questionReallyGood,
                     const ZqTexture* settingSound, const ZqTexture* plus, const ZqTexture* minus,
                     const ZqTexture* escapeCaption, const ZqTexture* masterCaption,
                     const ZqTexture* collectorCaption, const ZqTexture* digitBase);
    void LoadBgm();
    int GetSaveSlotIndex() const;
    void Enter();
    // The arguments are Game's mouse point; the menu reads the cursor itself.
    void Update(int mouseX, int mouseY);
    void Draw();
    void CloseOtherPanels(int openedState);
    void UpdateClicks();

    // Pictures the menu keeps; the panels' own go to them in SetTextures.
    const ZqTexture* m_background = nullptr;
    const ZqTexture* m_plateBase = nullptr;
    const ZqTexture* m_dialogPlate = nullptr;
    const ZqTexture* m_gameScreenIcon = nullptr;
    const ZqTexture* m_titleScreenIcon = nullptr;
    const ZqTexture* m_yesIcon = nullptr;
    const ZqTexture* m_noIcon = nullptr;
    const ZqTexture* m_gameScreenCaption = nullptr;
    const ZqTexture* m_titleScreenCaption = nullptr;
    const ZqTexture* m_yesLabel = nullptr;
    const ZqTexture* m_noLabel = nullptr;
    const ZqTexture* m_gameScreenQuestion = nullptr;
    const ZqTexture* m_titleScreenQuestion = nullptr;
    const ZqTexture* m_trail = nullptr;
    // Game::SwitchBgm and Game::ApplyVolume drive this directly; it also plays in stage select.
    std::shared_ptr<ZqSoundInstance> m_music;
    int m_gameScreenState = 0;
    int m_resetState = 0;
    int m_soundState = 0;
    int m_trophyState = 0;
    int m_titleScreenState = 0;
    int m_saveSlotIndex = 0;
    int m_cooldown = 0;  // frames in which clicks are ignored
    MenuGameScreenPanel m_gameScreenPanel;
    MenuResetPanel m_resetPanel;
    MenuSoundPanel m_soundPanel;
    MenuTrophyPanel m_trophyPanel;
    MenuTitleScreenPanel m_titleScreenPanel;
    HelperBundle m_helpers;
    float m_mouseX = 0.0f;
    float m_mouseY = 0.0f;
    Game* m_game = nullptr;
    SaveSlot* m_saveSlot = nullptr;
    DirectX::SimpleMath::Matrix m_backgroundWorld;
    std::array<Particle, 200> m_trailParticles;
};
