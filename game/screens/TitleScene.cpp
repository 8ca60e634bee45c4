#include "game/screens/TitleScene.h"

#include "framework/SoundHelper.h"

void TitleScene::SetGame(Game* game)
{
    if (game) m_game = game;
}

void TitleScene::SetTextures(const ZqTexture* astronaut, const ZqTexture* background, const ZqTexture* tileBase,
                             const ZqTexture* star, const ZqTexture* trail, const ZqTexture* buttonPlate,
                             const ZqTexture* startIcon, const ZqTexture* menuIcon, const ZqTexture* menuCaption,
                             const ZqTexture* startCaption, const ZqTexture* gameTitle, const ZqTexture* footer)
{
    m_textures = {astronaut, background,  tileBase,    star,         trail,     buttonPlate,
                  startIcon, menuIcon,    menuCaption, startCaption, gameTitle, footer};
}

void TitleScene::LoadBgm()
{
    SoundHelper sound;
    sound.CreateSound(m_music, "Assets/Sound/\x89\x71\x90\xAF\x82\xCC\x96\xE9.wav", false);
}

void TitleScene::Enter() {}
void TitleScene::Update(int, int) {}
void TitleScene::Draw() {}
