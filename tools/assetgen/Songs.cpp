// The game's four music loops and two effects, written as text for the little tracker.

#include "Songs.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// Joins n copies of s with nothing in between, so s must bring its own separator. The blank and
// bar at the end of "r:16 | " keep one token apart from the next. With n at zero or below the
// result is empty.
std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

} // namespace

// "Night of the Satellite": a slow, dreamy A minor over broken chords.
Audio TitleMusic()
{
    Song s;
    // A 16th step lasts 60 / 92 / 4 = 0.163 s here, so 24 bars of 16 steps loop after about 62.6
    // s.
    s.bpm = 92;
    s.bars = 24;
    s.chords = Repeat("Am|F|C|G|Am|F|Dm|E|", 3);
    // The number after a colon is a length in 16th steps, and each bar should come to 16. The bar
    // signs are only for the eye: RenderSong checks the total of the whole line, not single bars.
    const std::string a =
        "E5:6 D5:2 C5:4 B4:2 C5:2 | A4:8 r:2 C5:2 F5:4 | E5:6 D5:2 E5:4 G5:4 | D5:12 r:4 | "
        "E5:6 D5:2 C5:4 E5:2 A5:2 | G5:4 F5:4 E5:4 C5:4 | D5:6 F5:2 A5:4 F5:4 | G#5:8 E5:8 | ";
    const std::string b =
        "A5:4 G5:2 E5:2 G5:4 A5:4 | C6:6 A5:2 F5:8 | G5:4 E5:2 C5:2 E5:4 G5:4 | B5:6 A5:2 G5:4 D5:4 | "
        "C6:4 B5:4 A5:4 E5:4 | F5:4 A5:4 C6:4 A5:4 | D6:4 C6:4 A5:4 F5:4 | E5:8 G#5:4 B5:4 | ";
    // Repeats a up to its last two bars, which move in quarter notes and climb back to the E that
    // opens the loop.
    const std::string a2 =
        "E5:6 D5:2 C5:4 B4:2 C5:2 | A4:8 r:2 C5:2 F5:4 | E5:6 D5:2 E5:4 G5:4 | D5:12 r:4 | "
        "E5:6 D5:2 C5:4 E5:2 A5:2 | G5:4 F5:4 E5:4 C5:4 | D5:4 F5:4 A5:4 G#5:4 | B4:4 C5:4 D5:4 E5:4 | ";
    s.lead = a + b + a2;
    // Rests under a and a2, long notes under b. The silent bars are written out because the line
    // is checked against all 24 bars.
    s.counter = Repeat("r:16 | ", 8) +
                "E4:16 | F4:16 | E4:16 | D4:16 | E4:16 | C4:16 | F4:16 | E4:16 | " + Repeat("r:16 | ", 8);
    s.drums = Repeat("k.......h...k.h.|k.......h...k...|", 4) +
              Repeat("k...h...s...h...|k...h...s...h.h.|", 4) +
              Repeat("k.......h...k.h.|k.......h...k...|", 4);
    s.bass = Song::Bass::Roots;
    s.arp = Song::Arp::UpDown;
    s.leadDuty = 0.25f;
    s.leadVol = 0.28f;
    s.arpVol = 0.10f;
    s.drumVol = 0.30f;
    return RenderSong(s);
}

// The stage theme: a driving E minor run, 48 bars (about 77 s).
Audio StageMusic()
{
    Song s;
    s.bpm = 150;
    s.bars = 48;
    const std::string chordsA = "Em|C|D|Bm|Em|C|Am|B7|";
    const std::string chordsB = "C|D|Em|Em|C|D|B7|B7|";
    const std::string chordsC = "Am|Em|C|D|Am|Em|C|B7|";
    // Six sections of eight bars make 48. Lead, counter and drums are laid out in this same order,
    // so moving a section here means moving it in each of them.
    s.chords = chordsA + chordsA + chordsB + chordsC + chordsA + chordsA;
    const std::string a1 =
        "E5:2 G5:2 B5:2 G5:2 A5:2 G5:2 F#5:2 E5:2 | G5:3 E5:3 C5:2 E5:4 G5:4 | "
        "F#5:2 A5:2 D6:4 C6:2 B5:2 A5:4 | B5:6 A5:2 F#5:4 D5:4 | "
        "E5:2 G5:2 B5:2 E6:2 D6:2 B5:2 G5:2 B5:2 | C6:4 B5:2 G5:2 E5:4 G5:4 | "
        "A5:2 C6:2 E6:2 C6:2 B5:2 A5:2 G5:2 F#5:2 | D#5:4 F#5:4 A5:4 B5:4 | ";
    // Differs from a1 only in its last bar, which leaps to D#6 and falls to B4.
    const std::string a2 =
        "E5:2 G5:2 B5:2 G5:2 A5:2 G5:2 F#5:2 E5:2 | G5:3 E5:3 C5:2 E5:4 G5:4 | "
        "F#5:2 A5:2 D6:4 C6:2 B5:2 A5:4 | B5:6 A5:2 F#5:4 D5:4 | "
        "E5:2 G5:2 B5:2 E6:2 D6:2 B5:2 G5:2 B5:2 | C6:4 B5:2 G5:2 E5:4 G5:4 | "
        "A5:2 C6:2 E6:2 C6:2 B5:2 A5:2 G5:2 F#5:2 | D#6:6 B5:2 F#5:4 B4:4 | ";
    const std::string b =
        "E5:4 G5:4 C6:6 B5:2 | A5:4 F#5:4 D5:6 E5:2 | G5:2 F#5:2 G5:4 B5:4 E6:4 | "
        "D6:2 B5:2 G5:2 E5:2 r:4 E5:2 F#5:2 | G5:4 C6:4 E6:6 D6:2 | C6:4 A5:4 F#5:4 D6:4 | "
        "B5:4 A5:2 G5:2 F#5:4 D#5:4 | F#5:2 A5:2 B5:2 D#6:2 F#6:4 r:4 | ";
    const std::string c =
        "A5:12 C6:4 | B5:12 G5:4 | E5:8 G5:4 C6:4 | D6:12 r:4 | "
        "C6:8 B5:4 A5:4 | G5:8 B5:8 | E6:8 D6:4 C6:4 | B5:8 D#6:8 | ";
    s.lead = a1 + a2 + b + c + a1 + a2;
    // A low answer under the breakdown.
    s.counter = Repeat("r:16 | ", 24) +
                "E4:8 C4:8 | G4:8 E4:8 | G4:8 E4:8 | F#4:8 A4:8 | E4:8 C4:8 | B3:8 E4:8 | G4:8 E4:8 | F#4:8 D#4:8 | " +
                Repeat("r:16 | ", 16);
    const std::string groove = "k.h.s.hkk.h.s.hh|";
    const std::string fill = "k.h.s.hkk.s.ssss|";
    const std::string crash = "c.h.s.hkk.h.s.hh|";
    // One crash bar, six groove bars and one fill give the 8 bars of a section.
    const std::string sectionA = crash + Repeat(groove, 6) + fill;
    const std::string sectionC = "c...o...k...o...|" + Repeat("k...o...k...o...|", 6) + "k...s...k.s.ssss|";
    s.drums = sectionA + sectionA + sectionA + sectionC + sectionA + sectionA;
    s.bass = Song::Bass::Octaves;
    s.arp = Song::Arp::Up;
    s.leadDuty = 0.25f;
    s.leadVol = 0.30f;
    s.arpVol = 0.09f;
    s.drumVol = 0.42f;
    s.drive = 2.0f;
    return RenderSong(s);
}

// "From beyond space": the menu and stage-select loop, gentle D major sevenths.
Audio MenuMusic()
{
    Song s;
    s.bpm = 100;
    s.bars = 16;
    // Chords with a seventh have four tones, so the rising arpeggio starts over on each beat. The
    // plain A has three, so its root falls on steps 0, 3, 6, 9, 12 and 15 and drifts across the
    // beats.
    s.chords = Repeat("Dmaj7|Bm7|Gmaj7|A|Dmaj7|Bm7|Em7|A|", 2);
    s.lead =
        "F#5:8 A5:4 C#6:4 | D6:8 B5:4 A5:4 | B5:8 A5:4 F#5:4 | E5:12 r:4 | "
        "F#5:4 A5:4 D6:4 C#6:4 | B5:8 F#5:8 | G5:4 B5:4 D6:4 E6:4 | C#6:12 r:4 | "
        "A5:6 F#5:2 A5:8 | B5:6 D6:2 F#6:8 | E6:4 D6:4 B5:4 G5:4 | A5:8 C#6:4 E6:4 | "
        "F#6:8 E6:4 D6:4 | C#6:8 B5:4 A5:4 | B5:4 G5:4 E5:4 G5:4 | A5:8 E5:8 | ";
    s.drums = Repeat("k.......h...o...|k.....k.h...o...|", 8);
    s.bass = Song::Bass::Roots;
    s.arp = Song::Arp::Up;
    s.leadDuty = 0.5f;
    s.leadVol = 0.24f;
    s.arpVol = 0.12f;
    s.drumVol = 0.28f;
    s.drive = 2.2f;
    return RenderSong(s);
}

// "Blind Stars": the closing theme, 24 bars of 2 s for the 46 s scroll.
Audio CreditsMusic()
{
    Song s;
    s.bpm = 120;
    s.bars = 24;
    s.chords = Repeat("C|G|Am|F|C|G|F|G|", 3);
    const std::string a =
        "E5:4 G5:4 C6:6 B5:2 | D6:4 B5:4 G5:8 | A5:4 C6:4 E6:4 D6:2 C6:2 | C6:6 A5:2 F5:8 | "
        "G5:4 E5:4 G5:4 C6:4 | B5:6 A5:2 G5:4 D6:4 | C6:4 A5:4 F5:4 A5:4 | G5:12 r:4 | ";
    const std::string b =
        "E6:8 D6:4 C6:4 | D6:8 B5:4 G5:4 | C6:8 B5:4 A5:4 | A5:8 F5:4 A5:4 | "
        "G5:4 C6:4 E6:4 G6:4 | F6:4 D6:4 B5:4 G5:4 | A5:4 C6:4 F6:4 E6:4 | D6:8 B5:4 D6:4 | ";
    // Only the last bar differs from a: the long G becomes a rising line that leads back to the
    // start.
    const std::string a2 =
        "E5:4 G5:4 C6:6 B5:2 | D6:4 B5:4 G5:8 | A5:4 C6:4 E6:4 D6:2 C6:2 | C6:6 A5:2 F5:8 | "
        "G5:4 E5:4 G5:4 C6:4 | B5:6 A5:2 G5:4 D6:4 | C6:4 A5:4 F5:4 A5:4 | G5:4 A5:4 B5:4 D6:4 | ";
    s.lead = a + b + a2;
    s.counter = Repeat("r:16 | ", 8) +
                "C5:8 G4:8 | B4:8 G4:8 | A4:8 E4:8 | F4:8 A4:8 | C5:8 E5:8 | D5:8 B4:8 | C5:8 A4:8 | B4:8 D5:8 | " +
                Repeat("r:16 | ", 8);
    s.drums = "c.h.s.h.k.h.s.h.|" + Repeat("k.h.s.h.k.h.s.h.|", 6) + "k.h.s.h.k.s.s.ss|" +
              "c.h.s.h.k.h.s.h.|" + Repeat("k.h.s.h.k.khs.h.|", 6) + "k.h.s.h.k.s.s.ss|" +
              "c.h.s.h.k.h.s.h.|" + Repeat("k.h.s.h.k.h.s.h.|", 6) + "k.h.s.h.k.h.s.s.|";
    // The walking bass looks ahead to the next bar's chord. After the last bar, on G, that lookup
    // wraps to the opening C, so the loop joins smoothly.
    s.bass = Song::Bass::Walking;
    s.arp = Song::Arp::Broken;
    s.leadDuty = 0.25f;
    s.leadVol = 0.28f;
    s.arpVol = 0.10f;
    s.drumVol = 0.36f;
    return RenderSong(s);
}

// The jump: a short rising "pop", loud from the first sample.
Audio JumpSound()
{
    Audio out;
    const int n = int(0.15f * kSampleRate);
    out.samples.resize(size_t(n));
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / kSampleRate;
        // The pitch climbs from 480 Hz to 480 * 3.2 = 1536 Hz in 70 ms, then holds.
        float f = 480.0f * std::pow(3.2f, std::min(1.0f, t / 0.07f));
        // Phase is summed in cycles and kept in 0..1. Computing it as f * t instead would make the
        // wave jump while f is changing.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        float sq = phase < 0.25f ? 1.0f : -1.0f;
        // Three factors shape the level: a 1.5 ms rise, an exponential decay, and a straight fade
        // over the last 300 samples so the end does not click.
        float env = std::min(1.0f, t / 0.0015f) * std::exp(-t * 22.0f) * std::min(1.0f, float(n - i) / 300.0f);
        out.samples[size_t(i)] = (0.65f * std::sin(2 * kPi * phase) + 0.35f * sq) * env;
    }
    Normalize(out);
    return out;
}

// The hit: an 8-bit falling blip with a crunchy start.
Audio DamageSound()
{
    Audio out;
    const int n = int(0.32f * kSampleRate);
    out.samples.resize(size_t(n));
    float phase = 0;
    // The noise register must not start at zero, since shifting and xoring zero gives zero and the
    // noise would be a constant.
    uint16_t lfsr = 0x4A5B;
    float noise = 0;
    static const float kSteps[] = {880.0f, 622.0f, 440.0f, 311.0f, 220.0f};
    for (int i = 0; i < n; ++i) {
        float t = float(i) / kSampleRate;
        // A new pitch every 55 ms; the min holds the fifth one from 0.22 s to the end and keeps
        // the index inside kSteps.
        int step = std::min(4, int(t / 0.055f));
        float f = kSteps[step] * (1.0f + 0.03f * std::sin(2 * kPi * 40.0f * t));
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        // Clocking the register on every fourth sample holds each noise value longer, which makes
        // the noise coarser and lower.
        if (i % 4 == 0) {
            uint16_t bit = uint16_t((lfsr ^ (lfsr >> 6)) & 1);
            lfsr = uint16_t((lfsr >> 1) | (bit << 14));
            noise = (lfsr & 1) ? 1.0f : -1.0f;
        }
        float sq = phase < 0.5f ? 1.0f : -1.0f;
        float burst = t < 0.05f ? (1.0f - t / 0.05f) : 0.0f;
        // A 1 ms rise, then a straight fall that reaches zero at 0.32 s, the length of the sound.
        // The noise burst has its own, shorter fade of 50 ms.
        float env = std::min(1.0f, t / 0.001f) * (1.0f - t / 0.32f);
        float s = (0.75f * sq + 0.6f * noise * burst) * env;
        // Rounds to multiples of 1/7: 0.30 becomes 2.1, then 2, then 0.286. Once the level is
        // under 1/14, from about 0.29 s, the output is silent.
        out.samples[size_t(i)] = std::round(s * 7.0f) / 7.0f; // 4-bit grit
    }
    Normalize(out);
    return out;
}

} // namespace assetgen
