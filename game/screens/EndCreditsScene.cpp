#include "game/screens/EndCreditsScene.h"

#include "framework/SoundHelper.h"

void EndCreditsScene::SetGame(Game* game)
{
    m_game = game;
}

void EndCreditsScene::SetTextures(const ZqTexture* back, const ZqTexture* congratulation, const ZqTexture* roll1,
                                  const ZqTexture* roll2, const ZqTexture* roll3)
{
    m_textures = {back, congratulation, roll1, roll2, roll3};
}

void EndCreditsScene::LoadBgm()
{
    SoundHelper sound;
    sound.CreateSound(m_music, "Assets/Sound/Blind_Stars.wav", false);
}

void EndCreditsScene::Enter() {}
void EndCreditsScene::Update() {}
void EndCreditsScene::Draw() {}
