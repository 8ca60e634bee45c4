#pragma once
#include <array>
#include <memory>

#include "game/screens/Widget.h"
#include "platform/SimpleMath.h"

class Game;
class ZqTexture;
class ZqSoundInstance;

// The end credits: four phrases scrolling up over the back picture, faster
// while the left button is held; then the title.
class EndCreditsScene {
public:
    ~EndCreditsScene();

    void SetGame(Game* game);
    void SetTextures(const ZqTexture* back, const ZqTexture* congratulation, const ZqTexture* roll1,
                     const ZqTexture* roll2, const ZqTexture* roll3);
    void LoadBgm();
    void Enter();
    void Update();
    void Draw();
    void Scroll();
    void DrawPhrases();

    const ZqTexture* m_back = nullptr;
    const ZqTexture* m_congratulation = nullptr;
    const ZqTexture* m_roll1 = nullptr;
    const ZqTexture* m_roll2 = nullptr;
    const ZqTexture* m_roll3 = nullptr;
    // Game::SwitchBgm and Game::ApplyVolume drive this directly.
    std::shared_ptr<ZqSoundInstance> m_music;
    DirectX::SimpleMath::Matrix m_backgroundWorld;
    std::array<Widget, 4> m_phrases;  // Congratulation, EndRoll1, EndRoll2, EndRoll3
    float m_scrolled = 0.0f;          // pixels
    Game* m_game = nullptr;
};
