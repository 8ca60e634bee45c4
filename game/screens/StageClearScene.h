#pragma once
#include <array>

class Game;
class ZqTexture;

// The stage-clear screen: clear time, rank and the way on to stage select.
class StageClearScene {
public:
    std::array<const ZqTexture*, 12> m_textures{};
    Game* m_game = nullptr;

    void SetGame(Game* game);
    void SetTextures(const ZqTexture* background, const ZqTexture* star, const ZqTexture* trail,
                     const ZqTexture* buttonPlate, const ZqTexture* colon, const ZqTexture* stageClearCaption,
                     const ZqTexture* nextCaption, const ZqTexture* clearTimeCaption, const ZqTexture* rankCaption,
                     const ZqTexture* rankLetterBase, const ZqTexture* smallBoard, const ZqTexture* largeBoard);
    void Enter();
    char ComputeRank();
    void Update(int mouseX, int mouseY);
    void Draw();
};
