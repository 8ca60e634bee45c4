/*
 * Checks what SoundHelper's calls do to a shared_ptr slot, both by the state the instance reports
 * and by the level that comes out of the mixer. The first test crosses seven starting states with
 * four operations: MakeSound prepares the slot, one call acts on it, then StateOf and
 * RenderedLevel read the outcome. The other tests take gain, pausing and slot replacement on their
 * own. The level of steps.wav changes along the file, so one rendered level tells position and
 * volume together. Each test opens its AudioSession before it creates a sound.
 */
#include "framework/SoundHelper.h"

#include <gtest/gtest.h>

#include "framework/ZqSoundInstance.h"
#include "tests/framework/AudioTestFiles.h"

using audiofiles::AudioSession;
using audiofiles::Level;
using audiofiles::Path;
using audiofiles::RenderedLevel;

namespace {

// Empty and MissingFile both end in a null slot, one untouched and one after a failed CreateSound.
// NoVoice is a real object that was never given anything to play.
enum class Start { Stopped, Finished, Playing, Paused, Empty, MissingFile, NoVoice };
enum class Op { Play, Pause, Resume, Stop };
enum class Heard { Nothing, Stopped, Playing, Paused };

// Null has to be tested first, as the later lines dereference the pointer. Stopped is what remains
// when neither flag is set, so it covers a sound never started, one that ran out and one without a
// voice.
Heard StateOf(const std::shared_ptr<ZqSoundInstance>& sound) {
    if (!sound) return Heard::Nothing;
    if (sound->IsPlaying()) return Heard::Playing;
    if (sound->IsPaused()) return Heard::Paused;
    return Heard::Stopped;
}

// A steps sound at full volume, brought into the state the case starts from. The
// playing and paused ones stand 10000 frames in (step 2).
std::shared_ptr<ZqSoundInstance> MakeSound(Start start) {
    std::shared_ptr<ZqSoundInstance> sound;
    SoundHelper helper;
    switch (start) {
    case Start::Empty: return sound;
    case Start::NoVoice: return std::make_shared<ZqSoundInstance>();
    case Start::MissingFile: helper.CreateSound(sound, Path("missing.wav").c_str(), false); return sound;
    // Stopped, Finished, Playing and Paused share the path below and leave it at different points.
    default: break;
    }
    helper.CreateSound(sound, Path("steps.wav").c_str(), false);
    if (start == Start::Stopped) return sound;
    helper.Play(sound, 100, false, false);
    // The sound is not looped, so 20000 frames run past the end of steps.wav and it finishes by
    // itself. The playing cases reach frame 13000 at most, which is still inside the file.
    testseam::RenderAudio(start == Start::Finished ? 20000 : 10000);
    if (start == Start::Paused) helper.Pause(sound);
    return sound;
}

}  // namespace

TEST(SoundHelper, EachOperationActsOnlyInTheStateItFits) {
    constexpr double kSilent = 0.0;
    struct Case {
        const char* name;
        Start start;
        Op op;
        Heard after;
        double level;  // rendered 3000 frames after the operation
    };
    // Play is called with 50 %; "old" positions are frame 10000 + 3000 = step 2.
    const Case cases[] = {
        {"play a stopped sound: from the start at the new volume", Start::Stopped, Op::Play, Heard::Playing, Level(0) * 0.5},
        {"play a finished sound: from the start", Start::Finished, Op::Play, Heard::Playing, Level(0) * 0.5},
        {"play a playing sound: restarts at the new volume", Start::Playing, Op::Play, Heard::Playing, Level(0) * 0.5},
        {"play a paused sound: stays paused", Start::Paused, Op::Play, Heard::Paused, kSilent},
        {"play an empty sound", Start::Empty, Op::Play, Heard::Nothing, kSilent},
        {"play a sound whose file is missing", Start::MissingFile, Op::Play, Heard::Nothing, kSilent},
        {"play a sound without a voice", Start::NoVoice, Op::Play, Heard::Stopped, kSilent},

        {"pause a stopped sound", Start::Stopped, Op::Pause, Heard::Stopped, kSilent},
        {"pause a finished sound", Start::Finished, Op::Pause, Heard::Stopped, kSilent},
        {"pause a playing sound", Start::Playing, Op::Pause, Heard::Paused, kSilent},
        {"pause a paused sound", Start::Paused, Op::Pause, Heard::Paused, kSilent},
        {"pause an empty sound", Start::Empty, Op::Pause, Heard::Nothing, kSilent},
        {"pause a sound whose file is missing", Start::MissingFile, Op::Pause, Heard::Nothing, kSilent},
        {"pause a sound without a voice", Start::NoVoice, Op::Pause, Heard::Stopped, kSilent},

        {"resume a stopped sound", Start::Stopped, Op::Resume, Heard::Stopped, kSilent},
        {"resume a finished sound", Start::Finished, Op::Resume, Heard::Stopped, kSilent},
        {"resume a playing sound: goes on", Start::Playing, Op::Resume, Heard::Playing, Level(2)},
        {"resume a paused sound: where it was, at its old volume", Start::Paused, Op::Resume, Heard::Playing, Level(2)},
        {"resume an empty sound", Start::Empty, Op::Resume, Heard::Nothing, kSilent},
        {"resume a sound whose file is missing", Start::MissingFile, Op::Resume, Heard::Nothing, kSilent},
        {"resume a sound without a voice", Start::NoVoice, Op::Resume, Heard::Stopped, kSilent},

        {"stop a stopped sound", Start::Stopped, Op::Stop, Heard::Stopped, kSilent},
        {"stop a finished sound", Start::Finished, Op::Stop, Heard::Stopped, kSilent},
        {"stop a playing sound", Start::Playing, Op::Stop, Heard::Stopped, kSilent},
        {"stop a paused sound", Start::Paused, Op::Stop, Heard::Stopped, kSilent},
        {"stop an empty sound", Start::Empty, Op::Stop, Heard::Nothing, kSilent},
        {"stop a sound whose file is missing", Start::MissingFile, Op::Stop, Heard::Nothing, kSilent},
        {"stop a sound without a voice", Start::NoVoice, Op::Stop, Heard::Stopped, kSilent},
    };
    // A new session for each case keeps one case's sound out of the next one's level. The sound is
    // declared after the session and so is destroyed before it.
    for (const Case& c : cases) {
        AudioSession session;
        std::shared_ptr<ZqSoundInstance> sound = MakeSound(c.start);
        SoundHelper helper;
        switch (c.op) {
        case Op::Play: helper.Play(sound, 50, false, false); break;
        case Op::Pause: helper.Pause(sound); break;
        case Op::Resume: helper.Resume(sound); break;
        case Op::Stop: helper.Stop(sound); break;
        }
        EXPECT_EQ(StateOf(sound), c.after) << c.name;
        // The level separates outcomes that the state cannot: a restart gives Level(0) and going
        // on gives Level(2), though both report Playing. The factor 0.5 shows that the new volume
        // was taken.
        EXPECT_NEAR(RenderedLevel(3000), c.level, 1e-3) << c.name;
        // The 3000 frames rendered in between must not change the state, for instance by letting a
        // paused or stopped sound start late.
        EXPECT_EQ(StateOf(sound), c.after) << c.name << ", after mixing";
    }
}

TEST(SoundHelper, PlayTurnsThePercentIntoLinearGain) {
    struct Case {
        int percent;
        double gain;
    };
    // The gain is the percent divided by 100, so 20 gives 0.2 and 3 gives 0.03; a decibel curve
    // would miss these values.
    const Case cases[] = {{100, 1.0}, {20, 0.2}, {10, 0.1}, {6, 0.06}, {3, 0.03}, {0, 0.0}};
    for (const Case& c : cases) {
        AudioSession session;
        std::shared_ptr<ZqSoundInstance> sound;
        SoundHelper helper;
        helper.CreateSound(sound, Path("steps.wav").c_str(), false);
        helper.Play(sound, c.percent, true, false);
        EXPECT_TRUE(sound->IsPlaying()) << c.percent << " %";  // silent at 0, but playing
        // The tolerance is five times tighter than the 1e-3 used elsewhere, because the low
        // percentages leave little level to compare.
        EXPECT_NEAR(RenderedLevel(3000), Level(0) * c.gain, 2e-4) << c.percent << " %";
    }
}

TEST(SoundHelper, APausedTrackIgnoresPlayAndResumesAtTheVolumeItHad) {
    AudioSession session;
    std::shared_ptr<ZqSoundInstance> music;
    SoundHelper helper;
    helper.CreateSound(music, Path("steps.wav").c_str(), true);  // is3D changes nothing heard
    helper.Play(music, 40, true, false);
    testseam::RenderAudio(6000);  // step 1
    helper.Pause(music);
    helper.Play(music, 100, true, false);  // the music switch plays and then resumes
    helper.Resume(music);
    // Frame 6000 plus 3000 is frame 9000. Had Play restarted the track, Level(0) would be heard;
    // had it only taken the new volume, Level(2) would come without the factor 0.4.
    EXPECT_NEAR(RenderedLevel(3000), Level(2) * 0.4, 1e-3);  // frame 9000
}

TEST(SoundHelper, CreateSoundReplacesWhatTheSlotHeldAndEmptiesItOnFailure) {
    AudioSession session;
    SoundHelper helper;
    std::shared_ptr<ZqSoundInstance> slot;
    helper.CreateSound(slot, Path("sine.wav").c_str(), false);
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->IsPlaying());
    // The weak pointer adds no owner, so it expires as soon as the slot lets go of the first
    // sound.
    std::weak_ptr<ZqSoundInstance> first = slot;
    helper.CreateSound(slot, Path("short.wav").c_str(), false);
    EXPECT_TRUE(first.expired());
    ASSERT_NE(slot, nullptr);
    // The slot holds a good sound here, so null afterwards shows that a failed load clears it and
    // does not keep the old sound.
    helper.CreateSound(slot, Path("missing.wav").c_str(), false);
    EXPECT_EQ(slot, nullptr);
    helper.CreateSound(slot, nullptr, false);
    EXPECT_EQ(slot, nullptr);
}
