#pragma once
// The sounds the framework's audio tests play, written once per test program into a
// folder of their own, and an audio manager opened on a loopback device.
#include <filesystem>
#include <string>

#include "framework/ZqAudioManager.h"
#include "platform/TestSeam.h"
#include "tests/platform/WavBytes.h"

namespace audiofiles {

constexpr size_t kStepFrames = 4410;  // 0.1 s
constexpr size_t kSteps = 4;

inline const std::filesystem::path& Dir() {
    static const std::filesystem::path dir = [] {
        auto d = wavbytes::TempDir("framework_audio");
        wavbytes::WriteFile(d / "steps.wav", wavbytes::Steps(kSteps, kStepFrames));
        wavbytes::WriteFile(d / "sine.wav", wavbytes::Sine(1, 44100));
        wavbytes::WriteFile(d / "short.wav", wavbytes::Sine(2, 4410));
        return d;
    }();
    return dir;
}

// The game hands paths over as code page 932 text; ASCII ones read the same.
inline std::string Path(const char* name) { return (Dir() / name).string(); }

inline double Level(size_t step) { return wavbytes::StepLevel(step, kSteps); }

// Right channel of the last frame mixed: where the voice is, times its volume.
inline float RenderedLevel(size_t frames) {
    const std::vector<float> out = testseam::RenderAudio(frames);
    return out.empty() ? -1.0f : out.back();
}

// The manager on a device of the test's choosing, released again at the end.
struct AudioSession {
    explicit AudioSession(testseam::AudioDevice device = testseam::AudioDevice::Loopback) {
        testseam::UseAudioDevice(device);
        ZqAudioManager::GetInstance().Init();
    }
    ~AudioSession() {
        ZqAudioManager::GetInstance().Release();
        testseam::UseAudioDevice(testseam::AudioDevice::System);
    }
};

}  // namespace audiofiles
