// The audio half of the test seam: the next engine's device, the loopback mix, and the
// kit's WAV reader over bytes in memory.
#include <SDL.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "platform/Audio.h"
#include "platform/TestSeam.h"
#include "platform/audio/AudioInternal.h"

namespace testseam {

// Only stores the choice in the kit's shared state and opens nothing, so call it before the engine
// that should use it is created.
void UseAudioDevice(AudioDevice device, int loopbackRate) {
    audio::Kit().nextDevice = device;
    audio::Kit().loopbackRate = loopbackRate;
}

// Gives an empty vector when there is no loopback device or the driver lacks the render function.
std::vector<float> RenderAudio(size_t frames) {
    std::vector<float> out;
    ALCdevice* device = audio::Kit().loopbackDevice;
    if (device == nullptr) return out;
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
    if (render == nullptr) return out;
    // Two floats per frame: 480 frames need 960 values, so the device must be mixing to stereo
    // float.
    out.resize(frames * 2);
    render(device, out.data(), static_cast<ALCsizei>(frames));
    return out;
}

int LiveAudioObjects() { return audio::Kit().liveObjects; }

namespace {

bool Decode(const void* data, size_t size, WavInfo* info, audio::WavReader reader) {
    // SDL takes the size as an int, and a larger value would not fit the cast below.
    if (size > 0x7FFFFFFF) return false;
    try {
        audio::Pcm pcm = audio::DecodeWav(SDL_RWFromConstMem(data, static_cast<int>(size)), reader);
        // Filled after decoding has succeeded, so refused bytes leave the caller's info untouched;
        // null means the caller wants just the verdict.
        if (info != nullptr) {
            info->rate = pcm.rate;
            info->frames = pcm.frames;
            info->samples = std::move(pcm.samples);
        }
        return true;
    } catch (const DirectX::AudioError&) {
        return false;
    }
}

}  // namespace

bool DecodeWavBytes(const void* data, size_t size, WavInfo* info) {
    return Decode(data, size, info, audio::WavReader::Direct);
}

bool DecodeWavBytesThroughSdl(const void* data, size_t size, WavInfo* info) {
    return Decode(data, size, info, audio::WavReader::SdlOnly);
}

}  // namespace testseam
