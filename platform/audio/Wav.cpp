#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/audio/AudioInternal.h"

namespace audio {

namespace {

// The copy handed to SDL is well formed, so SDL may be strict with it: a chunk past the end
// of what it reads is refused, and the RIFF size bounds the chunks.
void RefuseTruncatedFiles() {
    static const bool once = [] {
        SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
        SDL_SetHint(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "force");
        return true;
    }();
    (void)once;
}

// Sizes past this do not fit the int lengths of SDL's reading and converting.
constexpr Uint64 kLargestSound = 0x7FFFFFFF;

Uint32 Le32(const Uint8* p) {
    return static_cast<Uint32>(p[0]) | static_cast<Uint32>(p[1]) << 8 | static_cast<Uint32>(p[2]) << 16 |
           static_cast<Uint32>(p[3]) << 24;
}

void PutLe32(Uint8* p, Uint64 v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<Uint8>(v >> (8 * i));
}

struct WavFree {
    void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};

struct RwClose {
    void operator()(SDL_RWops* p) const { SDL_RWclose(p); }
};

[[noreturn]] void Fail(const char* what) {
    throw DirectX::AudioError(std::string(what) + ": " + SDL_GetError());
}

[[noreturn]] void Refuse(const char* why) { throw DirectX::AudioError(why); }

bool ReadAt(SDL_RWops* source, Uint64 offset, Uint8* into, Uint64 bytes) {
    if (SDL_RWseek(source, static_cast<Sint64>(offset), RW_SEEK_SET) < 0) return false;
    return bytes == 0 || SDL_RWread(source, into, 1, static_cast<size_t>(bytes)) == bytes;
}

// The sound's two chunks, found from the chunk headers alone: nothing a size claims is read
// or allocated before it is known to lie inside the file. Files that play elsewhere pass: a
// RIFF size that counts its own 8-byte header, a file cut inside a chunk after the sound
// (the RIFF size then promises more than the file holds, but nothing is read by it).
struct SoundChunks {
    Uint64 formatAt = 0;
    Uint64 formatSize = 0;
    Uint64 dataAt = 0;
    Uint64 dataSize = 0;
};

SoundChunks FindSoundChunks(SDL_RWops* source) {
    const Sint64 size = SDL_RWsize(source);
    Uint8 head[12] = {};
    if (size < 12 || !ReadAt(source, 0, head, sizeof head)) Refuse("WAV file shorter than its header");
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
        Refuse("not a RIFF WAVE file");
    }
    const Uint64 fileSize = static_cast<Uint64>(size);
    const Uint64 riffSize = Le32(head + 4);
    const Uint64 end = std::min(fileSize, riffSize + 8);

    Uint64 formatAt = 0, formatSize = 0, dataAt = 0, dataSize = 0;
    bool haveFormat = false, haveData = false;
    for (Uint64 at = 12; !haveData && at + 8 <= end;) {
        Uint8 chunk[8];
        if (!ReadAt(source, at, chunk, sizeof chunk)) break;
        const Uint64 chunkSize = Le32(chunk + 4);
        const bool isData = std::memcmp(chunk, "data", 4) == 0;
        if (at + 8 + chunkSize > end) {
            Refuse(isData ? "WAV data chunk runs past the end of the file"
                          : "WAV chunk runs past the end of the file before the data");
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFormat) {
            haveFormat = true;
            formatAt = at + 8;
            formatSize = chunkSize;
        }
        if (isData) {
            haveData = true;
            dataAt = at + 8;
            dataSize = chunkSize;
        }
        at += 8 + chunkSize + (chunkSize & 1);  // chunks start on even offsets
    }
    if (!haveData) Refuse("WAV file without a data chunk");
    if (!haveFormat) Refuse("WAV file without a format chunk before its data");
    return {formatAt, formatSize, dataAt, dataSize};
}

// The format and the data chunk alone, laid out as a plain WAV file for SDL.
std::vector<Uint8> CopyOfSound(SDL_RWops* source, const SoundChunks& chunks) {
    const auto [formatAt, formatSize, dataAt, dataSize] = chunks;
    const Uint64 formatPad = formatSize & 1;
    const Uint64 total = 12 + 8 + formatSize + formatPad + 8 + dataSize;
    if (total > kLargestSound) Refuse("WAV data of 2 GiB or more");
    std::vector<Uint8> copy(static_cast<size_t>(total));
    Uint8* out = copy.data();
    std::memcpy(out, "RIFF", 4);
    PutLe32(out + 4, total - 8);
    std::memcpy(out + 8, "WAVEfmt ", 8);
    PutLe32(out + 16, formatSize);
    out += 20;
    if (!ReadAt(source, formatAt, out, formatSize)) Refuse("cannot read the WAV format chunk");
    out += formatSize + formatPad;
    std::memcpy(out, "data", 4);
    PutLe32(out + 4, dataSize);
    if (!ReadAt(source, dataAt, out + 8, dataSize)) Refuse("cannot read the WAV data chunk");
    return copy;
}

// 16-bit stereo PCM is already what every voice plays: its frames are read straight into
// the samples, where SDL's path would hold the song three times over in fresh memory.
// It takes exactly the formats SDL reads as they are; false leaves the rest to SDL.
bool ReadPlainStereo(SDL_RWops* source, const SoundChunks& chunks, Pcm& pcm) {
#if SDL_BYTEORDER != SDL_LIL_ENDIAN
    return false;
#endif
    Uint8 format[16];
    if (chunks.formatSize < sizeof format || !ReadAt(source, chunks.formatAt, format, sizeof format)) return false;
    const Uint32 rate = Le32(format + 4);
    const bool plain = format[0] == 1 && format[1] == 0 && format[2] == 2 && format[3] == 0 &&  // PCM, 2 channels
                       format[12] == 4 && format[13] == 0 && format[14] == 16 && format[15] == 0;  // 4-byte frames
    // SDL, told to be strict, refuses a last frame cut short: that stays its call.
    if (!plain || rate == 0 || rate > 0x7FFFFFFF || chunks.dataSize % 4 != 0) return false;
    // The rates SDL's converter takes (it has a ceiling of its own), asked as SDL's path asks.
    SDL_AudioCVT cvt{};
    const int r = static_cast<int>(rate);
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16LSB, 2, r, AUDIO_S16SYS, 2, r) != 0) return false;
    if (chunks.dataSize > kLargestSound) Refuse("WAV data of 2 GiB or more");
    const size_t frames = static_cast<size_t>(chunks.dataSize / 4);
    pcm.samples.resize(frames * 2);
    if (!ReadAt(source, chunks.dataAt, reinterpret_cast<Uint8*>(pcm.samples.data()), frames * 4)) {
        Refuse("cannot read the WAV data chunk");
    }
    pcm.rate = static_cast<int>(rate);
    pcm.frames = frames;
    return true;
}

}  // namespace

Pcm DecodeWav(SDL_RWops* source, WavReader reader) {
    if (source == nullptr) Fail("cannot open the sound file");
    std::unique_ptr<SDL_RWops, RwClose> closer(source);
    const SoundChunks chunks = FindSoundChunks(source);
    if (reader == WavReader::Direct) {
        Pcm pcm;
        if (ReadPlainStereo(source, chunks, pcm)) return pcm;
    }
    std::vector<Uint8> file = CopyOfSound(source, chunks);
    closer.reset();
    RefuseTruncatedFiles();
    SDL_AudioSpec spec{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &spec, &raw, &length) ==
        nullptr) {
        Fail("cannot read the WAV file");
    }
    const std::unique_ptr<Uint8, WavFree> data(raw);
    file = {};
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
        // SDL converts in place with int lengths: the converted sound must fit one too.
        if (static_cast<Uint64>(bytes) * static_cast<Uint64>(cvt.len_mult) > kLargestSound) {
            Refuse("WAV data of 2 GiB or more");
        }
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
