/*
 * Drives the audio engine, its sounds and their voices through their public calls, and checks what
 * comes out as mixed samples, voice states and counts of live audio objects. Most voice tests
 * choose a loopback device, open an engine on it, load a sound and start voices; playback there
 * moves on as RenderAudio is asked for frames, so positions can be worked out from frame counts.
 * The file tests build or read WAV bytes and pass them to the decoder, to the SoundEffect
 * constructor or to both. The device choice must outlive the engine opened under it, so it is
 * declared first.
 */
#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/TestSeam.h"
#include "tests/platform/WavBytes.h"

using namespace DirectX;
namespace fs = std::filesystem;

namespace {

// OpenAL Soft reads its driver list once, at its first call: name the null driver (a
// real device that mixes in real time) before anything here opens a device.
const bool kNullDriver = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// Widens byte by byte, with no UTF-8 decoding, so it is right for ASCII text alone.
std::u16string Wide(const std::string& utf8) {
    // The tests' paths are ASCII but for the one that checks the conversion itself.
    std::u16string out;
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended where char
    // is signed: 0xE3 becomes 0x00E3, not 0xFFE3.
    for (char c : utf8) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return out;
}

// A file that can't be opened gives an empty vector and no error, because the stream iterator
// starts at its end. The malformed-file test relies on this for its missing file.
std::vector<std::uint8_t> ReadAll(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Each test opens its own engine on the device it names and puts the choice back.
struct DeviceChoice {
    // Explicit, and meant to be a named local: an unnamed temporary would put the choice back at
    // the end of its own statement, before an engine could open.
    explicit DeviceChoice(testseam::AudioDevice device) { testseam::UseAudioDevice(device); }
    // Goes back to System, not to whatever was chosen before, so these don't nest. Locals are
    // destroyed in reverse order, so an engine declared after the choice is gone by the time this
    // runs.
    ~DeviceChoice() { testseam::UseAudioDevice(testseam::AudioDevice::System); }
};

// The WAV files are written once for the suite and then just read, which lets the tests run in any
// order.
class AudioKit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = wavbytes::TempDir("audio_kit");
        wavbytes::WriteFile(dir / "sine_mono.wav", wavbytes::Sine(1, 44100));
        wavbytes::WriteFile(dir / "steps.wav", wavbytes::Steps(10, 4410));  // one second
        wavbytes::WriteFile(dir / "short.wav", wavbytes::Sine(2, 4410));    // 0.1 s
    }
    // Returns by value: callers take c_str() of the temporary, which lives until the end of the
    // full expression, long enough for the SoundEffect constructor it is passed to.
    static std::u16string Path(const char* name) { return Wide((dir / name).string()); }
    static fs::path dir;
};
fs::path AudioKit::dir;

constexpr const char* kLoaded = "(loaded)";

// What the kit says when it refuses the file, or kLoaded.
std::string RefusalOf(AudioEngine& engine, const fs::path& path) {
    // The sound lives inside the try block, so a file that loads is released again before the
    // function returns. An exception of another type is not caught and fails the calling test.
    try {
        SoundEffect sound(&engine, Wide(path.string()).c_str());
    } catch (const AudioError& e) {
        return e.what();
    }
    return kLoaded;
}

// Mixes the frames and returns the left sample of the last one, which in interleaved stereo sits
// two from the end. Each call moves playback on, so positions add up from call to call. A mix that
// returns nothing gives -1.
float RenderedLevel(size_t frames) {
    const std::vector<float> out = testseam::RenderAudio(frames);
    return out.empty() ? -1.0f : out[out.size() - 2];
}

}  // namespace

// Compares peaks measured before and after the volume change on the same looping voice. The ratio
// isolates the volume: about 0.16 against 0.8 is 0.2, whatever level the file itself has.
TEST_F(AudioKit, AFifthOfTheVolumeRendersAFifthOfTheAmplitudeOnBothChannels) {
    DeviceChoice loopback(testseam::AudioDevice::Loopback);
    AudioEngine engine(AudioEngine_ReverbUseFilters);
    ASSERT_TRUE(engine.IsAudioDevicePresent());
    SoundEffect sine(&engine, Path("sine_mono.wav").c_str());
    auto voice = sine.CreateInstance();
    voice->Play(true);
    testseam::RenderAudio(4410);
    const std::vector<float> full = testseam::RenderAudio(4410);
    // The mono file plays at its own level on each side, not panned down.
    EXPECT_NEAR(wavbytes::Peak(full, 0), 0.8f, 0.002f);
    EXPECT_NEAR(wavbytes::Peak(full, 1), 0.8f, 0.002f);

    voice->SetVolume(0.2f);
    testseam::RenderAudio(4410);  // the gain change fades in over a few thousand frames
    const std::vector<float> fifth = testseam::RenderAudio(4410);
    EXPECT_NEAR(wavbytes::Peak(fifth, 0) / wavbytes::Peak(full, 0), 0.2f, 0.002f);
    EXPECT_NEAR(wavbytes::Peak(fifth, 1) / wavbytes::Peak(full, 1), 0.2f, 0.002f);
    // 17640 frames have been mixed by now, so this reaches frame 61740 of a 44100-frame file. A
    // voice that ignored the loop flag would read STOPPED below.
    testseam::RenderAudio(44100);  // past the end of the one-second file: it loops
    EXPECT_EQ(voice->GetState(), PLAYING);
}

// Each step of the file lasts 4410 frames, so the level heard tells the position: step 1 covers
// frames 4410 to 8819 and step 2 starts at 8820.
TEST_F(AudioKit, APausedVoiceRendersSilenceAndResumesWhereItPaused) {
    DeviceChoice loopback(testseam::AudioDevice::Loopback);
    AudioEngine engine;
    SoundEffect steps(&engine, Path("steps.wav").c_str());
    auto voice = steps.CreateInstance();
    voice->Play(false);
    EXPECT_NEAR(RenderedLevel(6000), wavbytes::StepLevel(1, 10), 1e-3);  // frame 6000 is in step 1
    voice->Pause();
    EXPECT_EQ(voice->GetState(), PAUSED);
    // The peak covers the whole stretch and must be exactly zero, so the pause takes effect from
    // the first frame, with no tail. Had the position run on during these 20000 frames, the next
    // reading would come from step 6 (frame 28000) instead of step 1.
    EXPECT_EQ(wavbytes::Peak(testseam::RenderAudio(20000), 0), 0.0f);
    voice->Resume();
    EXPECT_EQ(voice->GetState(), PLAYING);
    EXPECT_NEAR(RenderedLevel(2000), wavbytes::StepLevel(1, 10), 1e-3);  // frame 8000
    EXPECT_NEAR(RenderedLevel(1000), wavbytes::StepLevel(2, 10), 1e-3);  // frame 9000
}

// Frame 10000 lies in step 2 (8820 to 13229). The second Play must not restart: going on reaches
// frame 14000 in step 3, while a restart would be at frame 4000, in step 0.
TEST_F(AudioKit, StopRewindsAndPlayStartsOverWhilePlayOnAPlayingVoiceGoesOn) {
    DeviceChoice loopback(testseam::AudioDevice::Loopback);
    AudioEngine engine;
    SoundEffect steps(&engine, Path("steps.wav").c_str());
    auto voice = steps.CreateInstance();
    voice->Play(false);
    EXPECT_NEAR(RenderedLevel(10000), wavbytes::StepLevel(2, 10), 1e-3);
    voice->Play(false);  // the kit's Play leaves a playing voice alone
    EXPECT_NEAR(RenderedLevel(4000), wavbytes::StepLevel(3, 10), 1e-3);  // frame 14000
    voice->Stop(true);
    EXPECT_EQ(voice->GetState(), STOPPED);
    EXPECT_EQ(wavbytes::Peak(testseam::RenderAudio(1000), 0), 0.0f);
    // After the stop, 1000 frames from the beginning are still in step 0. A voice that had kept
    // its place would be at frame 15000, in step 3.
    voice->Play(false);
    EXPECT_NEAR(RenderedLevel(1000), wavbytes::StepLevel(0, 10), 1e-3);
}

// The sound is 4410 frames long, 100 ms at 44100 Hz. After 4000 frames it still plays; after 5000
// it has ended without any call to Stop.
TEST_F(AudioKit, AOneShotReadsStoppedOnceItHasPlayedToItsEnd) {
    DeviceChoice loopback(testseam::AudioDevice::Loopback);
    AudioEngine engine;
    SoundEffect shortSound(&engine, Path("short.wav").c_str());
    EXPECT_EQ(shortSound.GetSampleDuration(), 4410u);
    EXPECT_EQ(shortSound.GetSampleDurationMS(), 100u);
    auto voice = shortSound.CreateInstance();
    EXPECT_EQ(voice->GetState(), STOPPED);
    voice->Play(false);
    testseam::RenderAudio(4000);
    EXPECT_EQ(voice->GetState(), PLAYING);
    EXPECT_TRUE(shortSound.IsInUse());
    testseam::RenderAudio(1000);
    EXPECT_EQ(voice->GetState(), STOPPED);
    // The voice still exists here, so being in use means having a voice that plays, not merely
    // having one.
    EXPECT_FALSE(shortSound.IsInUse());
}

// The same script on a loopback device and on no device at all: the silent engine's
// voices keep time by the game clock and must read the same states throughout.
TEST_F(AudioKit, WithoutADeviceVoicesMoveThroughTheSameStatesAsWithOne) {
    // Stop cuts the voice at once; StopAtEnd lets a looping voice finish the pass it is in.
    enum Op { Play, PlayLooped, Pause, Resume, Stop, StopAtEnd, Wait };
    struct Step {
        Op op;
        std::uint32_t waitMs;
        SoundState expected;
    };
    // The sound lasts 100 ms. The first play runs 60 ms, holds through the 500 ms pause, then runs
    // 30 ms to 90 (still playing) and 30 more to 120 (ended). The looped play is 250 ms in,
    // halfway through its third pass, when StopAtEnd comes: it still reads PLAYING, and 100 ms
    // later it is past the pass's end at 300. Pause and Resume on a stopped voice leave it
    // stopped.
    const Step script[] = {
        {Wait, 50, STOPPED},      {Pause, 0, STOPPED},      {Resume, 0, STOPPED},  {Play, 0, PLAYING},
        {Wait, 60, PLAYING},      {Pause, 0, PAUSED},       {Wait, 500, PAUSED},   {Play, 0, PLAYING},  // resumes
        {Wait, 30, PLAYING},      {Wait, 30, STOPPED},      {PlayLooped, 0, PLAYING}, {Wait, 250, PLAYING},
        {Pause, 0, PAUSED},       {Resume, 0, PLAYING},     {StopAtEnd, 0, PLAYING}, {Wait, 100, STOPPED},
        {Play, 0, PLAYING},       {Stop, 0, STOPPED},       {Wait, 200, STOPPED},
    };
    struct Device {
        const char* name;
        testseam::AudioDevice device;
    };
    const Device devices[] = {{"loopback", testseam::AudioDevice::Loopback}, {"no device", testseam::AudioDevice::None}};
    for (const Device& d : devices) {
        DeviceChoice choice(d.device);
        // The clock is switched to manual before the engine opens, and the inner block destroys
        // voice, sound and engine before it is switched back, so no voice here sees the change.
        testseam::UseManualClock(true, 1000);
        {
            AudioEngine engine;
            // Update reports whether there is a device: true on the loopback, false with none.
            EXPECT_EQ(engine.Update(), d.device == testseam::AudioDevice::Loopback) << d.name;
            SoundEffect shortSound(&engine, Path("short.wav").c_str());
            auto voice = shortSound.CreateInstance();
            int index = 0;
            for (const Step& s : script) {
                switch (s.op) {
                case Play: voice->Play(false); break;
                case PlayLooped: voice->Play(true); break;
                case Pause: voice->Pause(); break;
                case Resume: voice->Resume(); break;
                case Stop: voice->Stop(true); break;
                case StopAtEnd: voice->Stop(false); break;
                case Wait:
                    // Both kinds of time move by the same amount on either device, since one
                    // engine follows the clock and the other the frames mixed. At 44.1 frames per
                    // ms, 30 ms is 1323 frames; multiplying before dividing keeps the fraction,
                    // where 441 / 10 alone would be cut to 44.
                    testseam::AdvanceClock(s.waitMs);
                    testseam::RenderAudio(s.waitMs * 441 / 10);
                    break;
                }
                EXPECT_EQ(voice->GetState(), s.expected) << d.name << ", step " << index;
                ++index;
            }
        }
        testseam::UseManualClock(false);
    }
}

// Takes the objects apart in the least convenient order, engine, then sound, then voices, and
// calls the survivors after each step. None of those calls may rely on what has already been
// destroyed.
TEST_F(AudioKit, VoicesAndSoundsOutliveTheirEngineAndVoicesOutliveTheirSound) {
    DeviceChoice loopback(testseam::AudioDevice::Loopback);
    const int before = testseam::LiveAudioObjects();
    auto engine = std::make_unique<AudioEngine>();
    auto sine = std::make_unique<SoundEffect>(engine.get(), Path("sine_mono.wav").c_str());
    auto playing = sine->CreateInstance();
    auto paused = sine->CreateInstance();
    playing->Play(true);
    paused->Play(true);
    testseam::RenderAudio(1000);
    paused->Pause();
    // One buffer for the sound and one source for each of the two voices. The count was taken
    // before the engine was made, so the engine adds none of its own.
    EXPECT_EQ(testseam::LiveAudioObjects(), before + 3);
    engine.reset();  // every source and buffer goes with the context
    EXPECT_EQ(testseam::LiveAudioObjects(), before);
    EXPECT_EQ(playing->GetState(), PLAYING);  // goes on, silently
    EXPECT_EQ(paused->GetState(), PAUSED);
    // Resumed so that this voice is running when its sound is destroyed below; the check there
    // then shows a playing voice being stopped.
    paused->Resume();
    playing->Stop(true);
    EXPECT_EQ(playing->GetState(), STOPPED);
    sine.reset();  // the sound before its voices: they fall silent and stay stopped
    EXPECT_EQ(paused->GetState(), STOPPED);
    // A voice without its sound has nothing to play, so Play must leave it stopped rather than
    // fail.
    paused->Play(true);
    EXPECT_EQ(paused->GetState(), STOPPED);
    playing.reset();
    paused.reset();
}

// The same order of sound before voice, but with the engine still open, so the mix itself can be
// checked for silence.
TEST_F(AudioKit, DestroyingTheSoundFirstStopsItsPlayingVoices) {
    DeviceChoice loopback(testseam::AudioDevice::Loopback);
    AudioEngine engine;
    const int before = testseam::LiveAudioObjects();
    auto sine = std::make_unique<SoundEffect>(&engine, Path("sine_mono.wav").c_str());
    auto voice = sine->CreateInstance();
    voice->Play(true);
    testseam::RenderAudio(1000);
    sine.reset();
    EXPECT_EQ(voice->GetState(), STOPPED);
    EXPECT_EQ(wavbytes::Peak(testseam::RenderAudio(1000), 0), 0.0f);
    // The count is back to its start although the voice object still exists: its source was given
    // up when the sound went, not when the voice does.
    EXPECT_EQ(testseam::LiveAudioObjects(), before);
    voice.reset();
}

TEST(AudioKitFiles, EveryFormatSdlReadsBecomesSixteenBitStereo) {
    // Writes the low bytes of each value, lowest first, as WAV stores them: 0xC00000 at width 3
    // becomes 00 00 C0.
    auto bytesOf = [](std::initializer_list<std::uint32_t> values, int width) {
        std::vector<std::uint8_t> out;
        for (std::uint32_t v : values)
            for (int b = 0; b < width; ++b) out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
        return out;
    };
    const std::uint32_t halfFloat = 0x3F000000u;  // 0.5f
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        int rate;
        size_t frames;
        std::int16_t firstLeft;
        std::int16_t firstRight;
    };
    // Each input is chosen to land on a round 16-bit value. 8-bit samples are unsigned around
    // 0x80, so 0xC0 is 0x40 above the middle and becomes 0x4000; 24-bit 0xC00000 is -0x400000 and
    // becomes -0x4000; float 0.5 is half of 32768, again 0x4000. Mono input appears on both sides,
    // and the rate stays the file's own.
    const Case cases[] = {
        {"8-bit mono", wavbytes::Wav(1, 1, 22050, 8, {0xC0, 0x80, 0x40}), 22050, 3, 0x4000, 0x4000},
        {"16-bit mono", wavbytes::Wav(1, 1, 44100, 16, bytesOf({0x2000, 0}, 2)), 44100, 2, 0x2000, 0x2000},
        {"16-bit stereo", wavbytes::Wav(1, 2, 48000, 16, bytesOf({0x1000, 0xF000}, 2)), 48000, 1, 0x1000, -0x1000},
        {"24-bit stereo", wavbytes::Wav(1, 2, 32000, 24, bytesOf({0x400000, 0xC00000}, 3)), 32000, 1, 0x4000, -0x4000},
        {"32-bit mono", wavbytes::Wav(1, 1, 44100, 32, bytesOf({0x40000000u}, 4)), 44100, 1, 0x4000, 0x4000},
        {"float mono", wavbytes::Wav(3, 1, 11025, 32, bytesOf({halfFloat, halfFloat}, 4)), 11025, 2, 0x4000, 0x4000},
        {"empty data", wavbytes::Wav(1, 2, 44100, 16, {}), 44100, 0, 0, 0},
        // One block each of silence, encoded.
        {"IMA ADPCM", ReadAll(fs::path(ZQ_FIXTURES) / "fuzz/wav_load/ima_adpcm.wav"), 22050, 505, 0, 0},
        {"MS ADPCM", ReadAll(fs::path(ZQ_FIXTURES) / "fuzz/wav_load/ms_adpcm.wav"), 22050, 500, 0, 0},
    };
    for (const Case& c : cases) {
        testseam::WavInfo info;
        ASSERT_TRUE(testseam::DecodeWavBytes(c.file.data(), c.file.size(), &info)) << c.name;
        EXPECT_EQ(info.rate, c.rate) << c.name;
        EXPECT_EQ(info.frames, c.frames) << c.name;
        ASSERT_EQ(info.samples.size(), c.frames * 2) << c.name;
        // With no frames there is no first sample to read.
        if (c.frames == 0) continue;
        // A tolerance of 2 leaves room for rounding in the conversion.
        EXPECT_NEAR(info.samples[0], c.firstLeft, 2) << c.name;
        EXPECT_NEAR(info.samples[1], c.firstRight, 2) << c.name;
    }
}

// Each file is refused twice, once by path through SoundEffect and once as bytes through the
// decoder. The object count is compared after each file, so a leak is reported against the file
// that caused it.
TEST(AudioKitFiles, MalformedFilesThrowAndLeaveNothingBehind) {
    struct Case {
        const char* file;
        const char* refusal = nullptr;  // the kit's own words, where it refuses before SDL reads
    };
    const Case cases[] = {
        {"truncated.wav"},     {"chunk_past_end.wav"}, {"zero_channels.wav"}, {"zero_rate.wav"},
        {"unknown_format.wav"}, {"odd_bits.wav"},      {"no_data_chunk.wav"}, {"header_only.wav"},
        {"empty.wav"},         {"garbage.wav"},        {"not_riff.wav"},      {"no_such_file.wav"},
        {"data_size_4gib.wav", "WAV data chunk runs past the end of the file"},
        {"riff_and_data_size_4gib.wav", "WAV data chunk runs past the end of the file"},
        {"riff_size_past_end.wav", "WAV data chunk runs past the end of the file"},
        {"riff_size_zero.wav"},
    };
    DeviceChoice loopback(testseam::AudioDevice::Loopback);
    AudioEngine engine;
    const int before = testseam::LiveAudioObjects();
    for (const Case& c : cases) {
        const fs::path path = fs::path(ZQ_FIXTURES) / "audio" / c.file;
        const std::string refusal = RefusalOf(engine, path);
        EXPECT_NE(refusal, kLoaded) << c.file;
        // Where no wording is given, any AudioError message will do.
        if (c.refusal) {
            EXPECT_EQ(refusal, c.refusal) << c.file;
        }
        const std::vector<std::uint8_t> bytes = ReadAll(path);
        EXPECT_FALSE(testseam::DecodeWavBytes(bytes.data(), bytes.size())) << c.file;
        EXPECT_EQ(testseam::LiveAudioObjects(), before) << c.file;
    }
    // A bad file with a null engine must also end in AudioError.
    EXPECT_THROW(SoundEffect(nullptr, Wide((fs::path(ZQ_FIXTURES) / "audio" / "garbage.wav").string()).c_str()),
                 AudioError);
}

// Every variant keeps its 441 frames whole and damages just the sizes or chunks around them, so
// each must decode to the same samples as the undamaged file.
TEST(AudioKitFiles, FilesThatPlayElsewhereAreTakenWhenTheirSoundLiesWithinTheFile) {
    const std::vector<std::uint8_t> plain = wavbytes::Sine(2, 441);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
    };
    std::vector<Case> cases;
    {
        Case c{"a RIFF size that counts its own 8-byte header", plain};
        const auto whole = static_cast<std::uint32_t>(c.file.size());
        // Bytes 4 to 7 hold the RIFF size, lowest byte first, which normally leaves out the 8
        // bytes before its contents. Here it is the full file length, so it points 8 bytes past
        // the end.
        for (int i = 0; i < 4; ++i) c.file[4 + i] = static_cast<std::uint8_t>(whole >> (8 * i));
        cases.push_back(c);
    }
    {
        Case c{"a chunk after the sound cut short", plain};
        wavbytes::PutTag(c.file, "LIST");
        // The chunk claims 100 bytes and 10 follow. The RIFF size is left as it was, so it does
        // not count this chunk at all.
        wavbytes::Put32(c.file, 100);
        for (int i = 0; i < 10; ++i) c.file.push_back('x');
        cases.push_back(c);
    }
    {
        // As a copy that stopped early leaves it: the RIFF size counts the whole last chunk.
        Case c{"a file cut inside a chunk after the sound", plain};
        wavbytes::PutTag(c.file, "LIST");
        wavbytes::Put32(c.file, 100);
        for (int i = 0; i < 100; ++i) c.file.push_back('x');
        // Taken before the file is cut, so the RIFF size still describes the full 100-byte chunk,
        // of which 40 bytes remain after the resize.
        const auto whole = static_cast<std::uint32_t>(c.file.size() - 8);
        for (int i = 0; i < 4; ++i) c.file[4 + i] = static_cast<std::uint8_t>(whole >> (8 * i));
        c.file.resize(c.file.size() - 60);
        cases.push_back(c);
    }
    const fs::path dir = wavbytes::TempDir("audio_lenient");
    DeviceChoice none(testseam::AudioDevice::None);
    AudioEngine engine;
    for (const Case& c : cases) {
        testseam::WavInfo info;
        ASSERT_TRUE(testseam::DecodeWavBytes(c.file.data(), c.file.size(), &info)) << c.name;
        EXPECT_EQ(info.frames, 441u) << c.name;
        EXPECT_EQ(info.samples, [&] {
            testseam::WavInfo original;
            testseam::DecodeWavBytes(plain.data(), plain.size(), &original);
            return original.samples;
        }()) << c.name;
        wavbytes::WriteFile(dir / "lenient.wav", c.file);
        EXPECT_EQ(RefusalOf(engine, dir / "lenient.wav"), kLoaded) << c.name;
    }

    // The sound itself cut short is still refused, whatever the RIFF size says.
    std::vector<std::uint8_t> cutSound = plain;
    // A frame is 4 bytes, so this removes a frame and a half while the data chunk still claims its
    // full length.
    cutSound.resize(cutSound.size() - 6);
    EXPECT_FALSE(testseam::DecodeWavBytes(cutSound.data(), cutSound.size())) << "a cut data chunk";
    // The 12-byte RIFF header, the 8-byte chunk header and 10 of the format chunk's 16 bytes.
    std::vector<std::uint8_t> cutFormat(plain.begin(), plain.begin() + 12 + 8 + 10);
    EXPECT_FALSE(testseam::DecodeWavBytes(cutFormat.data(), cutFormat.size())) << "a cut format chunk";
}

// The kit reads 16-bit stereo PCM itself; for that and every near miss it must take and
// make exactly what SDL does.
TEST(AudioKitFiles, TheKitsOwnReaderOfSixteenBitStereoAgreesWithSdl) {
    const std::vector<std::uint8_t> sine = wavbytes::Sine(2, 441);
    // Overwrites bytes in place, so the file's length and its other fields stay as they were. The
    // offsets used below are those of a plain 44-byte header: 20 format, 22 channels, 24 rate, 28
    // byte rate, 32 frame size.
    auto edited = [&](size_t at, std::vector<std::uint8_t> bytes) {
        std::vector<std::uint8_t> file = sine;
        std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<long>(at));
        return file;
    };
    auto withDataSize = [&](std::uint32_t size) {  // the chunk shortened, the file cut to match
        // The size must not exceed the sine's data. Both length fields are rewritten, so an
        // incomplete last frame is the sole oddity: 6 bytes is one and a half frames, 2 is half of
        // one.
        std::vector<std::uint8_t> file(sine.begin(), sine.begin() + 44 + size);
        for (int i = 0; i < 4; ++i) file[40 + i] = static_cast<std::uint8_t>(size >> (8 * i));
        for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<std::uint8_t>((36 + size) >> (8 * i));
        return file;
    };
    std::vector<std::uint8_t> longFormat = sine;  // an 18-byte format chunk (cbSize 0)
    longFormat[16] = 18;
    // The two extra bytes go at 36, the end of the 16-byte format body that starts at 20. The RIFF
    // size grows by 2 to match; it is 1800 (0x708) for this sine, so adding to its low byte
    // carries nothing over.
    longFormat.insert(longFormat.begin() + 36, {0, 0});
    longFormat[4] = static_cast<std::uint8_t>(longFormat[4] + 2);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
    };
    const Case cases[] = {
        {"a sine", sine},
        {"48 kHz", wavbytes::Wav(1, 2, 48000, 16, {1, 2, 3, 4, 5, 6, 7, 8})},
        {"no frames", wavbytes::Wav(1, 2, 44100, 16, {})},
        {"a frame and a half", withDataSize(6)},
        {"half a frame", withDataSize(2)},
        {"an 18-byte format chunk", longFormat},
        {"a byte rate that lies", edited(28, {1, 0, 0, 0})},
        {"a 6-byte frame", edited(32, {6, 0})},
        {"a 2-byte frame", edited(32, {2, 0})},
        {"rate 0", edited(24, {0, 0, 0, 0})},
        {"a rate past an int", edited(24, {0, 0, 0, 0x80})},
        {"a rate past SDL's converter", edited(24, {0, 0, 0, 0x01})},
        {"three channels", edited(22, {3, 0})},
        {"extensible", edited(20, {0xFE, 0xFF})},
        {"a 14-byte format chunk", edited(16, {14})},
        {"16-bit mono", wavbytes::Wav(1, 1, 44100, 16, {1, 2, 3, 4})},
    };
    for (const Case& c : cases) {
        testseam::WavInfo own;
        testseam::WavInfo sdl;
        const bool ownTook = testseam::DecodeWavBytes(c.file.data(), c.file.size(), &own);
        const bool sdlTook = testseam::DecodeWavBytesThroughSdl(c.file.data(), c.file.size(), &sdl);
        // Agreement is what counts, not success: a file both refuse passes too. The comparisons
        // below run in that case as well, so both readers must also leave matching results after a
        // refusal.
        ASSERT_EQ(ownTook, sdlTook) << c.name;
        EXPECT_EQ(own.rate, sdl.rate) << c.name;
        EXPECT_EQ(own.frames, sdl.frames) << c.name;
        EXPECT_EQ(own.samples, sdl.samples) << c.name;
    }
}

TEST(AudioKitFiles, ADataChunkOf2GiBIsRefusedBeforeAnyOfItIsRead) {
    // A sparse file: the data chunk lies within it, but its length does not fit an int.
    std::vector<std::uint8_t> head = wavbytes::Wav(1, 2, 44100, 16, {});
    const std::uint32_t dataSize = 0x80000000u;
    for (int i = 0; i < 4; ++i) head[40 + i] = static_cast<std::uint8_t>(dataSize >> (8 * i));
    for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<std::uint8_t>((dataSize + 36) >> (8 * i));
    const fs::path path = wavbytes::TempDir("audio_huge") / "huge.wav";
    wavbytes::WriteFile(path, head);
    // Extends the file with zeros to the length its header claims, so it can't be refused as
    // running past the end.
    fs::resize_file(path, head.size() + dataSize);
    DeviceChoice none(testseam::AudioDevice::None);
    AudioEngine engine;
    // The exact message shows that the size check refused it. EXPECT rather than ASSERT lets the
    // test go on to remove the huge file when this fails.
    EXPECT_EQ(RefusalOf(engine, path), "WAV data of 2 GiB or more");
    fs::remove(path);
}

// The file is created under its UTF-8 bytes and opened through its UTF-16 name, so it loads only
// if the conversion yields those same bytes.
TEST(AudioKitFiles, AJapaneseFileNameReachesTheFileSystemAsUtf8) {
    const fs::path dir = wavbytes::TempDir("audio_names");
    const char* utf8Name = "\xE3\x83\x9D\xE3\x83\xB3\xE3\x83\x83\xEF\xBC\x81.wav";  // ポンッ！.wav
    wavbytes::WriteFile(dir / utf8Name, wavbytes::Sine(1, 441));
    // Only the folder goes through Wide. The Japanese name is added as real UTF-16, since Wide
    // would turn each of its three-byte characters into three separate units.
    std::u16string wide = Wide(dir.string() + "/");
    wide += u"\u30DD\u30F3\u30C3\uFF01.wav";
    DeviceChoice none(testseam::AudioDevice::None);
    AudioEngine engine;
    EXPECT_FALSE(engine.Update());
    SoundEffect pop(&engine, wide.c_str());
    // The length is known without a device, so the file was really found and read.
    EXPECT_EQ(pop.GetSampleDuration(), 441u);
}

// Makes no device choice, so it opens the System one that the other tests put back. Mixing runs in
// real time here, so it checks states rather than samples, and the voice loops so that it can't
// end between two calls.
TEST_F(AudioKit, TheSystemDeviceOpensAndDrivesVoicesWhenThereIsOne) {
    // True when setenv succeeded. Its last argument of 0 leaves a driver list already set in the
    // environment in place, so the device may differ from the null one.
    ASSERT_TRUE(kNullDriver);
    AudioEngine engine(AudioEngine_ReverbUseFilters, nullptr, nullptr, AudioCategory_GameEffects);
    if (!engine.IsAudioDevicePresent()) GTEST_SKIP() << "no OpenAL device here";
    EXPECT_TRUE(engine.Update());
    engine.SetReverb(Reverb_Default);
    SoundEffect sine(&engine, Path("sine_mono.wav").c_str());
    auto voice = sine.CreateInstance();
    voice->Play(true);
    EXPECT_EQ(voice->GetState(), PLAYING);
    voice->Pause();
    EXPECT_EQ(voice->GetState(), PAUSED);
    voice->Stop(true);
    EXPECT_EQ(voice->GetState(), STOPPED);
}
