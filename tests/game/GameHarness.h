#pragma once
// A whole Game on the real framework, in a folder of its own: each test gets a fresh
// working directory with an Assets/ tree that holds only what the test puts there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ZqAudioManager.h"
#include "framework/ZqShaderManager.h"
#include "game/Application.h"
#include "game/Game.h"
#include "platform/TestSeam.h"

namespace harness {

namespace fs = std::filesystem;

// Window, device, shaders and audio engine, once per process (CTest runs each test in its own).
inline void StartFramework(bool loopbackAudio)
{
    static bool started = false;
    if (started) return;
    started = true;
    testseam::UseAudioDevice(loopbackAudio ? testseam::AudioDevice::Loopback : testseam::AudioDevice::None);
    ASSERT_TRUE(Application::GetInstance().Init(1280, 720));
}

// 16-bit stereo PCM at 44100 Hz; sample(i) gives both channels of frame i.
template <typename Sample>
void WriteWav(const fs::path& path, std::uint32_t frames, Sample sample)
{
    fs::create_directories(path.parent_path());
    std::vector<std::int16_t> data;
    data.reserve(frames * 2u);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const std::int16_t v = sample(i);
        data.push_back(v);
        data.push_back(v);
    }
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(data.size() * 2);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(data.data()), dataBytes);
}

// The music files under the names the game asks for (the Linux names are UTF-8).
inline const char* const kTitleMusic = "Assets/Sound/\u885b\u661f\u306e\u591c.wav";
inline const char* const kStageMusic = "Assets/Sound/Earth_2.wav";
inline const char* const kMenuMusic = "Assets/Sound/\u5b87\u5b99\u306e\u5f7c\u65b9\u304b\u3089.wav";
inline const char* const kCreditsMusic = "Assets/Sound/Blind_Stars.wav";
inline const char* const kJumpSound = "Assets/Sound/\u30dd\u30f3\u30c3\uff01.wav";
inline const char* const kDamageSound = "Assets/Sound/CHIPTUNE\u30c0\u30e1\u30fc\u30b8.wav";

// Moves the process into a fresh folder for the test and back out afterwards.
class ScratchFolder {
public:
    ScratchFolder()
    {
        char pattern[] = "/tmp/zq_game_XXXXXX";
        if (mkdtemp(pattern)) m_path = pattern;
        m_previous = fs::current_path();
        fs::current_path(m_path);
        fs::create_directories("Assets/Data/Score");
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        fs::current_path(m_previous, ignored);
        fs::remove_all(m_path, ignored);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
    fs::path m_previous;
};

// One frame as the main loop runs it.
// Runs write(path) in a forked child (a Game per process, as the platform expects) and
// returns the lines it wrote there; the file is removed.
template <class Write>
std::vector<std::string> LinesFromChild(const std::string& path, Write write) {
    const pid_t child = fork();
    if (child == 0) {
        write(path);
        _exit(0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::remove(path.c_str());
    return lines;
}

inline void Frame(Game& game)
{
    ZqAudioManager::GetInstance().Update();
    game.Update();
    ZqSpriteShader& sprite = ZqShaderManager::GetInstance().m_spriteShader;
    sprite.Begin(false, true);
    game.Draw();
    sprite.End();
}


// ---- The whole program, as a run plays it: Application::Run on the manual clock
// (16 ms frames, so the measured rate is 0, then 63, then 62), with the input of
// every frame taken from a script. The seed comes from the clock, so the same
// script gives the same frames, bit for bit.
struct Input {
    bool space = false;
    bool m = false;
    bool leftButton = false;
    int cursorX = 640;  // client pixels, y down
    int cursorY = 360;
};

class GameHarness {
public:
    using Script = std::function<Input(std::uint64_t frame)>;
    // Called before the input of a frame is fed: `frame` is the frame about to run,
    // and everything up to the end of frame - 1 (its update, draw and present) is done.
    using BeforeFrame = std::function<void(std::uint64_t frame, Game& game)>;

    explicit GameHarness(bool readBackFrames = false, std::uint32_t clockStart = 0);
    ~GameHarness();

    // Runs `frames` whole frames, then closes the window as Esc does; the program
    // shuts down as it would, and the Game stays to be looked at.
    void Run(std::uint64_t frames, Script script = {}, BeforeFrame before = {});

    Game& GetGame() { return Game::GetInstance(); }
    // The picture of the last frame that was presented (with readBackFrames).
    const testseam::Frame& LastFrame() const { return testseam::LastFrame(); }
    // One hash per presented frame (with readBackFrames), for replay comparisons.
    const std::vector<std::uint64_t>& FrameHashes() const { return m_hashes; }
    std::uint64_t FramesRun() const { return m_framesRun; }

    // Asks the scene machine for the play stage of a stage index 0..6, as the
    // stage-select screen's Start does.
    static void RequestStage(Game& game, int stageIndex);

private:
    static void OnFrame(void* user, std::uint64_t frame);

    bool m_readBack = false;
    std::uint32_t m_clockStart = 0;
    std::uint64_t m_frames = 0;
    std::uint64_t m_framesRun = 0;
    Script m_script;
    BeforeFrame m_before;
    std::vector<std::uint64_t> m_hashes;
};

// FNV-1a over a frame's pixels.
std::uint64_t HashFrame(const testseam::Frame& frame);

}  // namespace harness
