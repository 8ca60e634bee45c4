#include "game/screens/StageClearScene.h"

void StageClearScene::SetGame(Game* game)
{
    m_game = game;
}

void StageClearScene::SetTextures(const ZqTexture* background, const ZqTexture* star, const ZqTexture* trail,
                                  const ZqTexture* buttonPlate, const ZqTexture* colon,
                                  const ZqTexture* stageClearCaption, const ZqTexture* nextCaption,
                                  const ZqTexture* clearTimeCaption, const ZqTexture* rankCaption,
                                  const ZqTexture* rankLetterBase, const ZqTexture* smallBoard,
                                  const ZqTexture* largeBoard)
{
    m_textures = {background,  star,        trail,       buttonPlate,    colon,      stageClearCaption,
                  nextCaption, clearTimeCaption, rankCaption, rankLetterBase, smallBoard, largeBoard};
}

void StageClearScene::Enter() {}

// Until the rank is computed from the clear time and oxygen, 'X' never beats a stored letter.
char StageClearScene::ComputeRank()
{
    return 'X';
}

void StageClearScene::Update(int, int) {}
void StageClearScene::Draw() {}
