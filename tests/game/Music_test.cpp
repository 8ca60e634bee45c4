// Which music plays, from where and how loud, heard through a loopback device that mixes
// only when asked. Every track is a ramp (sample value = frame number), so the last two
// frames heard give both the gain (the slope) and the place in the track (value / slope).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/SoundHelper.h"
#include "framework/ZqSoundInstance.h"
#include "game/Game.h"
#include "tests/game/GameHarness.h"

namespace {

constexpr std::uint32_t kTrackFrames = 32767;  // the ramp's length: about 0.74 s

struct Heard {
    double gain = 0.0;      // linear gain on the track
    double position = 0.0;  // frames into the track
};

// Mixes the given number of frames and reads the last two.
Heard Listen(std::size_t frames)
{
    const std::vector<float> out = testseam::RenderAudio(frames);
    Heard heard;
    if (out.size() < 4) return heard;
    const double last = out[out.size() - 2];  // left channel of the last frame
    const double before = out[out.size() - 4];
    const double slope = last - before;
    heard.gain = slope * 32768.0;
    heard.position = std::fabs(slope) > 1e-12 ? last / slope : 0.0;
    return heard;
}

class Music : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::StartFramework(true);
        m_folder = std::make_unique<harness::ScratchFolder>();
        const auto ramp = [](std::uint32_t i) { return static_cast<std::int16_t>(i); };
        for (const char* track : {harness::kTitleMusic, harness::kStageMusic, harness::kMenuMusic,
                                  harness::kCreditsMusic, harness::kJumpSound, harness::kDamageSound}) {
            harness::WriteWav(track, kTrackFrames, ramp);
        }
        m_game = std::make_unique<Game>();
        m_game->Init();
    }
    void TearDown() override
    {
        m_game->Release();
        m_game.reset();
        testseam::RenderAudio(256);
        m_folder.reset();
    }

    std::unique_ptr<harness::ScratchFolder> m_folder;
    std::unique_ptr<Game> m_game;
};

TEST(MusicPercent, TruncatesTheVolumesShareOfEachTrack)
{
    const int volumes[11] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    struct Row {
        int k;
        int percent[11];
        const char* tracks;
    };
    const Row rows[] = {
        {5, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5}, "title and end credits"},
        {6, {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 6}, "stage"},
        {3, {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3}, "menu"},
    };
    for (const Row& row : rows) {
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(Game::MusicPercent(volumes[i], row.k), row.percent[i])
                << row.tracks << " at volume " << volumes[i];
        }
    }
}

TEST_F(Music, EachScreenStartsItsTrackAtTheTruncatedPercent)
{
    struct Case {
        int state;
        const char* track;
        double gainAt100;
        double gainAt50;
    };
    const Case cases[] = {
        {SceneState::TitleEnter, "title", 0.05, 0.02},
        {SceneState::StageEnter, "stage", 0.06, 0.03},
        {SceneState::MenuEnter, "menu", 0.03, 0.01},
        {SceneState::EndCreditsEnter, "end credits", 0.05, 0.02},
    };
    for (const Case& c : cases) {
        m_game->SetVolume(100);
        m_game->SwitchBgm(c.state);
        EXPECT_NEAR(Listen(8192).gain, c.gainAt100, 1e-4) << c.track;
        // Entering again while it plays starts it over at the new percent.
        m_game->SetVolume(50);
        m_game->SwitchBgm(c.state);
        const Heard heard = Listen(8192);
        EXPECT_NEAR(heard.gain, c.gainAt50, 1e-4) << c.track;
        EXPECT_NEAR(heard.position, 8192, 64) << c.track << " starts from its beginning";
    }
}

TEST_F(Music, ApplyVolumeSetsTheExactShareWhereAStartGivesSilence)
{
    struct Case {
        int volume;
        int state;
        const char* track;
        double applied;
    };
    // At volume 10 every start truncates to 0 %, while applying the volume gives the exact
    // share; at 0 both are silent.
    const Case cases[] = {
        {10, SceneState::TitleEnter, "title", 0.005},
        {10, SceneState::StageEnter, "stage", 0.006},
        {10, SceneState::MenuEnter, "menu", 0.003},
        {10, SceneState::EndCreditsEnter, "end credits", 0.005},
        {0, SceneState::TitleEnter, "title", 0.0},
        {0, SceneState::StageEnter, "stage", 0.0},
        {0, SceneState::MenuEnter, "menu", 0.0},
        {0, SceneState::EndCreditsEnter, "end credits", 0.0},
    };
    for (const Case& c : cases) {
        m_game->SetVolume(c.volume);
        m_game->SwitchBgm(c.state);
        EXPECT_NEAR(Listen(4096).gain, 0.0, 1e-6) << c.track << " started at volume " << c.volume;
        m_game->ApplyVolume();
        EXPECT_NEAR(Listen(4096).gain, c.applied, 2e-5) << c.track << " applied at volume " << c.volume;
    }
}

TEST_F(Music, TheJumpSoundKeepsItsOwnLevelAtVolumeZero)
{
    m_game->SetVolume(0);
    m_game->SwitchBgm(SceneState::StageEnter);
    m_game->ApplyVolume();
    SoundHelper sound;
    sound.Play(m_game->m_stageScene.m_jumpSound, 20, false, false);  // as the astronaut jumps
    m_game->ApplyVolume();
    EXPECT_NEAR(Listen(4096).gain, 0.2, 1e-4);
}

TEST_F(Music, TheStageMusicGoesOnWhereItPausedWhenTheMenuCloses)
{
    m_game->SwitchBgm(SceneState::StageEnter);
    SoundHelper sound;
    sound.Play(m_game->m_stageScene.m_jumpSound, 20, false, false);
    sound.Stop(m_game->m_stageScene.m_jumpSound);  // only the music is heard below
    EXPECT_NEAR(Listen(8192).position, 8192, 64);

    // The menu opens over the stage: its own track starts, the stage's waits.
    sound.Play(m_game->m_stageScene.m_damageSounds[1], 10, false, false);
    m_game->SwitchBgm(SceneState::MenuEnter);
    EXPECT_TRUE(m_game->m_stageScene.m_stageMusic->IsPaused());
    EXPECT_TRUE(m_game->m_stageScene.m_damageSounds[1]->IsPaused()) << "a hit sound cut off by the menu";
    const Heard menu = Listen(6000);
    EXPECT_NEAR(menu.gain, 0.03, 1e-4);
    EXPECT_NEAR(menu.position, 6000, 64);

    // Back to the game screen, as the menu does it.
    m_game->SwitchBgm(SceneState::StageEnter);
    EXPECT_TRUE(m_game->m_menuScene.m_music->IsPaused());
    EXPECT_TRUE(m_game->m_stageScene.m_damageSounds[1]->IsPlaying()) << "the hit sound goes on too";
    sound.Stop(m_game->m_stageScene.m_damageSounds[1]);
    const Heard stage = Listen(4096);
    EXPECT_NEAR(stage.gain, 0.06, 1e-4);
    EXPECT_NEAR(stage.position, 8192 + 4096, 128) << "continued, not started over";
}

TEST_F(Music, StageSelectFromTheMenuStartsTheMenuMusicOver)
{
    m_game->SwitchBgm(SceneState::TitleEnter);
    Listen(2048);
    m_game->SwitchBgm(SceneState::MenuEnter);  // the menu opened from the title
    EXPECT_TRUE(m_game->m_titleScene.m_music->IsPaused());
    EXPECT_NEAR(Listen(8192).position, 8192, 64);

    // The menu's game-screen button from the title goes to stage select.
    m_game->ChangeScene(SceneState::StageSelectEnter);
    m_game->Update();
    EXPECT_EQ(m_game->m_state, SceneState::StageSelect);
    EXPECT_NEAR(Listen(4096).position, 4096, 64) << "the playing menu track starts again";

    // Back at the title, its music goes on where it was left.
    m_game->SwitchBgm(SceneState::TitleEnter);
    EXPECT_TRUE(m_game->m_menuScene.m_music->IsPaused());
    EXPECT_NEAR(Listen(4096).position, 2048 + 4096, 128);
}

TEST_F(Music, AStageClearKeepsTheStageMusicAndStageSelectGoesOnWithTheMenuMusic)
{
    m_game->SwitchBgm(SceneState::MenuEnter);  // stage select plays the menu's track
    EXPECT_NEAR(Listen(6000).position, 6000, 64);
    m_game->SwitchBgm(SceneState::StageEnter);
    EXPECT_TRUE(m_game->m_menuScene.m_music->IsPaused());
    EXPECT_NEAR(Listen(4096).position, 4096, 64);

    // The goal: the result screen switches no music.
    m_game->ChangeScene(SceneState::StageClearEnter);
    m_game->Update();
    ASSERT_EQ(m_game->m_state, SceneState::StageClear);
    EXPECT_TRUE(m_game->m_stageScene.m_stageMusic->IsPlaying());
    const Heard clear = Listen(2048);
    EXPECT_NEAR(clear.gain, 0.06, 1e-4) << "the stage's track";
    EXPECT_NEAR(clear.position, 4096 + 2048, 128) << "still going, not started over";

    // A click on to stage select: the menu's track continues where the stage paused it.
    m_game->ChangeScene(SceneState::StageSelectEnter);
    m_game->Update();
    ASSERT_EQ(m_game->m_state, SceneState::StageSelect);
    EXPECT_TRUE(m_game->m_stageScene.m_stageMusic->IsPaused());
    const Heard select = Listen(2048);
    EXPECT_NEAR(select.gain, 0.03, 1e-4) << "the menu's track";
    EXPECT_NEAR(select.position, 6000 + 2048, 128) << "continued, not restarted";
}

TEST_F(Music, TheCreditsStopEveryOtherSoundAndTheTitleStopsTheCredits)
{
    m_game->SwitchBgm(SceneState::StageEnter);
    m_game->SwitchBgm(SceneState::MenuEnter);
    Listen(1024);
    m_game->SwitchBgm(SceneState::EndCreditsEnter);
    StageScene& stage = m_game->m_stageScene;
    for (const auto* sound : {&stage.m_stageMusic, &m_game->m_menuScene.m_music, &m_game->m_titleScene.m_music}) {
        EXPECT_FALSE((*sound)->IsPlaying() || (*sound)->IsPaused());
    }
    EXPECT_TRUE(m_game->m_endCreditsScene.m_music->IsPlaying());
    m_game->SwitchBgm(SceneState::TitleEnter);
    EXPECT_FALSE(m_game->m_endCreditsScene.m_music->IsPlaying() || m_game->m_endCreditsScene.m_music->IsPaused());
    // Entering the stage from there starts the stage music from its beginning.
    m_game->SwitchBgm(SceneState::StageEnter);
    EXPECT_NEAR(Listen(4096).position, 4096, 64);
}

}  // namespace
