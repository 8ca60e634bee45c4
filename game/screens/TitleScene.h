#pragma once
#include <array>
#include <memory>

class Game;
class ZqTexture;
class ZqSoundInstance;

// The title screen over its own background map.
class TitleScene {
public:
    // Game::SwitchBgm plays and pauses this directly.
    std::shared_ptr<ZqSoundInstance> m_music;

    std::array<const ZqTexture*, 12> m_textures{};
    Game* m_game = nullptr;

    void SetGame(Game* game);
    void SetTextures(const ZqTexture* astronaut, const ZqTexture* background, const ZqTexture* tileBase,
                     const ZqTexture* star, const ZqTexture* trail, const ZqTexture* buttonPlate,
                     const ZqTexture* startIcon, const ZqTexture* menuIcon, const ZqTexture* menuCaption,
                     const ZqTexture* startCaption, const ZqTexture* gameTitle, const ZqTexture* footer);
    void LoadBgm();
    void Enter();
    void Update(int mouseX, int mouseY);
    void Draw();
};
