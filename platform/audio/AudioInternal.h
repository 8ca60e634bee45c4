#pragma once
// What the engine, the sounds and the voices of the audio kit share inside platform/.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_RWops;

namespace audio {

// A decoded sound as every voice plays it: 16-bit stereo, interleaved, at its own rate.
// Mono files are duplicated onto both channels so they play at full level on each.
struct Pcm {
    std::vector<std::int16_t> samples;
    int rate = 0;
    size_t frames = 0;
};

// Both throw DirectX::AudioError for anything SDL refuses to read or convert.
Pcm DecodeWav(SDL_RWops* source);  // takes ownership of source, closes it
Pcm LoadWavFile(const std::string& utf8Path);

}  // namespace audio
