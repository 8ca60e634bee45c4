#pragma once
#include <array>
#include <memory>

class Game;
class ZqTexture;
class ZqSoundInstance;

// The end credits: four phrases scrolling up over the back picture.
class EndCreditsScene {
public:
    std::array<const ZqTexture*, 5> m_textures{};
    // Game::SwitchBgm and Game::ApplyVolume drive this directly.
    std::shared_ptr<ZqSoundInstance> m_music;
    Game* m_game = nullptr;

    void SetGame(Game* game);
    void SetTextures(const ZqTexture* back, const ZqTexture* congratulation, const ZqTexture* roll1,
                     const ZqTexture* roll2, const ZqTexture* roll3);
    void LoadBgm();
    void Enter();
    void Update();
    void Draw();
};
