/*
 * Scrolls four full-screen phrases over a fixed back picture and then asks the game for the title.
 * Enter puts the phrases in a column and clears the distance; each Update moves them and rebuilds
 * their matrices, which Draw only reads. Textures and the game pointer must be set beforehand.
 */
#include "game/screens/EndCreditsScene.h"

#include "framework/MathHelpers.h"
#include "framework/SoundHelper.h"
#include "framework/SpriteTransformScope.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqSoundInstance.h"
#include "game/Game.h"
#include "platform/Win32.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Matrix;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

namespace {
// Three screen heights plus the last phrase's own: it has just left the top.
constexpr float kScrollLength = 2880.0f;

void DrawFullScreen(const ZqTexture* texture) {
    const Rectangle source{0, 0, 1280, 720};
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const Vector2 pivot{0.5f, 0.5f};
    ZqShaderManager::GetInstance().m_spriteShader.DrawTex(texture, 0, 0, 1280, 720, &source, &white, &pivot);
}
}  // namespace

EndCreditsScene::~EndCreditsScene() { m_music.reset(); }

void EndCreditsScene::SetGame(Game* game) { m_game = game; }

void EndCreditsScene::SetTextures(const ZqTexture* back, const ZqTexture* congratulation, const ZqTexture* roll1,
                                  const ZqTexture* roll2, const ZqTexture* roll3) {
    m_back = back;
    m_congratulation = congratulation;
    m_roll1 = roll1;
    m_roll2 = roll2;
    m_roll3 = roll3;
}

void EndCreditsScene::LoadBgm() {
    SoundHelper sound;
    sound.CreateSound(m_music, "Assets/Sound/Blind_Stars.wav", false);
}

void EndCreditsScene::Enter() {
    // The phrases start one screen height, 720, apart, so they follow each other without gap or
    // overlap. The first is already in view.
    m_phrases[0].x = 140.0f;
    m_phrases[0].y = 0.0f;
    m_phrases[1].x = 0.0f;
    m_phrases[1].y = -720.0f;
    m_phrases[2].x = 0.0f;
    m_phrases[2].y = -1440.0f;
    m_phrases[3].x = 0.0f;
    m_phrases[3].y = -2160.0f;
    // Without this a second showing would start at the old distance and end on its first Update.
    m_scrolled = 0.0f;
}

void EndCreditsScene::Update() {
    m_backgroundWorld = Matrix::Identity;
    Scroll();
}

void EndCreditsScene::Scroll() {
    for (Widget& w : m_phrases) w.y += 1.0f;
    m_scrolled += 1.0f;
    // Holding the left button speeds the scroll up; nothing skips it.
    if (GetAsyncKeyState(VK_LBUTTON) & 0x8000) {
        // Comes on top of the normal step, so a held button moves 4 pixels per Update: 720 Updates
        // for the whole scroll instead of 2880. The distance must grow by the same amount as the
        // phrases, or the credits would end too early or too late.
        for (Widget& w : m_phrases) w.y += 3.0f;
        m_scrolled += 3.0f;
    }
    // Built after both moves, so Draw shows this Update's positions.
    for (Widget& w : m_phrases) MakeTransform(&w.world, 3, 1.0f, 1.0f, 1.0f, 0.0f, w.x, w.y);
    if (m_scrolled >= kScrollLength && m_game) m_game->ChangeScene(SceneState::TitleEnter);
}

void EndCreditsScene::Draw() {
    {
        SpriteTransformScope scope(m_backgroundWorld);
        DrawFullScreen(m_back);
    }
    DrawPhrases();
}

void EndCreditsScene::DrawPhrases() {
    // Same order as m_phrases; the index pairs picture and position.
    const ZqTexture* pictures[] = {m_congratulation, m_roll1, m_roll2, m_roll3};
    for (size_t i = 0; i < m_phrases.size(); ++i) {
        SpriteTransformScope scope(m_phrases[i].world);
        DrawFullScreen(pictures[i]);
    }
}
