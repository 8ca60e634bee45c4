// The WAV loading path of the audio kit over any bytes: it refuses or decodes, what
// it decodes is whole 16-bit stereo frames and the same as SDL alone makes of it, and a
// file it accepts loads, plays and mixes on a loopback device.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/TestSeam.h"

namespace {

struct Kit {
    Kit() {
        testseam::UseAudioDevice(testseam::AudioDevice::Loopback, 8000);
        engine = std::make_unique<DirectX::AudioEngine>();
        path = "/tmp/zq_wav_load_fuzz_" + std::to_string(getpid()) + ".wav";
        for (char c : path) widePath.push_back(static_cast<char16_t>(c));
    }
    ~Kit() { std::remove(path.c_str()); }
    std::unique_ptr<DirectX::AudioEngine> engine;
    std::string path;
    std::u16string widePath;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static Kit kit;
    testseam::WavInfo info;
    testseam::WavInfo sdl;
    const bool took = testseam::DecodeWavBytes(data, size, &info);
    // The kit's own reader of 16-bit stereo takes and makes what SDL does.
    if (took != testseam::DecodeWavBytesThroughSdl(data, size, &sdl)) std::abort();
    if (!took) return 0;
    if (info.rate != sdl.rate || info.frames != sdl.frames || info.samples != sdl.samples) std::abort();
    if (info.samples.size() != info.frames * 2 || info.rate <= 0) std::abort();

    FILE* f = std::fopen(kit.path.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    try {
        DirectX::SoundEffect effect(kit.engine.get(), kit.widePath.c_str());
        if (effect.GetSampleDuration() != info.frames) std::abort();
        auto voice = effect.CreateInstance();
        voice->Play(true);
        testseam::RenderAudio(64);
        voice->Stop(true);
    } catch (const DirectX::AudioError&) {
        // OpenAL may refuse what SDL read (a rate it cannot take): a clean failure.
    }
    return 0;
}
