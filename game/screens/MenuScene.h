#pragma once
#include <array>
#include <memory>

class Game;
class SaveSlot;
class ZqTexture;
class ZqSoundInstance;

// The menu: game screen, reset, sound, trophy and title-screen panels over a dimmed screen.
class MenuScene {
public:
    std::array<const ZqTexture*, 28> m_textures{};
    // Game::SwitchBgm and Game::ApplyVolume drive this directly; it also plays in stage select.
    std::shared_ptr<ZqSoundInstance> m_music;
    int m_saveSlotIndex = 0;
    Game* m_game = nullptr;
    SaveSlot* m_saveSlot = nullptr;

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
                     const ZqTexture* escapeMedal, const ZqTexture* masterMedal, const ZqTexture* collectorMedal,
                     const ZqTexture* digitBase);
    void LoadBgm();
    int GetSaveSlotIndex() const;
    void Enter();
    void Update(int mouseX, int mouseY);
    void Draw();
};
