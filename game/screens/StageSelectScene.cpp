#include "game/screens/StageSelectScene.h"

void StageSelectScene::SetGame(Game* game)
{
    m_game = game;
}

void StageSelectScene::SetTextures(const ZqTexture* background, const ZqTexture* tileBase, const ZqTexture* star,
                                   const ZqTexture* trail, const ZqTexture* buttonPlate,
                                   const ZqTexture* startCaption, const ZqTexture* cancelCaption,
                                   const ZqTexture* backCaption, const ZqTexture* bestRankCaption,
                                   const ZqTexture* rankLetterBase, const ZqTexture* smallBoard,
                                   const ZqTexture* stageCaption, const ZqTexture* digitBase,
                                   const ZqTexture* upArrow, const ZqTexture* downArrow)
{
    m_textures = {background,      tileBase,       star,       trail,        buttonPlate,
                  startCaption,    cancelCaption,  backCaption, bestRankCaption, rankLetterBase,
                  smallBoard,      stageCaption,   digitBase,  upArrow,      downArrow};
}

void StageSelectScene::Enter() {}
void StageSelectScene::Update(int, int) {}
void StageSelectScene::Draw() {}
