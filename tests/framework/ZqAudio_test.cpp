/*
 * Checks the lifetime and playback rules that tie the manager, the effects and the instances
 * together. An effect loads a file and makes instances, each instance holds its effect, and the
 * manager's play list can hold instances that nobody else keeps. Most tests open an AudioSession,
 * whose end releases the engine, then advance playback by rendering frames and look at flags,
 * levels and reference counts. Weak pointers show the moment an object dies. The later tests cover
 * what happens around the engine's end: release with sounds still held, a second Init, no sound
 * device and process exit.
 */
#include <gtest/gtest.h>

#include "framework/SoundHelper.h"
#include "framework/ZqAudioManager.h"
#include "framework/ZqSoundEffect.h"
#include "framework/ZqSoundInstance.h"
#include "platform/MMSystem.h"
#include "tests/framework/AudioTestFiles.h"

using audiofiles::AudioSession;
using audiofiles::Level;
using audiofiles::Path;
using audiofiles::RenderedLevel;

// Without an engine Load has to fail and leave the object as it was built, with no effect and an
// empty path. The same object must still load once a session is open.
TEST(ZqSoundEffect, LoadsNothingWithoutAnEngine) {
    auto effect = std::make_shared<ZqSoundEffect>();
    EXPECT_FALSE(effect->Load(Path("sine.wav")));
    EXPECT_EQ(effect->m_effect, nullptr);
    EXPECT_EQ(effect->m_path, "");
    EXPECT_EQ(effect->CreateInstance(false), nullptr);
    {
        AudioSession session;
        ASSERT_TRUE(effect->Load(Path("sine.wav")));
    }
    // After Release the loaded sound stays, but nothing new is made of it.
    EXPECT_NE(effect->m_effect, nullptr);
    EXPECT_EQ(effect->CreateInstance(false), nullptr);
}

TEST(ZqSoundEffect, AFailedLoadKeepsTheSoundAndThePathItHad) {
    AudioSession session;
    auto effect = std::make_shared<ZqSoundEffect>();
    EXPECT_EQ(effect->CreateInstance(false), nullptr);  // never loaded
    ASSERT_TRUE(effect->Load(Path("sine.wav")));
    // The raw pointer is kept only to compare identity: a failed Load must leave the very same
    // object in place, not an equal one.
    const DirectX::SoundEffect* loaded = effect->m_effect.get();
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"missing file", Path("no_such_sound.wav")},
        {"truncated file", std::string(ZQ_FIXTURES) + "/audio/truncated.wav"},
        {"garbage", std::string(ZQ_FIXTURES) + "/audio/garbage.wav"},
        {"empty path", ""},
    };
    // The failures run one after another on the same effect, so each must leave it intact for the
    // next and for CreateInstance below.
    for (const Case& c : cases) {
        EXPECT_FALSE(effect->Load(c.path)) << c.name;
        EXPECT_EQ(effect->m_effect.get(), loaded) << c.name;
        EXPECT_EQ(effect->m_path, Path("sine.wav")) << c.name;
    }
    auto sound = effect->CreateInstance(false);
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_FALSE(sound->IsPaused());
    EXPECT_EQ(sound->m_effect, effect);
}

TEST(ZqSoundEffect, LivesAsLongAsTheLastInstanceMadeOfIt) {
    AudioSession session;
    std::weak_ptr<ZqSoundEffect> watch;
    std::shared_ptr<ZqSoundInstance> sound;
    {
        auto effect = std::make_shared<ZqSoundEffect>();
        ASSERT_TRUE(effect->Load(Path("sine.wav")));
        sound = effect->CreateInstance(false);
        watch = effect;
    }
    // The local effect pointer is gone, so the instance's own reference is all that keeps the
    // effect alive.
    EXPECT_FALSE(watch.expired());
    sound->Play(true, false);
    EXPECT_GT(audiofiles::RenderedLevel(100), -1.0f);
    sound.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(ZqSoundInstance, AOneShotPlaysToItsEndThenIsNeitherPlayingNorPaused) {
    AudioSession session;
    std::shared_ptr<ZqSoundInstance> sound;
    SoundHelper().CreateSound(sound, Path("short.wav").c_str(), false);
    ASSERT_NE(sound, nullptr);
    sound->Play(false, false);
    // short.wav ends between frame 4000 and frame 5000, so the first check falls just before its
    // end and the second just after.
    testseam::RenderAudio(4000);
    EXPECT_TRUE(sound->IsPlaying());
    testseam::RenderAudio(1000);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_FALSE(sound->IsPaused());
}

// This differs from SoundHelper::Play, which leaves a paused sound paused; Play on the instance
// itself restarts it.
TEST(ZqSoundInstance, PlayStartsAPlayingOrPausedSoundAgainFromTheBeginning) {
    AudioSession session;
    std::shared_ptr<ZqSoundInstance> sound;
    SoundHelper().CreateSound(sound, Path("steps.wav").c_str(), false);
    ASSERT_NE(sound, nullptr);
    sound->Play(false, false);
    EXPECT_NEAR(RenderedLevel(10000), Level(2), 1e-3);
    sound->Play(false, false);
    EXPECT_NEAR(RenderedLevel(3000), Level(0), 1e-3);
    // Counted from the restart this is frame 3000 + 2000 = 5000, already in step 1.
    EXPECT_NEAR(RenderedLevel(2000), Level(1), 1e-3);
    // Pausing through m_instance goes round SoundHelper, so the Play below meets a voice that is
    // really paused.
    sound->m_instance->Pause();
    sound->Play(true, false);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_NEAR(RenderedLevel(3000), Level(0), 1e-3);
    EXPECT_TRUE(sound->m_instance->IsLooped());
}

TEST(ZqSoundInstance, SetVolumeScalesWhatIsHeard) {
    AudioSession session;
    std::shared_ptr<ZqSoundInstance> sound;
    SoundHelper().CreateSound(sound, Path("steps.wav").c_str(), false);
    ASSERT_NE(sound, nullptr);
    // A volume set before the first Play must still hold once the sound starts.
    sound->SetVolume(0.25f);
    sound->Play(true, false);
    EXPECT_NEAR(RenderedLevel(3000), Level(0) * 0.25, 1e-3);
    sound->SetVolume(1.0f);
    EXPECT_NEAR(RenderedLevel(3000), Level(1), 1e-3);  // after the fade
    // Without a voice SetVolume and Play have nothing to act on; they must return and leave both
    // flags false.
    auto voiceless = std::make_shared<ZqSoundInstance>();
    voiceless->SetVolume(0.5f);
    voiceless->Play(true, true);
    EXPECT_FALSE(voiceless->IsPlaying());
    EXPECT_FALSE(voiceless->IsPaused());
}

TEST(ZqAudioManager, ThePlayListKeepsAForgottenSoundAliveUntilItEnds) {
    AudioSession session;
    ZqAudioManager& manager = ZqAudioManager::GetInstance();
    std::weak_ptr<ZqSoundInstance> watch;
    {
        std::shared_ptr<ZqSoundInstance> sound;
        SoundHelper().CreateSound(sound, Path("short.wav").c_str(), false);
        ASSERT_NE(sound, nullptr);
        sound->Play(false, true);
        manager.AddPlayList(sound);  // listed twice: still one entry
        // One count is the local pointer and one the play list. Play with true as its second
        // argument has already listed the sound, so a second entry would make it 3.
        EXPECT_EQ(sound.use_count(), 2);
        watch = sound;
    }
    // The list must be empty at the end, so a null added here may not remain as an entry.
    manager.AddPlayList(nullptr);
    testseam::RenderAudio(2000);
    manager.Update();
    ASSERT_FALSE(watch.expired());
    EXPECT_TRUE(watch.lock()->IsPlaying());
    // That makes 5000 frames, past the end of short.wav, yet rendering alone does not touch the
    // play list.
    testseam::RenderAudio(3000);
    EXPECT_FALSE(watch.expired());  // over, but only Update lets go of it
    manager.Update();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(manager.m_playList.empty());
}

TEST(ZqAudioManager, UpdateDropsPausedAndStoppedEntriesButKeepsTheOwnersSounds) {
    AudioSession session;
    ZqAudioManager& manager = ZqAudioManager::GetInstance();
    std::shared_ptr<ZqSoundInstance> paused, stopped, playing;
    SoundHelper helper;
    helper.CreateSound(paused, Path("sine.wav").c_str(), false);
    helper.CreateSound(stopped, Path("sine.wav").c_str(), false);
    helper.CreateSound(playing, Path("sine.wav").c_str(), false);
    // The sounds are looped, so none can run out by itself; only the Pause and Stop below set two
    // of them apart.
    for (auto* s : {&paused, &stopped, &playing}) (*s)->Play(true, true);
    paused->m_instance->Pause();
    stopped->m_instance->Stop(true);
    manager.Update();
    EXPECT_EQ(manager.m_playList.size(), 1u);
    // The list is keyed by the instance's address, which is also why adding the same sound twice
    // gives one entry.
    EXPECT_EQ(manager.m_playList.count(reinterpret_cast<std::uintptr_t>(playing.get())), 1u);
    EXPECT_EQ(paused.use_count(), 1);
    EXPECT_TRUE(paused->IsPaused());  // dropped from the list, not stopped
}

TEST(ZqAudioManager, SoundsDestroyedAfterReleaseGoQuietly) {
    // The count is taken before the session opens. It must be back at this value after Release
    // although three owners are still alive, so Release has to free the audio objects itself.
    const int before = testseam::LiveAudioObjects();
    std::shared_ptr<ZqSoundInstance> music, effect;
    auto loose = std::make_shared<ZqSoundEffect>();  // an effect without instances
    {
        AudioSession session;
        SoundHelper helper;
        helper.CreateSound(music, Path("sine.wav").c_str(), false);
        helper.CreateSound(effect, Path("short.wav").c_str(), false);
        ASSERT_TRUE(loose->Load(Path("steps.wav")));
        // One sound is paused and the other is playing and listed, so Release meets both kinds.
        helper.Play(music, 5, true, false);
        helper.Play(effect, 20, false, true);
        helper.Pause(music);
        testseam::RenderAudio(100);
    }  // Release, as at shutdown, while the game still holds its sounds
    EXPECT_EQ(testseam::LiveAudioObjects(), before);
    ZqAudioManager::GetInstance().Update();
    ZqAudioManager::GetInstance().Release();  // a second time finds nothing to do
    // The instances outlive their voices here, and each call must come back without an engine
    // behind it.
    SoundHelper helper;
    helper.Resume(music);
    helper.Stop(music);
    helper.Play(effect, 10, false, false);
    music->SetVolume(0.5f);
    loose.reset();
    music.reset();
    effect.reset();
}

TEST(ZqAudioManager, InitAgainStartsAFreshEngineAndAnEmptyPlayList) {
    AudioSession session;
    ZqAudioManager& manager = ZqAudioManager::GetInstance();
    std::shared_ptr<ZqSoundInstance> sound;
    SoundHelper().CreateSound(sound, Path("sine.wav").c_str(), false);
    sound->Play(true, true);
    // The second Init runs while a listed sound is still playing. The list must drop its
    // reference, which leaves the local pointer as the only owner.
    EXPECT_TRUE(manager.Init());
    EXPECT_NE(manager.m_engine, nullptr);
    EXPECT_TRUE(sound->IsPlaying());  // made under the old engine: goes on by itself, unheard
    EXPECT_TRUE(manager.m_playList.empty());
    EXPECT_EQ(manager.m_listener.OrientFront, (DirectX::SimpleMath::Vector3{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(sound.use_count(), 1);
    // The sound made under the old engine is destroyed while the new one is open, before the
    // session ends.
    sound.reset();
}

TEST(ZqSoundEffect, ReloadingWhileAnInstancePlaysStopsThatInstanceSafely) {
    AudioSession session;
    auto effect = std::make_shared<ZqSoundEffect>();
    ASSERT_TRUE(effect->Load(Path("sine.wav")));
    auto sound = effect->CreateInstance(false);
    sound->Play(true, false);
    testseam::RenderAudio(100);
    // Loading replaces the DirectX::SoundEffect that the playing instance was made from. The old
    // instance stays a valid object but is silent from then on, even after another Play; only an
    // instance made after the reload plays the new file.
    ASSERT_TRUE(effect->Load(Path("steps.wav")));  // the old kit sound goes at once
    EXPECT_FALSE(sound->IsPlaying());
    sound->Play(true, false);
    EXPECT_EQ(wavbytes::Peak(testseam::RenderAudio(3000), 1), 0.0f);
    auto fresh = effect->CreateInstance(false);
    fresh->Play(false, false);
    EXPECT_NEAR(RenderedLevel(3000), Level(0), 1e-3);
}

TEST(ZqAudioManager, WithoutASoundDeviceEverythingGoesThroughAndTimePasses) {
    AudioSession session(testseam::AudioDevice::None);
    // With no device there is no rendering to move playback on, so the clock has to do it:
    // short.wav is still playing after 60 ms and over after 120 ms.
    testseam::UseManualClock(true, 5000);
    ZqAudioManager& manager = ZqAudioManager::GetInstance();
    ASSERT_NE(manager.m_engine, nullptr);
    std::weak_ptr<ZqSoundInstance> watch;
    {
        std::shared_ptr<ZqSoundInstance> sound;
        SoundHelper().CreateSound(sound, Path("short.wav").c_str(), false);
        ASSERT_NE(sound, nullptr);
        SoundHelper().Play(sound, 20, false, true);
        watch = sound;
    }
    Sleep(60);
    manager.Update();
    ASSERT_FALSE(watch.expired());
    EXPECT_TRUE(watch.lock()->IsPlaying());
    Sleep(60);
    manager.Update();
    EXPECT_TRUE(watch.expired());
    // The manual clock is a global setting, so it is switched off again for the tests that follow.
    testseam::UseManualClock(false);
}

TEST(SoundHelper, ACodePage932PathReachesTheFileByItsJapaneseName) {
    const std::filesystem::path dir = wavbytes::TempDir("framework_audio_names");
    // The file gets its name in UTF-8, while CreateSound is given the same name in code page 932.
    // Some second bytes there are ASCII values, such as 0x5F and 0x5B, so the name only comes out
    // right if the bytes are read in pairs.
    wavbytes::WriteFile(dir / "CHIPTUNE\xE3\x83\x80\xE3\x83\xA1\xE3\x83\xBC\xE3\x82\xB8.wav", wavbytes::Sine(1, 441));
    AudioSession session;
    std::shared_ptr<ZqSoundInstance> sound;
    const std::string cp932 = dir.string() + "/CHIPTUNE\x83\x5F\x83\x81\x81\x5B\x83\x57.wav";
    SoundHelper().CreateSound(sound, cp932.c_str(), false);
    ASSERT_NE(sound, nullptr);
    // m_path keeps the bytes as the caller passed them, not the converted name.
    EXPECT_EQ(sound->m_effect->m_path, cp932);
}

// At process exit the game's sounds and the manager die in whatever order they were
// built; the engine may still be open. Every OpenAL object must go before its context,
// and nothing may leak (the sanitizer build checks that at this exit too).
TEST(ZqAudioManagerDeathTest, AnEngineStillOpenAtProcessExitClosesCleanly) {
    // The statement runs in a child process, so its statics and its exit do not touch this one.
    // std::exit destroys statics in reverse order of construction: late, then the manager, then
    // early. GoogleTest runs suites whose names end in DeathTest first, so the tests above have
    // not yet built the manager and upset that order. A crash during this teardown would not give
    // exit code 0.
    EXPECT_EXIT(
        {
            testseam::UseAudioDevice(testseam::AudioDevice::Loopback);
            static std::shared_ptr<ZqSoundInstance> early;  // built before the manager: outlives it
            ZqAudioManager::GetInstance().Init();
            static std::shared_ptr<ZqSoundInstance> late;  // dies before the manager
            SoundHelper helper;
            helper.CreateSound(early, Path("sine.wav").c_str(), false);
            helper.CreateSound(late, Path("steps.wav").c_str(), false);
            helper.Play(early, 5, true, false);
            helper.Play(late, 20, false, true);
            testseam::RenderAudio(100);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
