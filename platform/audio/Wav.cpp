#include <SDL.h>

#include <cstring>
#include <string>
#include <memory>

#include "platform/Audio.h"
#include "platform/TestSeam.h"
#include "platform/audio/AudioInternal.h"

namespace audio {

namespace {

// A chunk that runs past the end of the file is refused, not cut short: a damaged file
// fails to load instead of playing a clipped sound. Only the very strict mode checks the
// sizes against the file before SDL allocates what a chunk claims (up to 4 GiB).
void RefuseTruncatedFiles() {
    static const bool once = [] {
        SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
        return true;
    }();
    (void)once;
}

struct WavFree {
    void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};

[[noreturn]] void Fail(const char* what) {
    throw DirectX::AudioError(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

Pcm DecodeWav(SDL_RWops* source) {
    if (source == nullptr) Fail("cannot open the sound file");
    RefuseTruncatedFiles();
    SDL_AudioSpec spec{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(source, 1, &spec, &raw, &length) == nullptr) Fail("cannot read the WAV file");
    const std::unique_ptr<Uint8, WavFree> data(raw);
    if (spec.channels == 0 || spec.freq <= 0) throw DirectX::AudioError("WAV file without channels or rate");

    const size_t inFrameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    size_t bytes = length;
    if (inFrameBytes > 0) bytes -= bytes % inFrameBytes;

    SDL_AudioCVT cvt{};
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, spec.freq);
    if (built < 0) Fail("cannot convert the WAV format");

    Pcm pcm;
    pcm.rate = spec.freq;
    if (built == 0) {
        pcm.samples.resize(bytes / sizeof(std::int16_t));
        if (!pcm.samples.empty()) std::memcpy(pcm.samples.data(), data.get(), pcm.samples.size() * sizeof(std::int16_t));
    } else {
        std::vector<Uint8> work(bytes * static_cast<size_t>(cvt.len_mult));
        if (bytes > 0) std::memcpy(work.data(), data.get(), bytes);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(bytes);
        if (bytes > 0 && SDL_ConvertAudio(&cvt) < 0) Fail("cannot convert the WAV data");
        const size_t outBytes = bytes > 0 ? static_cast<size_t>(cvt.len_cvt) : 0;
        pcm.samples.resize(outBytes / sizeof(std::int16_t));
        if (!pcm.samples.empty()) std::memcpy(pcm.samples.data(), work.data(), pcm.samples.size() * sizeof(std::int16_t));
    }
    pcm.samples.resize(pcm.samples.size() - pcm.samples.size() % 2);
    pcm.frames = pcm.samples.size() / 2;
    return pcm;
}

Pcm LoadWavFile(const std::string& utf8Path) {
    return DecodeWav(SDL_RWFromFile(utf8Path.c_str(), "rb"));
}

}  // namespace audio

namespace testseam {

bool DecodeWavBytes(const void* data, size_t size, WavInfo* info) {
    if (size > 0x7FFFFFFF) return false;
    try {
        audio::Pcm pcm = audio::DecodeWav(SDL_RWFromConstMem(data, static_cast<int>(size)));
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

}  // namespace testseam
