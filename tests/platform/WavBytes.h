#pragma once
// Small WAV files made in the test: a writer only, so the tests know exactly what
// each file holds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace wavbytes {

inline void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// formatTag 1 = PCM, 3 = IEEE float.
inline std::vector<std::uint8_t> Wav(std::uint16_t formatTag, std::uint16_t channels, std::uint32_t rate,
                                     std::uint16_t bits, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    const std::uint32_t block = channels * bits / 8u;
    PutTag(out, "RIFF");
    Put32(out, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, formatTag);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * block);
    Put16(out, block);
    Put16(out, bits);
    PutTag(out, "data");
    Put32(out, static_cast<std::uint32_t>(data.size()));
    for (std::uint8_t b : data) out.push_back(b);
    return out;
}

// 16-bit PCM from per-frame values in -1..1, the same value on every channel.
template <typename Fn>
std::vector<std::uint8_t> Pcm16(std::uint16_t channels, std::uint32_t rate, size_t frames, Fn value) {
    std::vector<std::uint8_t> data;
    for (size_t i = 0; i < frames; ++i) {
        const auto s = static_cast<std::int16_t>(std::lround(value(i) * 32767.0));
        for (int c = 0; c < channels; ++c) Put16(data, static_cast<std::uint16_t>(s));
    }
    return Wav(1, channels, rate, 16, data);
}

// A sine of 441 Hz at 44100 Hz: a period of exactly 100 frames.
inline std::vector<std::uint8_t> Sine(std::uint16_t channels, size_t frames, double amplitude = 0.8) {
    return Pcm16(channels, 44100, frames, [amplitude](size_t i) {
        return amplitude * std::sin(2.0 * 3.14159265358979 * static_cast<double>(i % 100) / 100.0);
    });
}

// Steps of a constant level, one step per `stepFrames`: where a voice is in the sound
// reads straight off the level it renders. Step k has level (k + 1) / (steps + 1).
inline double StepLevel(size_t step, size_t steps) { return static_cast<double>(step + 1) / static_cast<double>(steps + 1); }
inline std::vector<std::uint8_t> Steps(size_t steps, size_t stepFrames) {
    return Pcm16(2, 44100, steps * stepFrames, [=](size_t i) { return StepLevel(i / stepFrames, steps); });
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own for each test program run.
inline std::filesystem::path TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("zq_") + name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Largest absolute sample over a stretch of interleaved stereo frames, one channel.
inline float Peak(const std::vector<float>& frames, int channel, size_t from = 0) {
    float peak = 0.0f;
    for (size_t i = from * 2 + static_cast<size_t>(channel); i < frames.size(); i += 2) peak = std::max(peak, std::fabs(frames[i]));
    return peak;
}

}  // namespace wavbytes
