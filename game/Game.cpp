/*
 * Runs the game's scenes as a state machine and starts, switches and scales their music. Init ties
 * every scene to this object, loads pictures and sounds, and must run before the first Update.
 * Each Update takes one branch by m_state: an enter branch prepares its scene, sets the running
 * state and updates the scene at once. Scenes move on through ChangeScene, which only writes the
 * state, so a requested enter branch waits for the next Update and a Draw in between shows just
 * the background.
 */
#include "game/Game.h"

#include "framework/SoundHelper.h"
#include "framework/ZqShaderManager.h"
#include "framework/ZqSoundInstance.h"

Game& Game::GetInstance()
{
    // Scenes and save slots keep the raw pointer to this object that Init gives them, so its
    // address must stay fixed until exit; a function-local static guarantees that.
    static Game game;
    return game;
}

void Game::Init()
{
    m_helpers.SeedRandom();
    m_state = SceneState::TitleEnter;
    m_prevState = SceneState::TitleEnter;
    LoadTextures();

    // Each slot gets its paths and its owner before slot 0 is read below. Slot 0 is the one the
    // game works with; another slot is loaded only on the StageEnterFromSlot path.
    m_saveSlots[0].SetPaths("Assets/Data/Score/Score1.dat", "Assets/Data/Save/Save1.dat");
    m_saveSlots[1].SetPaths("Assets/Data/Score/Score2.dat", "Assets/Data/Save/Save2.dat");
    m_saveSlots[2].SetPaths("Assets/Data/Score/Score3.dat", "Assets/Data/Save/Save3.dat");
    for (SaveSlot& slot : m_saveSlots) slot.SetOwner(this);
    // The reset comes before the load, here and in EnterStage, so whatever the load puts into the
    // record survives.
    m_rankRecord.Reset();
    m_saveSlots[0].LoadScore();
    m_saveSlots[0].ReadRecord();

    m_menuScene.SetGame(this);
    m_menuScene.SetSaveSlot(&m_saveSlots[0]);

    m_titleScene.LoadBgm();
    m_stageScene.LoadSounds();
    m_menuScene.LoadBgm();
    m_endCreditsScene.LoadBgm();

    m_titleScene.SetGame(this);
    m_stageSelectScene.SetGame(this);
    m_stageScene.SetGame(this);
    m_stageClearScene.SetGame(this);
    m_endCreditsScene.SetGame(this);

    // Has to be set before the first Update: that one enters the title and starts its music at
    // MusicPercent(100, 5) = 5, while the field's initial 0 would give 0.
    m_volume = 100;
}

std::string Game::MapPath(int stageIndex)
{
    // Files count from 1 and stages from 0, so index 6 opens new_Stage7.txt.
    return "Assets/Data/Map/new_Stage" + std::to_string(stageIndex + 1) + ".txt";
}

void Game::EnterStage()
{
    // The stage select scene holds the current stage number for the whole game; StageClearEnter
    // reads the same field to file the rank. The map is loaded before Enter sets the scene going.
    m_stageScene.LoadMap(MapPath(m_stageSelectScene.selectedStage));
    m_stageScene.Enter();
    m_rankRecord.Reset();
    m_saveSlots[0].LoadScore();
}

void Game::Update()
{
    switch (m_state) {
    case SceneState::TitleEnter:
        m_titleScene.Enter();
        SwitchBgm(SceneState::TitleEnter);
        m_rankRecord.Reset();
        // The running state is written before the scene's Update in every enter branch. If that
        // first Update calls ChangeScene, its choice stands; in the other order this line would
        // overwrite it.
        m_state = SceneState::Title;
        m_titleScene.Update(m_mouse.x, m_mouse.y);
        break;
    case SceneState::Title:
        m_titleScene.Update(m_mouse.x, m_mouse.y);
        break;
    case SceneState::StageEnterFromSlot:
        EnterStage();
        SwitchBgm(SceneState::StageEnterFromSlot);
        // EnterStage has just loaded slot 0, so the slot picked in the menu must be loaded after
        // it to have the last word.
        m_saveSlots[m_menuScene.GetSaveSlotIndex()].LoadScore();
        m_state = SceneState::Stage;
        m_stageScene.Update();
        break;
    case SceneState::StageEnter:
        EnterStage();
        SwitchBgm(SceneState::StageEnter);
        m_state = SceneState::Stage;
        m_stageScene.Update();
        break;
    case SceneState::Stage:
        m_stageScene.Update();
        break;
    case SceneState::StageSelectEnter:
        m_stageSelectScene.Enter();
        m_saveSlots[0].ReadRecord();
        SwitchBgm(SceneState::MenuEnter);  // stage select plays the menu's music
        m_state = SceneState::StageSelect;
        m_stageSelectScene.Update(m_mouse.x, m_mouse.y);
        break;
    case SceneState::StageSelect:
        m_stageSelectScene.Update(m_mouse.x, m_mouse.y);
        break;
    case SceneState::MenuEnter:
        m_menuScene.Enter();
        SwitchBgm(SceneState::MenuEnter);
        m_state = SceneState::Menu;
        m_menuScene.Update(m_mouse.x, m_mouse.y);
        break;
    case SceneState::Menu:
        m_menuScene.Update(m_mouse.x, m_mouse.y);
        break;
    // The braces give rank and stage a scope of their own; without them the later case labels
    // would jump over their initialisation, which does not compile.
    case SceneState::StageClearEnter: {
        m_stageClearScene.Enter();
        const char rank = m_stageClearScene.ComputeRank();
        const int stage = m_stageSelectScene.selectedStage;
        // A stage index outside the seven letters would write past them; only 0..6 merge.
        if (stage >= 0 && stage < static_cast<int>(m_rankRecord.ranks.size())) {
            m_rankRecord.ranks[stage] = BetterRank(rank, m_rankRecord.ranks[stage]);
        }
        // Runs after the merge so that the stage just finished counts, and before SaveScore so
        // that the file is written from the updated record.
        m_rankRecord.CheckAllCleared();
        m_saveSlots[0].SaveScore();
        m_saveSlots[0].LoadScore();
        m_state = SceneState::StageClear;
        m_stageClearScene.Update(m_mouse.x, m_mouse.y);
        break;
    }
    case SceneState::StageClear:
        m_stageClearScene.Update(m_mouse.x, m_mouse.y);
        break;
    case SceneState::EndCreditsEnter:
        m_endCreditsScene.Enter();
        SwitchBgm(SceneState::EndCreditsEnter);
        m_state = SceneState::EndCredits;
        m_endCreditsScene.Update();
        break;
    case SceneState::EndCredits:
        m_endCreditsScene.Update();
        break;
    default:
        break;
    }
}

void Game::DrawBackground()
{
    const Rectangle source(0, 0, 1280, 720);
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    const Vector2 pivot(0.5f, 0.5f);
    ZqShaderManager::GetInstance().m_spriteShader.DrawTex(&m_textures[TextureSlot::Background], 0, 0, 1280, 720,
                                                           &source, &white, &pivot);
}

void Game::Draw()
{
    switch (m_state) {
    case SceneState::Title:
        m_titleScene.Draw();
        break;
    case SceneState::Stage:
        m_stageScene.Draw();
        break;
    case SceneState::StageSelect:
        m_stageSelectScene.Draw();
        break;
    case SceneState::Menu:
        // Opened from the stage, the menu sits over the stage as it stood, dimmed.
        if (m_prevState == SceneState::Stage) {
            // Update does not touch the stage while the menu runs, so this is a still picture.
            // Stage, dimming box and menu must be drawn in this order, or the box would darken the
            // menu too.
            m_stageScene.Draw();
            const Color dim(0.0f, 0.0f, 0.0f, 0.5f);
            ZqShaderManager::GetInstance().m_spriteShader.DrawBox(0, 0, 1280, 720, &dim, true);
        }
        m_menuScene.Draw();
        break;
    case SceneState::StageClear:
        m_stageClearScene.Draw();
        break;
    case SceneState::EndCredits:
        m_endCreditsScene.Draw();
        break;
    default:
        // Enter frames, and any state the machine does not know.
        DrawBackground();
        break;
    }
}

// From the stage, ChangeScene(MenuEnter) stores Stage as the previous state; when the menu later
// leaves, that value is kept. Nothing is entered or drawn here.
void Game::ChangeScene(int state)
{
    // While the menu runs the previous state keeps naming the screen it was opened from.
    if (m_state != SceneState::Menu) m_prevState = m_state;
    m_state = state;
}

int Game::MusicPercent(int volume, int k)
{
    // The casts keep the division from being whole-number, which would give 0 for every volume
    // from 0 to 99. Volume 50 with k = 5 gives 2.5 and returns 2; volume 10 gives 0.5 and returns
    // 0.
    return static_cast<int>(static_cast<float>(volume) / 100.0f * static_cast<float>(k));
}

// Acts only on the enter states listed; any other state leaves the sound as it is. The tracks
// belong to the scenes, so the helper can be a local. Entering the menu pauses the stage's music
// and effects, and entering a stage resumes them; the credits stop the other scenes' sounds
// instead.
void Game::SwitchBgm(int state)
{
    SoundHelper sound;
    switch (state) {
    case SceneState::TitleEnter:
        sound.Play(m_titleScene.m_music, MusicPercent(m_volume, 5), true, false);
        sound.Resume(m_titleScene.m_music);
        sound.Pause(m_menuScene.m_music);
        sound.Stop(m_endCreditsScene.m_music);
        break;
    case SceneState::StageEnterFromSlot:
    case SceneState::StageEnter:
        sound.Play(m_stageScene.m_stageMusic, MusicPercent(m_volume, 6), true, false);
        sound.Resume(m_stageScene.m_stageMusic);
        for (const auto& damage : m_stageScene.m_damageSounds) sound.Resume(damage);
        sound.Resume(m_stageScene.m_jumpSound);
        sound.Pause(m_titleScene.m_music);
        sound.Pause(m_menuScene.m_music);
        break;
    case SceneState::MenuEnter:
        sound.Play(m_menuScene.m_music, MusicPercent(m_volume, 3), true, false);
        sound.Resume(m_menuScene.m_music);
        sound.Pause(m_titleScene.m_music);
        sound.Pause(m_stageScene.m_stageMusic);
        for (const auto& damage : m_stageScene.m_damageSounds) sound.Pause(damage);
        sound.Pause(m_stageScene.m_jumpSound);
        break;
    case SceneState::EndCreditsEnter:
        sound.Play(m_endCreditsScene.m_music, MusicPercent(m_volume, 5), true, false);
        sound.Stop(m_titleScene.m_music);
        sound.Stop(m_menuScene.m_music);
        sound.Stop(m_stageScene.m_stageMusic);
        for (const auto& damage : m_stageScene.m_damageSounds) sound.Stop(damage);
        sound.Stop(m_stageScene.m_jumpSound);
        break;
    default:
        break;
    }
}

// Stores the number only. Tracks hear it at the next ApplyVolume, or when SwitchBgm next starts
// one.
void Game::SetVolume(int volume)
{
    m_volume = volume;
}

void Game::ApplyVolume()
{
    // Exact shares, not the truncated percent a fresh start gets.
    const float share = static_cast<float>(m_volume) / 100.0f;
    struct Track {
        // A reference, so building the table copies no shared pointer; it is valid because the
        // table lives only during this call.
        const std::shared_ptr<ZqSoundInstance>& music;
        float factor;
    };
    // The factors are the k values of SwitchBgm divided by 100 and must change together with them,
    // or a track would jump in level. At volume 50 the stage music gets 0.5 * 0.06 = 0.03.
    const Track tracks[] = {
        {m_stageScene.m_stageMusic, 0.06f},
        {m_titleScene.m_music, 0.05f},
        {m_menuScene.m_music, 0.03f},
        {m_endCreditsScene.m_music, 0.05f},
    };
    for (const Track& track : tracks) {
        // A track that holds no sound is skipped and the others are still set.
        if (track.music) track.music->SetVolume(share * track.factor);
    }
}
