/*
 * Turns songs written as text into stereo samples and writes samples out as 16-bit WAV files.
 * RenderSong parses the note, chord and drum text onto a grid of 16 steps a bar, renders each note
 * with a simple wave and envelope, and sums everything into rings as long as the song. Because the
 * rings wrap, tails and echoes that pass the end sound at the start, so the result loops without a
 * seam. The lead has its own ring so that it alone gets an echo, and the sum is then leveled, soft
 * clipped and leveled again. WriteWav and Normalize also work on samples that were made elsewhere.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// Appends the low byte first, as WAV requires, whatever the byte order of the machine.
void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Low half first, so 0x12345678 is stored as 78 56 34 12.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, uint16_t(v));
    Put16(out, uint16_t(v >> 16));
}

// Copies exactly four characters and no terminator, so tag must hold at least four; "fmt " needs
// its trailing blank.
void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

// "C#5", "Bb3", "E4" -> MIDI note number; -1 when it is not a note.
int ParsePitch(const std::string& s)
{
    // Counted from C, where octave numbers change, so A and B sit at the top of their octave with
    // 9 and 11.
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') {
        return -1;
    }
    int semi = kSemis[s[0] - 'A'];
    size_t i = 1;
    if (i < s.size() && s[i] == '#') {
        ++semi;
        ++i;
    } else if (i < s.size() && s[i] == 'b') {
        --semi;
        ++i;
    }
    // An octave is required: "E" and "F#" alone are not notes. ParseChords adds a "0" for this
    // reason.
    if (i >= s.size()) {
        return -1;
    }
    int octave = std::atoi(s.c_str() + i);
    // A4 gives 12 * 5 + 9 = 69 and C#5 gives 12 * 6 + 1 = 73. A flat may cross the octave: Cb4
    // gives 59, the same as B3.
    return 12 * (octave + 1) + semi;
}

// Equal temperament around A4, note 69, at 440 Hz; 12 notes up doubles the frequency, so 81 gives
// 880 Hz.
float MidiToHz(float m)
{
    return 440.0f * std::pow(2.0f, (m - 69.0f) / 12.0f);
}

// Start and length are in 16th steps from the beginning of the song, and pitch is a MIDI note
// number. Rests are not stored; they only show as gaps between notes.
struct Note {
    int step = 0;
    int length = 0;
    int pitch = 0;
};

// Reads tokens such as "F#5:2" split by blanks, so a bar sign needs a blank on both sides. Each
// start is the sum of the lengths before it: "E5:6 r:2 C5:4" yields notes at steps 0 and 8.
std::vector<Note> ParseLine(const std::string& text)
{
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string tok;
    int step = 0;
    while (in >> tok) {
        if (tok == "|") {
            continue;
        }
        // A token with no colon lasts two steps, an eighth note.
        int len = 2;
        size_t colon = tok.find(':');
        std::string name = tok.substr(0, colon);
        if (colon != std::string::npos) {
            len = std::atoi(tok.c_str() + colon + 1);
        }
        if (name != "r") {
            int p = ParsePitch(name);
            if (p >= 0) {
                notes.push_back({step, len, p});
            } else {
                std::fprintf(stderr, "assetgen: bad note '%s'\n", tok.c_str());
            }
        }
        // Rests and unreadable notes move the position too, so one bad token leaves a gap but does
        // not shift the notes after it.
        step += len;
    }
    return notes;
}

struct Chord {
    int root = 0;                 // pitch class 0..11
    std::vector<int> tones;       // semitones above the root
};

// Each non-empty item between bar signs becomes one chord, used for one bar. Empty items are
// dropped and take up no bar.
std::vector<Chord> ParseChords(const std::string& text)
{
    std::vector<Chord> chords;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, '|')) {
        item.erase(std::remove(item.begin(), item.end(), ' '), item.end());
        if (item.empty()) {
            continue;
        }
        // The added octave makes the root readable to ParsePitch, and the remainder drops it
        // again: "Bb" becomes "Bb0", 22, then pitch class 10.
        int root = ParsePitch(item.substr(0, 1) + ((item.size() > 1 && (item[1] == '#' || item[1] == 'b')) ? item.substr(1, 1) : "") + "0") % 12;
        // What is left after the root and its accidental names the quality: "F#m7" leaves "m7".
        std::string q = item.substr((item.size() > 1 && (item[1] == '#' || item[1] == 'b')) ? 2 : 1);
        Chord c;
        c.root = root;
        if (q == "m") {
            c.tones = {0, 3, 7};
        } else if (q == "m7") {
            c.tones = {0, 3, 7, 10};
        } else if (q == "7") {
            c.tones = {0, 4, 7, 10};
        } else if (q == "maj7") {
            c.tones = {0, 4, 7, 11};
        } else if (q == "sus4") {
            c.tones = {0, 5, 7};
        } else if (q == "sus2") {
            c.tones = {0, 2, 7};
        } else if (q == "add9") {
            c.tones = {0, 4, 7, 14};
        } else {
            // A bare root is a major triad, and so is a quality not listed above.
            c.tones = {0, 4, 7};
        }
        chords.push_back(c);
    }
    return chords;
}

// A 15-bit noise register like the old consoles'; clocked every `period` samples.
class Noise {
public:
    float Next(int period)
    {
        // With a period of 1 the register moves on each call; with 2 it holds each value for two
        // calls, which sounds darker.
        if (++m_tick >= period) {
            m_tick = 0;
            uint16_t bit = uint16_t((m_reg ^ (m_reg >> 1)) & 1);
            m_reg = uint16_t((m_reg >> 1) | (bit << 14));
        }
        return (m_reg & 1) ? 1.0f : -1.0f;
    }
private:
    // Must start nonzero: a zero register feeds back only zeros and the output would stay at -1.
    uint16_t m_reg = 1;
    int m_tick = 0;
};

// A stereo ring of the song's length; whatever runs past the end lands at the start.
class Ring {
public:
    // There must be at least one frame, because positions are taken modulo the length.
    explicit Ring(size_t frames) : m_l(frames, 0.0f), m_r(frames, 0.0f) {}
    size_t Frames() const { return m_l.size(); }
    // Adds src (mono) from frame on, wrapping at the end, with the two channel gains.
    void AddMono(size_t frame, const std::vector<float>& src, float gainL, float gainR)
    {
        // The start may lie past the end, and src may be longer than the ring: the position wraps
        // as often as needed, and samples add to what is there.
        size_t i = frame % m_l.size();
        for (float v : src) {
            m_l[i] += v * gainL;
            m_r[i] += v * gainR;
            if (++i == m_l.size()) {
                i = 0;
            }
        }
    }
    float L(size_t i) const { return m_l[i % m_l.size()]; }
    float R(size_t i) const { return m_r[i % m_r.size()]; }
private:
    std::vector<float> m_l, m_r;
};

// High for the first duty part of the cycle and low for the rest; phase is in cycles, 0..1.
float Pulse(float phase, float duty)
{
    return phase < duty ? 1.0f : -1.0f;
}

// Four-bit stepped triangle, the classic bass voice.
float Triangle(float phase)
{
    float t = phase < 0.5f ? phase * 4.0f - 1.0f : 3.0f - phase * 4.0f;
    // Rounding gives the audible stairs. At phase 0.5 the peak 7.5 rounds to 8, so the result is
    // 1.067, a little over 1; the final leveling absorbs this.
    return std::round(t * 7.5f) / 7.5f;
}

// Times are in seconds. Decay is a time constant, not a full duration: the level closes in on
// sustain and never stops at a fixed moment.
struct Voice {
    enum class Wave { Pulse, Triangle } wave = Wave::Pulse;
    float duty = 0.5f;
    float attack = 0.004f, decay = 0.12f, sustain = 0.7f, release = 0.05f;
    float vibrato = 0.0f;         // frequency ratio
    float slideFrom = 0.0f;       // semitones below the pitch the note starts from
};

// Renders one note into scratch (mono, from its first sample) and adds it to the ring.
void RenderNote(Ring& ring, const Voice& v, size_t start, float seconds, float hz, float gainL, float gainR,
                std::vector<float>& scratch)
{
    const size_t holdFrames = size_t(seconds * kSampleRate);
    // At least one frame each for attack and release, since both are divisors below.
    const size_t attackFrames = std::max<size_t>(1, size_t(v.attack * kSampleRate));
    const size_t releaseFrames = std::max<size_t>(1, size_t(v.release * kSampleRate));
    const size_t slideFrames = size_t(0.03f * kSampleRate);
    const size_t vibratoFrom = size_t(0.18f * kSampleRate);
    // Multiplying by this once per sample shrinks the part above sustain to 37% after v.decay
    // seconds. With sustain 0.62 the level is then 0.62 + 0.38 * 0.37 = 0.76.
    const float decayStep = std::exp(-1.0f / (v.decay * kSampleRate));
    // The release comes after the held time, so a note rings into the next one. Old content of
    // scratch does no harm because the loop writes every sample.
    scratch.resize(holdFrames + releaseFrames);
    float phase = 0, level = 0, decay = 1.0f, step = hz / kSampleRate;
    for (size_t i = 0; i < scratch.size(); ++i) {
        float env;
        if (i < holdFrames) {
            if (i < attackFrames) {
                env = float(i) / float(attackFrames);
            } else {
                env = v.sustain + (1.0f - v.sustain) * decay;
                decay *= decayStep;
            }
            // Remembers the last held level so the release starts from there without a jump, even
            // if the note ends during its attack.
            level = env;
        } else {
            env = level * (1.0f - float(i - holdFrames) / float(releaseFrames));
        }
        // Pitch is worked out only every 64 samples, which saves most of the pow and sin calls.
        // Between updates the step stays constant.
        if ((i & 63) == 0) {
            float f = hz;
            if (v.slideFrom > 0 && i < slideFrames) {
                // Starts slideFrom semitones low and closes the gap in 30 ms: 0.6 begins at 0.966
                // of the pitch.
                f *= std::pow(2.0f, -v.slideFrom * (1.0f - float(i) / float(slideFrames)) / 12.0f);
            }
            // Vibrato waits 0.18 s, so short notes stay straight.
            if (v.vibrato > 0 && i > vibratoFrom) {
                f *= 1.0f + v.vibrato * std::sin(2 * kPi * 5.5f * float(i) / kSampleRate);
            }
            step = f / kSampleRate;
        }
        phase += step;
        if (phase >= 1.0f) {
            phase -= 1.0f;
        }
        float sample = v.wave == Voice::Wave::Pulse ? Pulse(phase, v.duty) : Triangle(phase);
        scratch[i] = sample * env;
    }
    ring.AddMono(start, scratch, gainL, gainR);
}

// One drum hit as mono samples at full level.
std::vector<float> DrumHit(char kind, Noise& noise)
{
    std::vector<float> out;
    // Adds one layer to the hit and grows the buffer if needed, so layers of different lengths can
    // overlap. It calls sample once per frame in order, which the layers rely on because they keep
    // a phase or a previous value.
    auto hit = [&](float seconds, auto&& sample) {
        size_t n = size_t(seconds * kSampleRate);
        if (out.size() < n) {
            out.resize(n, 0.0f);
        }
        for (size_t i = 0; i < n; ++i) {
            float t = float(i) / kSampleRate;
            float fade = std::min(1.0f, float(n - i) / 200.0f); // no click at the tail
            out[i] += sample(t) * fade;
        }
    };
    // The kick layer is shared: 'x' adds a short hat to it and 'c' a long hiss. A letter that
    // matches no layer gives an empty hit.
    if (kind == 'k' || kind == 'x' || kind == 'c') {
        float phase = 0;
        hit(0.28f, [&](float t) {
            // The pitch drops from 178 Hz toward 48 Hz, which gives the thump.
            float f = 48.0f + 130.0f * std::exp(-t * 28.0f);
            phase += f / kSampleRate;
            return std::tanh(2.2f * std::sin(2 * kPi * phase)) * std::exp(-t * 10.0f) * 1.1f;
        });
    }
    if (kind == 's') {
        float phase = 0;
        hit(0.2f, [&](float t) {
            phase += 185.0f / kSampleRate;
            // Noise and a 185 Hz body; the body dies away almost twice as fast and leaves the
            // rattle.
            return 0.55f * noise.Next(2) * std::exp(-t * 16.0f) + 0.5f * Triangle(phase - std::floor(phase)) * std::exp(-t * 30.0f);
        });
    }
    if (kind == 'h' || kind == 'x') {
        float prev = 0;
        hit(0.05f, [&](float t) {
            float n = noise.Next(1);
            // The difference between neighboring noise samples removes the low end and leaves a
            // metallic hiss.
            float hp = n - prev;
            prev = n;
            return 0.22f * hp * std::exp(-t * 70.0f);
        });
    }
    if (kind == 'o' || kind == 'c') {
        float prev = 0;
        hit(kind == 'c' ? 0.6f : 0.22f, [&](float t) {
            float n = noise.Next(1);
            float hp = n - prev;
            prev = n;
            return 0.2f * hp * std::exp(-t * (kind == 'c' ? 5.0f : 12.0f));
        });
    }
    return out;
}

// The lowest note at or above low with this pitch class. C++ remainders keep the sign, hence the
// second one: for E (4) from 33, -29 % 12 is -5, plus 12 is 7, giving 40.
int NearestAbove(int pitchClass, int low)
{
    int p = low + ((pitchClass - low) % 12 + 12) % 12;
    return p;
}

} // namespace

// Builds the whole file in memory, then writes it in one go. Samples must already be interleaved
// by channel. Returns false if opening, writing or closing fails.
bool WriteWav(const std::string& path, const Audio& audio)
{
    const uint32_t dataBytes = uint32_t(audio.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: the 44 header bytes minus 8.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, uint16_t(audio.channels));
    Put32(out, kSampleRate);
    Put32(out, uint32_t(kSampleRate * audio.channels * 2));
    Put16(out, uint16_t(audio.channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : audio.samples) {
        // Without the clamp a sample above 1 would overflow 16 bits and wrap to the opposite sign.
        // Full scale maps to 32767 and -32767.
        float c = std::clamp(s, -1.0f, 1.0f);
        Put16(out, uint16_t(int16_t(std::lround(c * 32767.0f))));
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // The close comes first in the test so it happens even after a short write; it also reports
    // errors from flushing buffered data.
    return std::fclose(f) == 0 && ok;
}

// One gain for all samples keeps the balance between channels. Silence returns unchanged, which
// avoids dividing by zero.
void Normalize(Audio& audio, float peak)
{
    float top = 0;
    for (float s : audio.samples) {
        top = std::max(top, std::fabs(s));
    }
    if (top <= 0) {
        return;
    }
    for (float& s : audio.samples) {
        s *= peak / top;
    }
}

// Steps a line spans; a line that does not fill the song whole is a composing slip.
static int LineSteps(const std::string& text)
{
    int steps = 0;
    for (const Note& n : ParseLine(text + " r:0")) {
        steps = std::max(steps, n.step + n.length);
    }
    std::istringstream in(text);
    std::string tok;
    // ParseLine leaves out rests, so this second count includes them: "D5:12 r:4" ends at 12 by
    // its notes but at 16 here.
    int total = 0;
    while (in >> tok) {
        if (tok == "|") {
            continue;
        }
        size_t colon = tok.find(':');
        total += colon == std::string::npos ? 2 : std::atoi(tok.c_str() + colon + 1);
    }
    return std::max(steps, total);
}

Audio RenderSong(const Song& song)
{
    for (const std::string* line : {&song.lead, &song.counter}) {
        // A wrong length only prints a warning. Rendering goes on, and notes past the end wrap to
        // the start.
        if (!line->empty() && LineSteps(*line) != song.bars * 16) {
            std::fprintf(stderr, "assetgen: a line of %d steps in a song of %d\n", LineSteps(*line), song.bars * 16);
        }
    }
    const long drumSteps = std::count_if(song.drums.begin(), song.drums.end(), [](char c) { return c != '|' && c != ' ' && c != '\n'; });
    if (!song.drums.empty() && drumSteps != song.bars * 16) {
        std::fprintf(stderr, "assetgen: %ld drum steps in a song of %d\n", drumSteps, song.bars * 16);
    }
    const double stepSeconds = 60.0 / song.bpm / 4.0;
    const int steps = song.bars * 16;
    const size_t frames = size_t(std::llround(steps * stepSeconds * kSampleRate));
    // Each start is rounded from the song's beginning, so rounding errors do not add up over the
    // bars.
    auto frameOf = [&](int step) { return size_t(std::llround(step * stepSeconds * kSampleRate)); };

    Ring mix(frames), lead(frames);
    std::vector<float> scratch;
    std::vector<Chord> chords = ParseChords(song.chords);
    if (chords.empty()) {
        chords.push_back(Chord{0, {0, 4, 7}});
    }
    // A short chord list repeats, and the bar after the last one finds the first chord when the
    // bars are a multiple of the list.
    auto chordAt = [&](int bar) { return chords[size_t(bar) % chords.size()]; };

    Voice leadVoice;
    leadVoice.duty = song.leadDuty;
    leadVoice.vibrato = song.leadVibrato;
    leadVoice.decay = 0.25f;
    leadVoice.sustain = 0.62f;
    leadVoice.release = 0.06f;
    leadVoice.slideFrom = 0.6f;
    for (const Note& n : ParseLine(song.lead)) {
        // Sounding for 92% of the written length separates repeated notes.
        float secs = float(n.length * stepSeconds) * 0.92f;
        // The lead leans left and the counter line below leans right, which keeps them apart.
        RenderNote(lead, leadVoice, frameOf(n.step), secs, MidiToHz(float(n.pitch)), song.leadVol, song.leadVol * 0.8f, scratch);
    }
    Voice counterVoice;
    counterVoice.duty = 0.5f;
    counterVoice.decay = 0.2f;
    counterVoice.sustain = 0.5f;
    for (const Note& n : ParseLine(song.counter)) {
        float secs = float(n.length * stepSeconds) * 0.9f;
        RenderNote(mix, counterVoice, frameOf(n.step), secs, MidiToHz(float(n.pitch)), song.counterVol * 0.7f, song.counterVol, scratch);
    }

    // Arpeggio: the bar's chord broken into 16th notes.
    if (song.arp != Song::Arp::None) {
        Voice arpVoice;
        arpVoice.duty = 0.125f;
        arpVoice.decay = 0.05f;
        arpVoice.sustain = 0.35f;
        arpVoice.release = 0.02f;
        for (int s = 0; s < steps; ++s) {
            Chord c = chordAt(s / 16);
            int k = int(c.tones.size());
            int i = s % 16;
            int idx;
            switch (song.arp) {
            case Song::Arp::UpDown: {
                // Up and down without repeating the ends: four tones have period 6 and give 0 1 2
                // 3 2 1; three give 0 1 2 1.
                int period = 2 * k - 2;
                int p = i % period;
                idx = p < k ? p : period - p;
                break;
            }
            case Song::Arp::Broken: {
                static const int pat[4] = {0, 2, 1, 2};
                idx = pat[i % 4] % k;
                break;
            }
            default:
                idx = i % k;
                break;
            }
            int pitch = 12 * (song.arpOctave + 1) + c.root + c.tones[size_t(idx)];
            // Alternate steps swap sides, while the two gains always add up to 1.65, so the
            // loudness stays even.
            float pan = (i % 2) ? 1.0f : 0.65f;
            RenderNote(mix, arpVoice, frameOf(s), float(stepSeconds) * 0.8f, MidiToHz(float(pitch)),
                       song.arpVol * pan, song.arpVol * (1.65f - pan), scratch);
        }
    }

    // Bass from the chord roots.
    Voice bassVoice;
    bassVoice.wave = Voice::Wave::Triangle;
    bassVoice.decay = 0.3f;
    bassVoice.sustain = 0.85f;
    bassVoice.release = 0.03f;
    for (int bar = 0; bar < song.bars; ++bar) {
        Chord c = chordAt(bar);
        int root = NearestAbove(c.root, 33); // A1 .. G#2
        int fifth = root + 7;
        int third = root + c.tones[1];
        struct B { int step, len, pitch; };
        std::vector<B> line;
        switch (song.bass) {
        case Song::Bass::Roots:
            line = {{0, 6, root}, {6, 2, root}, {8, 6, fifth}, {14, 2, root}};
            break;
        case Song::Bass::Octaves:
            for (int s = 0; s < 16; s += 2) {
                line.push_back({s, 2, (s / 2) % 2 ? root + 12 : root});
            }
            break;
        case Song::Bass::Walking: {
            int next = NearestAbove(chordAt(bar + 1).root, 33);
            // The last beat sits a semitone from the next root, below it if that root is above the
            // fifth, otherwise above. Am to F plays 33, 36, 40, 40 before 41; C to G plays 36, 40,
            // 43, 44 before 43.
            line = {{0, 4, root}, {4, 4, third}, {8, 4, fifth}, {12, 4, next + (next > fifth ? -1 : 1)}};
            break;
        }
        case Song::Bass::Pulse:
            for (int s = 0; s < 16; s += 2) {
                line.push_back({s, 2, s == 14 ? root + 12 : (s == 6 ? fifth : root)});
            }
            break;
        }
        for (const B& b : line) {
            RenderNote(mix, bassVoice, frameOf(bar * 16 + b.step), float(b.len * stepSeconds) * 0.85f,
                       MidiToHz(float(b.pitch)), song.bassVol, song.bassVol, scratch);
        }
    }

    // Drums: one character per step.
    // Each kind of hit is rendered once and laid down wherever the pattern asks.
    Noise noise;
    std::vector<float> hits[128];
    {
        int s = 0;
        for (char ch : song.drums) {
            if (ch == '|' || ch == ' ' || ch == '\n') {
                continue;
            }
            // Hits beyond the song are dropped, unlike notes, which wrap.
            if (ch != '.' && s < steps) {
                std::vector<float>& hit = hits[size_t(ch) & 127];
                if (hit.empty()) {
                    hit = DrumHit(ch, noise);
                }
                mix.AddMono(frameOf(s), hit, song.drumVol, song.drumVol);
            }
            ++s;
        }
    }

    // Lead plus a soft echo three 16ths later on the other side.
    const size_t echo = frameOf(3);
    Audio out;
    out.channels = 2;
    out.samples.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        // Adding frames before subtracting keeps the unsigned value from going below zero. For the
        // first frames it reads the end of the ring, so the echo also crosses the loop point.
        size_t back = (i + frames - echo) % frames;
        out.samples[2 * i] = mix.L(i) + lead.L(i) + 0.28f * lead.R(back);
        out.samples[2 * i + 1] = mix.R(i) + lead.R(i) + 0.28f * lead.L(back);
    }
    // Dense master: soft clip, then -1 dBFS peaks.
    Normalize(out, 1.0f);
    // Dividing by this maps a full-scale input back to 1. With a drive of 2, 0.5 becomes 0.76 /
    // 0.96 = 0.79, so quiet parts gain most. The leveling before it makes the drive act the same
    // on every song.
    const float norm = std::tanh(song.drive);
    for (float& s : out.samples) {
        s = std::tanh(song.drive * s) / norm;
    }
    Normalize(out);
    return out;
}

} // namespace assetgen
