#include <SDL.h>

#include <cstring>
#include <string>
#include <memory>

#include "platform/Audio.h"
#include "platform/audio/AudioInternal.h"

namespace audio {

namespace {

// A chunk that runs past the end of the file is refused, not cut short: a damaged file
// fails to load instead of playing a clipped sound. The very strict mode also holds every
// chunk inside the size the RIFF header gives, before SDL allocates what a chunk claims;
// a zero RIFF size means zero, not "search up to 4 GiB".
void RefuseTruncatedFiles() {
    static const bool once = [] {
        SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
        SDL_SetHint(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "force");
        return true;
    }();
    (void)once;
}

// What holds the chunks inside the file, then: the RIFF header may not claim more
// than the file has. SDL reads the header itself; this looks at its size field only.
bool RiffSizeFitsTheFile(SDL_RWops* source) {
    const Sint64 fileSize = SDL_RWsize(source);
    Uint8 head[8] = {};
    const size_t got = SDL_RWread(source, head, 1, sizeof head);
    SDL_RWseek(source, 0, RW_SEEK_SET);
    if (fileSize < 0 || got != sizeof head) return true;  // SDL decides
    const Uint32 riffSize = static_cast<Uint32>(head[4]) | static_cast<Uint32>(head[5]) << 8 |
                            static_cast<Uint32>(head[6]) << 16 | static_cast<Uint32>(head[7]) << 24;
    return riffSize <= static_cast<Uint64>(fileSize) - sizeof head;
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
    if (!RiffSizeFitsTheFile(source)) {
        SDL_RWclose(source);
        throw DirectX::AudioError("WAV file shorter than its RIFF header says");
    }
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
