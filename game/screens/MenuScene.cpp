#include "game/screens/MenuScene.h"

#include "framework/SoundHelper.h"

void MenuScene::SetGame(Game* game)
{
    if (game) m_game = game;
}

void MenuScene::SetSaveSlot(SaveSlot* slot)
{
    if (slot) m_saveSlot = slot;
}

void MenuScene::SetTextures(const ZqTexture* background, const ZqTexture* shower, const ZqTexture* plateBase,
                            const ZqTexture* gameScreenIcon, const ZqTexture* resetIcon, const ZqTexture* soundIcon,
                            const ZqTexture* trophyIcon, const ZqTexture* titleScreenIcon, const ZqTexture* yesIcon,
                            const ZqTexture* noIcon, const ZqTexture* gameScreenCaption,
                            const ZqTexture* resetCaption, const ZqTexture* soundCaption,
                            const ZqTexture* trophyCaption, const ZqTexture* titleScreenCaption,
                            const ZqTexture* yesCaption, const ZqTexture* noCaption,
                            const ZqTexture* questionMoveTitle, const ZqTexture* questionMoveGame,
                            const ZqTexture* questionDelete, const ZqTexture* questionReallyGood,
                            const ZqTexture* settingSound, const ZqTexture* plus, const ZqTexture* minus,
                            const ZqTexture* escapeMedal, const ZqTexture* masterMedal,
                            const ZqTexture* collectorMedal, const ZqTexture* digitBase)
{
    m_textures = {background,        shower,           plateBase,          gameScreenIcon,
                  resetIcon,         soundIcon,        trophyIcon,         titleScreenIcon,
                  yesIcon,           noIcon,           gameScreenCaption,  resetCaption,
                  soundCaption,      trophyCaption,    titleScreenCaption, yesCaption,
                  noCaption,         questionMoveTitle, questionMoveGame,  questionDelete,
                  questionReallyGood, settingSound,    plus,               minus,
                  escapeMedal,       masterMedal,      collectorMedal,     digitBase};
}

void MenuScene::LoadBgm()
{
    SoundHelper sound;
    sound.CreateSound(m_music, "Assets/Sound/\x89\x46\x92\x88\x82\xCC\x94\xDE\x95\xFB\x82\xA9\x82\xE7.wav", false);
}

int MenuScene::GetSaveSlotIndex() const
{
    return m_saveSlotIndex;
}

void MenuScene::Enter()
{
    m_saveSlotIndex = 0;
}

void MenuScene::Update(int, int) {}
void MenuScene::Draw() {}
