#pragma once
// What the engine, the sounds and the voices of the audio kit share inside platform/.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_RWops;
struct ALCdevice_struct;  // ALCdevice

namespace audio {

// A decoded sound as every voice plays it: 16-bit stereo, interleaved, at its own rate.
// Mono files are duplicated onto both channels so they play at full level on each.
struct Pcm {
    std::vector<std::int16_t> samples;
    int rate = 0;
    size_t frames = 0;
};

// Both throw DirectX::AudioError for anything SDL refuses to read or convert.
// Direct reads 16-bit stereo PCM itself and hands every other format to SDL; the tests
// hold it to what SDL makes of the same file.
enum class WavReader { Direct, SdlOnly };
Pcm DecodeWav(SDL_RWops* source, WavReader reader = WavReader::Direct);  // takes ownership of source, closes it
Pcm LoadWavFile(const std::string& utf8Path);

// In the test seam's build: which device the next engine opens, and what the seam
// reads back. The program has none of it: every engine opens the system device.
enum class Device { System, Loopback, None };
#ifdef ZQ_TEST_SEAM
struct KitState {
    Device nextDevice = Device::System;
    int loopbackRate = 44100;
    ALCdevice_struct* loopbackDevice = nullptr;  // of the newest engine that opened one
    int liveObjects = 0;                         // AL sources and buffers alive
};
KitState& Kit();
inline void CountLiveObjects(int delta) { Kit().liveObjects += delta; }
#else
[[gnu::always_inline]] inline void CountLiveObjects(int) {}
#endif

}  // namespace audio
