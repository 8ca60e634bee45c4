#pragma once
#include <array>

class Game;
class ZqTexture;

// Stage select: seven stage panels, their best ranks and the way back to the title.
class StageSelectScene {
public:
    int selectedStage = 0;  // 0..6, read by the stage enter and stage-clear steps

    std::array<const ZqTexture*, 15> m_textures{};
    Game* m_game = nullptr;

    void SetGame(Game* game);
    void SetTextures(const ZqTexture* background, const ZqTexture* tileBase, const ZqTexture* star,
                     const ZqTexture* trail, const ZqTexture* buttonPlate, const ZqTexture* startCaption,
                     const ZqTexture* cancelCaption, const ZqTexture* backCaption, const ZqTexture* bestRankCaption,
                     const ZqTexture* rankLetterBase, const ZqTexture* smallBoard, const ZqTexture* stageCaption,
                     const ZqTexture* digitBase, const ZqTexture* upArrow, const ZqTexture* downArrow);
    void Enter();
    void Update(int mouseX, int mouseY);
    void Draw();
};
