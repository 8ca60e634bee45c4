#pragma once
// Chiptune synthesis: a tiny tracker (pulse lead, pulse arpeggio, triangle bass, noise
// drums) and a RIFF WAVE writer. Music is rendered into a ring so the last sample runs
// into the first: note tails that cross the end wrap round to the start, and the loop
// has no click.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

struct Audio {
    int channels = 1;
    std::vector<float> samples;   // interleaved, nominally -1..1
    size_t Frames() const { return samples.size() / size_t(channels); }
};

// 16-bit PCM, little endian. Returns false on failure.
bool WriteWav(const std::string& path, const Audio& audio);

// Scales so the loudest sample sits at `peak` (0.89 is about -1 dBFS).
void Normalize(Audio& audio, float peak = 0.89f);

// One song, written as text.
//  - chords: one per bar ("Am", "F", "C7", "Dmaj7", "Bm7", "Gsus4"), '|' separated.
//  - lead, counter: notes "E5:4" (pitch and length in 16th steps), rests "r:2";
//    without ":n" a note lasts 2 steps.
//  - drums: one char per 16th step: k kick, s snare, h hat, o open hat, x kick + hat,
//    c crash (kick + open hat), '.' nothing; bars separated by '|'.
struct Song {
    float bpm = 120;
    int bars = 16;
    std::string chords;
    std::string lead;
    std::string counter;          // optional second voice (softer pulse)
    std::string drums;
    enum class Bass { Roots, Octaves, Walking, Pulse } bass = Bass::Octaves;
    enum class Arp { None, Up, UpDown, Broken } arp = Arp::Up;
    float leadDuty = 0.25f;
    float leadVol = 0.30f, counterVol = 0.16f, arpVol = 0.11f, bassVol = 0.34f, drumVol = 0.40f;
    int arpOctave = 4;
    float leadVibrato = 0.004f;   // depth as a frequency ratio
    float drive = 1.6f;           // soft-clip drive for a dense master
};

// Renders a looping stereo song of exactly bars x 16 steps.
Audio RenderSong(const Song& song);

} // namespace assetgen
