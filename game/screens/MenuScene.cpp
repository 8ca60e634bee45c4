/*
 * Runs the menu: it reads the cursor, turns frames with the left button down into state changes,
 * and updates and draws five panels and a particle trail. The setters have to run before Enter,
 * which passes the Game pointer and the trail picture on. Update goes from cursor to clicks to
 * panels to trail, so Draw shows the states just reached. Each panel has its own state variable,
 * but one cooldown blocks clicks for all five, and opening one panel closes the others.
 */
#include "game/screens/MenuScene.h"

#include <algorithm>
#include <cstdlib>

#include "framework/SoundHelper.h"
#include "framework/SpriteTransformScope.h"
#include "framework/ZqDirect3D.h"
#include "framework/ZqShaderManager.h"
#include "game/Application.h"
#include "game/Game.h"
#include "game/screens/MenuPanelState.h"
#include "game/screens/SaveSlot.h"
#include "framework/ZqTexture.h"
#include "platform/Win32.h"

using DirectX::SimpleMath::Color;
using DirectX::SimpleMath::Matrix;
using DirectX::SimpleMath::Rectangle;
using DirectX::SimpleMath::Vector2;

// A null pointer is ignored and the earlier one stays. The menu does not own the Game, which must
// outlive its use here.
void MenuScene::SetGame(Game* game) {
    if (game) m_game = game;
}

// Null is ignored here too; until a slot is set, a confirmed reset skips the save.
void MenuScene::SetSaveSlot(SaveSlot* slot) {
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
                            const ZqTexture* escapeCaption, const ZqTexture* masterCaption,
                            const ZqTexture* collectorCaption, const ZqTexture* digitBase) {
    m_background = background;
    // The particles don't see this picture until Enter hands it to them.
    m_trail = shower;
    m_plateBase = plateBase;
    // The button plates are one family: the dialog plate is two slots on.
    m_dialogPlate = plateBase ? plateBase + 2 : nullptr;
    m_gameScreenIcon = gameScreenIcon;
    m_titleScreenIcon = titleScreenIcon;
    m_yesIcon = yesIcon;
    m_noIcon = noIcon;
    m_gameScreenCaption = gameScreenCaption;
    m_titleScreenCaption = titleScreenCaption;
    m_yesLabel = yesCaption;
    m_noLabel = noCaption;
    m_titleScreenQuestion = questionMoveTitle;
    m_gameScreenQuestion = questionMoveGame;

    // These three panels keep their pictures from here on. The game-screen and title-screen panels
    // are given theirs in each Draw call instead, which is why the menu stores those itself.
    m_trophyPanel.SetTextures(plateBase, trophyCaption, trophyIcon, escapeCaption, masterCaption, collectorCaption);
    m_resetPanel.SetTextures(plateBase, resetCaption, resetIcon, questionDelete, questionReallyGood, yesCaption,
                             noCaption, yesIcon, noIcon);
    m_soundPanel.SetTextures(plateBase, soundCaption, settingSound, digitBase, soundIcon, plus, minus);
}

void MenuScene::LoadBgm() {
    // "宇宙の彼方から.wav"
    SoundHelper sound;
    // Byte escapes keep the path independent of the source file's encoding. The dot after the last
    // escape also ends it, since a hex digit there would be read as part of the escape.
    sound.CreateSound(m_music, "Assets/Sound/\x89\x46\x92\x88\x82\xCC\x94\xDE\x95\xFB\x82\xA9\x82\xE7.wav",
                                false);
}

int MenuScene::GetSaveSlotIndex() const { return m_saveSlotIndex; }

// Puts the whole menu back to its closed state, so an answer such as TitleScreenYes left over from
// the last visit can't act again.
void MenuScene::Enter() {
    m_gameScreenPanel.Layout();
    m_gameScreenState = MenuPanelState::GameScreenIdle;
    m_resetPanel.Layout();
    m_resetState = MenuPanelState::ResetIdle;
    m_soundPanel.Layout();
    // The panel keeps its own copy of the pointer, so a later SetGame on the menu reaches it at
    // the next Enter.
    m_soundPanel.SetGame(m_game);
    m_soundState = MenuPanelState::SoundIdle;
    m_saveSlotIndex = 0;
    m_trophyPanel.Layout();
    m_trophyPanel.SetGame(m_game);
    m_trophyState = MenuPanelState::TrophyClosed;
    m_titleScreenPanel.Layout();
    m_titleScreenState = MenuPanelState::TitleScreenIdle;

    // With no cooldown, a button already held on entry counts as a click in the first Update.
    m_cooldown = 0;

    m_gameScreenPanel.LayoutIcons();
    m_resetPanel.LayoutIcons();
    m_soundPanel.LayoutIcons();
    m_trophyPanel.LayoutIcons();
    m_titleScreenPanel.LayoutIcons();

    for (Particle& p : m_trailParticles) {
        p.SetTexture(m_trail);
        p.Reset();
        p.Spawn(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, Color{0.0f, 0.0f, 0.0f, 0.0f}, 0, true);
    }
}

void MenuScene::Update(int, int) {
    POINT cursor;
    GetMouseFromCenter(cursor, 640, 360, 32);
    // The same point serves the clicks, the panels and the trail in this frame, so a hit and what
    // is shown for it can't disagree.
    m_mouseX = static_cast<float>(cursor.x);
    m_mouseY = static_cast<float>(cursor.y);

    UpdateClicks();

    m_backgroundWorld = Matrix::Identity;

    // The panels show the states that this frame's clicks produced.
    m_gameScreenPanel.Update(m_mouseX, m_mouseY, m_gameScreenState);
    m_resetPanel.Update(m_mouseX, m_mouseY, m_resetState);
    m_soundPanel.Update(m_mouseX, m_mouseY, m_soundState);
    m_trophyPanel.Update(m_mouseX, m_mouseY, m_trophyState);
    m_titleScreenPanel.Update(m_mouseX, m_mouseY, m_titleScreenState);
    m_gameScreenPanel.UpdateIcons(m_gameScreenState);
    m_resetPanel.UpdateIcons(m_resetState);
    m_soundPanel.UpdateIcons(m_soundState);
    m_trophyPanel.UpdateIcons(m_trophyState);
    m_titleScreenPanel.UpdateIcons(m_titleScreenState);

    for (Particle& p : m_trailParticles) {
        // Each particle draws its own random value. Dividing by 32767.0 keeps the fraction, where
        // an integer division would give 0 for nearly every draw; 16384 becomes about 0.25.
        p.UpdateBurst(m_mouseX, m_mouseY, static_cast<float>(rand() / 32767.0 * 0.5), false);
    }
}

// Takes the state that stands for opening a panel and sets the other four to idle.
// TitleScreenAsking, for example, leaves the title-screen panel alone and closes the game-screen,
// reset, sound and trophy panels.
void MenuScene::CloseOtherPanels(int openedState) {
    const bool opensAPanel = openedState == MenuPanelState::GameScreenAsking ||
                             openedState == MenuPanelState::ResetPressed ||
                             openedState == MenuPanelState::SoundPressed ||
                             openedState == MenuPanelState::TrophyOpen ||
                             openedState == MenuPanelState::TitleScreenAsking;
    // Any other state changes nothing. ResetAsking and SoundOpen fall in this group, so the reset
    // and sound panels must announce themselves with ResetPressed and SoundPressed.
    if (!opensAPanel) return;
    if (openedState != MenuPanelState::GameScreenAsking) m_gameScreenState = MenuPanelState::GameScreenIdle;
    if (openedState != MenuPanelState::ResetPressed) m_resetState = MenuPanelState::ResetIdle;
    if (openedState != MenuPanelState::SoundPressed) m_soundState = MenuPanelState::SoundIdle;
    if (openedState != MenuPanelState::TrophyOpen) m_trophyState = MenuPanelState::TrophyClosed;
    if (openedState != MenuPanelState::TitleScreenAsking) m_titleScreenState = MenuPanelState::TitleScreenIdle;
}

// Moves each panel's state by at most one step per frame with the button down. An answer is stored
// in one step and carried out in the next, wherever the cursor is then. The five switches run one
// after another, and a scene change in one does not stop those after it.
void MenuScene::UpdateClicks() {
    // The cooldown runs down in every frame, pressed or not.
    --m_cooldown;
    // A cooldown of 30 skips the next 29 frames and lets the 30th through, when the count reaches
    // 0.
    if (m_cooldown > 0) return;
    // Undoes the step below zero, so an idle menu doesn't count down without end.
    m_cooldown = 0;

    // No edge detection: every frame with the button down is a click step.
    if ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) == 0) return;
    // The switches below use m_game without further checks.
    if (!m_game) return;
    const float x = m_mouseX;
    const float y = m_mouseY;
    const int fps = Application::GetInstance().m_fps;

    switch (m_gameScreenState) {
        case MenuPanelState::GameScreenIdle:
            if (m_gameScreenPanel.HitButton(x, y) == MenuPanelState::GameScreenAsking) {
                // The state may be set before the call because CloseOtherPanels spares this panel
                // for GameScreenAsking.
                m_gameScreenState = MenuPanelState::GameScreenAsking;
                CloseOtherPanels(MenuPanelState::GameScreenAsking);
            }
            break;
        case MenuPanelState::GameScreenAsking:
            // The question is asked only when the menu was opened from a running stage. Otherwise
            // the next click step goes straight to stage select.
            if (m_game->m_prevState == SceneState::Stage) {
                m_gameScreenState = m_gameScreenPanel.HitDialog(x, y);
            } else {
                m_game->ChangeScene(SceneState::StageSelectEnter);
            }
            break;
        case MenuPanelState::GameScreenYes:
            // Back into the paused stage, which is not entered again.
            m_game->SwitchBgm(SceneState::StageEnter);
            m_game->ChangeScene(SceneState::Stage);
            break;
        case MenuPanelState::GameScreenNo:
            m_gameScreenState = MenuPanelState::GameScreenIdle;
            break;
        default:
            break;
    }

    switch (m_resetState) {
        case MenuPanelState::ResetIdle:
            if (m_resetPanel.HitButton(x, y) == MenuPanelState::ResetPressed) {
                CloseOtherPanels(MenuPanelState::ResetPressed);
                // ResetPressed is never stored; it serves as the hit result and as the argument
                // above. Holding the button can't answer the question by itself, because the
                // button ends at x = -142 and the dialog boxes begin at -10.
                m_resetState = MenuPanelState::ResetAsking;
            }
            break;
        case MenuPanelState::ResetAsking:
            // A miss returns ResetAsking, which leaves the question open.
            m_resetState = m_resetPanel.HitDialog(x, y);
            break;
        case MenuPanelState::ResetYes:
            // Without a save slot the records are cleared in the running game but nothing is
            // saved.
            m_game->m_rankRecord.Reset();
            if (m_saveSlot) m_saveSlot->SaveScore();
            m_resetState = MenuPanelState::ResetIdle;
            break;
        case MenuPanelState::ResetNo:
            m_cooldown = fps;  // one measured second
            m_resetState = MenuPanelState::ResetIdle;
            break;
        default:
            break;
    }

    // Read once, so the step up and the step down start from the same value.
    const int volume = m_game->m_volume;
    switch (m_soundState) {
        case MenuPanelState::SoundIdle:
            if (m_soundPanel.HitButton(x, y) == MenuPanelState::SoundPressed) {
                CloseOtherPanels(MenuPanelState::SoundPressed);
                m_soundState = MenuPanelState::SoundOpen;
            }
            break;
        case MenuPanelState::SoundOpen: {
            // A miss returns SoundOpen, which matches neither answer, so the volume stays as it
            // is.
            const int hit = m_soundPanel.HitDialog(x, y);
            if (hit == MenuPanelState::SoundPlus || hit == MenuPanelState::SoundMinus) {
                // Steps of 10 are held within 0 to 100: 95 goes up to 100 and 5 goes down to 0.
                m_game->SetVolume(hit == MenuPanelState::SoundPlus ? std::min(volume + 10, 100)
                                                                   : std::max(volume - 10, 0));
                m_game->ApplyVolume();
                // Half a second's worth of frames, so a held button repeats about twice a second
                // instead of running to the limit at once.
                m_cooldown = fps / 2;
            }
            break;
        }
        // SoundOpen has no click that closes it; the panel closes when another one opens or the
        // menu is entered again.
        default:
            break;
    }

    switch (m_trophyState) {
        case MenuPanelState::TrophyClosed:
            if (m_trophyPanel.HitButton(x, y) == MenuPanelState::TrophyOpen) {
                CloseOtherPanels(MenuPanelState::TrophyOpen);
                m_trophyState = MenuPanelState::TrophyOpen;
            }
            break;
        // An open trophy panel ignores clicks here and likewise closes through CloseOtherPanels or
        // Enter.
        default:
            break;
    }

    switch (m_titleScreenState) {
        case MenuPanelState::TitleScreenIdle:
            if (m_titleScreenPanel.HitButton(x, y) == MenuPanelState::TitleScreenAsking) {
                CloseOtherPanels(MenuPanelState::TitleScreenAsking);
                m_titleScreenState = MenuPanelState::TitleScreenAsking;
            }
            break;
        case MenuPanelState::TitleScreenAsking:
            m_titleScreenState = m_titleScreenPanel.HitDialog(x, y);
            break;
        case MenuPanelState::TitleScreenYes:
            // The state stays at TitleScreenYes until Enter resets it.
            m_game->ChangeScene(SceneState::TitleEnter);
            break;
        case MenuPanelState::TitleScreenNo:
            m_titleScreenState = MenuPanelState::TitleScreenIdle;
            break;
        default:
            break;
    }
}

void MenuScene::Draw() {
    ZqSpriteShader& sprite = ZqShaderManager::GetInstance().m_spriteShader;
    // Coming from a stage, the menu paints no background and leaves what is already on screen. A
    // missing Game counts as not coming from a stage.
    if (!m_game || m_game->m_prevState != SceneState::Stage) {
        {
            SpriteTransformScope scope(m_backgroundWorld);
            const Rectangle source{0, 0, 1280, 720};
            const Color white{1.0f, 1.0f, 1.0f, 1.0f};
            const Vector2 pivot{0.5f, 0.5f};
            sprite.DrawTex(m_background, 0, 0, 1280, 720, &source, &white, &pivot);
        }
        const Color dim{0.0f, 0.0f, 0.0f, 0.5f};
        sprite.DrawBox(0, 0, 640, 360, &dim, true);
    }

    m_gameScreenPanel.Draw(m_gameScreenState, m_plateBase, m_dialogPlate, m_gameScreenCaption, m_gameScreenQuestion,
                           m_yesLabel, m_noLabel);
    m_resetPanel.Draw(m_resetState);
    m_soundPanel.Draw(m_soundState);
    m_trophyPanel.Draw(m_trophyState);
    m_titleScreenPanel.Draw(m_titleScreenState, m_plateBase, m_dialogPlate, m_titleScreenCaption,
                            m_titleScreenQuestion, m_yesLabel, m_noLabel);

    // Icons lie above every plate.
    m_gameScreenPanel.DrawIcons(m_gameScreenState, m_gameScreenIcon, m_yesIcon, m_noIcon);
    m_resetPanel.DrawIcons(m_resetState);
    m_soundPanel.DrawIcons(m_soundState);
    m_trophyPanel.DrawIcons(m_trophyState);
    m_titleScreenPanel.DrawIcons(m_titleScreenState, m_titleScreenIcon, m_yesIcon, m_noIcon);

    // The trail is added to the colours beneath it. Alpha blending has to be put back afterwards,
    // or whatever is drawn next would be added as well.
    ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Add);
    for (const Particle& p : m_trailParticles) p.Draw();
    ZqDirect3D::GetInstance().SetBlendState(ZqBlendMode::Alpha);
}
