/*
 * Plays WAV sounds through OpenAL behind DirectX-style audio classes, and keeps the same calls
 * working when there is no sound device. An engine opens the device and its context, a sound
 * decodes its file into one buffer, and a voice made from that sound gets a source of its own.
 * While a voice has a source, OpenAL holds its state; without one, the voice works its state out
 * from the millisecond clock when it is asked or changed. Engine, sounds and voices are linked by
 * raw pointers which the one that goes first clears or removes, so they may be destroyed in any
 * order.
 */
#include "platform/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "platform/MMSystem.h"
#include "platform/Utf.h"
#include "platform/audio/AudioInternal.h"

namespace DirectX {

namespace {

// The virtual clock of a voice reads the game's millisecond clock, so a test on the
// manual clock moves silent sounds forward exactly as it moves the game.
std::uint32_t NowMs() { return timeGetTime(); }

// OpenAL tries each of its backends in turn, and each library behind them reports its failure
// on stderr: a machine without a sound card would read a dozen lines of ALSA at every start.
// Their words stay unheard while the system device is looked for; one line of ours says what
// they meant.
ALCdevice* OpenSystemDevice(const std::string& name) {
    // Flushed before the switch, so that text already buffered still reaches the real stderr. If
    // any step of the redirect fails, quiet stays false and the device is opened with stderr as it
    // was.
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const bool quiet = kept >= 0 && null >= 0 && dup2(null, STDERR_FILENO) >= 0;
    if (null >= 0) close(null);
    // A null name asks OpenAL for its default device.
    ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (quiet) {
        // Whatever is still buffered has to go to /dev/null before the real descriptor comes back.
        std::fflush(stderr);
        dup2(kept, STDERR_FILENO);
    }
    if (kept >= 0) close(kept);
    return device;
}

void SaySilentOnce() {
    static bool said = false;
    if (said) return;
    said = true;
    std::fputs("No sound device: the game runs silent.\n", stderr);
}

}  // namespace

// A null context marks a silent engine, which still accepts sounds and voices. Both sets only
// refer to their members: sounds and voices enter themselves and erase themselves when destroyed.
struct AudioEngine::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    // Set by Update when the device is lost and not cleared again, so Update returns false from
    // then on.
    bool critical = false;
    bool hasDisconnect = false;
    bool hasDirectChannels = false;
    float masterVolume = 1.0f;
    AUDIO_ENGINE_REVERB reverb = Reverb_Default;
    std::set<SoundEffect::Impl*> effects;
    std::set<SoundEffectInstance::Impl*> voices;

    bool HasContext() const { return context != nullptr; }
    // OpenAL's current context is process-wide; each call makes sure it is ours.
    bool MakeCurrent() const {
        // False sends the caller down its silent path; no AL call may follow it.
        if (context == nullptr) return false;
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
        return true;
    }
};

// Rate and frame count are kept beside the buffer because silent voices take their duration from
// them. A buffer of 0 means OpenAL holds no data for this sound.
struct SoundEffect::Impl {
    AudioEngine::Impl* engine = nullptr;
    ALuint buffer = 0;
    int rate = 0;
    size_t frames = 0;
    WAVEFORMATEX format{};
    std::set<SoundEffectInstance::Impl*> voices;

    // For example, 44100 frames at 22050 Hz last 2.0 seconds.
    double DurationSeconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
    void DropBuffer();
};

struct SoundEffectInstance::Impl {
    AudioEngine::Impl* engine = nullptr;
    SoundEffect::Impl* effect = nullptr;
    ALuint source = 0;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 0.0f;
    double duration = 0.0;
    // A voice without an OpenAL source (no device, the engine or the sound gone)
    // keeps its own time.
    SoundState state = STOPPED;
    double position = 0.0;  // seconds into the sound
    std::uint32_t lastTick = 0;
    bool stopAtEnd = false;

    // Also makes the engine's context current, so AL calls on the source may follow directly when
    // this returns true.
    bool Real() const { return source != 0 && engine != nullptr && engine->MakeCurrent(); }
    // Pitch counts in octaves: -1 gives half speed, 0 normal speed, 1 double speed.
    double Speed() const { return std::exp2(static_cast<double>(pitch)); }

    // Brings the silent clock up to now. All time since the last call is counted with the present
    // state, pitch and loop flag, so callers run this before they change any of these. At pitch 1,
    // 500 ms move the position by 1.0 second.
    void Advance() {
        const std::uint32_t now = NowMs();
        // Unsigned subtraction survives the wrap of the clock: from 0xFFFFFFF0 to 0x00000010 is 32
        // ms.
        std::uint32_t elapsed = now - lastTick;
        lastTick = now;
        if (elapsed > 0x7FFFFFFFu) elapsed = 0;  // the clock was set back
        // lastTick has already moved on, so time spent paused or stopped is not added once the
        // voice plays again.
        if (state != PLAYING) return;
        position += elapsed / 1000.0 * Speed();
        if (position < duration) return;
        // A late call may have passed several ends: with a duration of 2.0, position 4.5 becomes
        // 0.5. A zero duration must not reach fmod, which would return NaN, so an empty sound
        // stops even when looped.
        if (loop && duration > 0.0) {
            position = std::fmod(position, duration);
        } else {
            state = STOPPED;
            position = 0.0;
        }
    }

    SoundState RealState() const {
        ALint st = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &st);
        if (st == AL_PLAYING) return PLAYING;
        if (st == AL_PAUSED) return PAUSED;
        // A source that was never played, or was rewound, is in AL_INITIAL and counts as stopped
        // too.
        return STOPPED;
    }

    SoundState State() {
        if (Real()) return RealState();
        Advance();
        return state;
    }

    // Hands the voice over to its own clock, keeping where it is; the source goes.
    void DropSource() {
        // State, offset and looping are read while the source still exists, since they become the
        // silent clock's starting point. A second call finds source 0 and does nothing.
        if (source == 0) return;
        if (engine != nullptr && engine->MakeCurrent()) {
            state = RealState();
            ALfloat offset = 0.0f;
            alGetSourcef(source, AL_SEC_OFFSET, &offset);
            position = state == STOPPED ? 0.0 : offset;
            ALint looping = AL_FALSE;
            alGetSourcei(source, AL_LOOPING, &looping);
            loop = looping == AL_TRUE;
            // The offset already covers the time up to now; an older tick would count part of it
            // twice.
            lastTick = NowMs();
            alSourceStop(source);
            // OpenAL refuses to delete a buffer that is attached to a source, so the source lets
            // go of it here.
            alSourcei(source, AL_BUFFER, 0);
            alDeleteSources(1, &source);
            audio::CountLiveObjects(-1);
        }
        source = 0;
    }
};

// The sources playing this buffer must be dropped first, as both destructors do, or OpenAL keeps
// the buffer.
void SoundEffect::Impl::DropBuffer() {
    if (buffer == 0) return;
    if (engine != nullptr && engine->MakeCurrent()) {
        alDeleteBuffers(1, &buffer);
        audio::CountLiveObjects(-1);
    }
    buffer = 0;
}

// ---- AudioEngine

AudioEngine::AudioEngine(AUDIO_ENGINE_FLAGS flags, const WAVEFORMATEX* wfx, const WCHAR* deviceId,
                         AUDIO_STREAM_CATEGORY)
    : m_impl(std::make_unique<Impl>()) {
    Impl& e = *m_impl;
    bool systemDevice = false;  // not a test's loopback or none
    // At most eight entries are filled below; the zeros left over end the list for
    // alcCreateContext.
    ALCint attributes[16] = {};
    int n = 0;
#ifdef ZQ_TEST_SEAM
    const audio::Device device = audio::Kit().nextDevice;
#else
    const audio::Device device = audio::Device::System;
#endif
    switch (device) {
    case audio::Device::None:
        break;
    case audio::Device::Loopback: {
#ifdef ZQ_TEST_SEAM
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        if (open != nullptr) e.device = open(nullptr);
        e.loopback = e.device != nullptr;
        attributes[n++] = ALC_FORMAT_CHANNELS_SOFT;
        attributes[n++] = ALC_STEREO_SOFT;
        attributes[n++] = ALC_FORMAT_TYPE_SOFT;
        attributes[n++] = ALC_FLOAT_SOFT;
        attributes[n++] = ALC_FREQUENCY;
        attributes[n++] = audio::Kit().loopbackRate;
#endif
        break;
    }
    case audio::Device::System: {
        const std::string name = deviceId != nullptr ? Utf16ToUtf8(deviceId) : std::string();
        e.device = OpenSystemDevice(name);
        systemDevice = true;
        if (wfx != nullptr && wfx->nSamplesPerSec > 0) {
            attributes[n++] = ALC_FREQUENCY;
            attributes[n++] = static_cast<ALCint>(wfx->nSamplesPerSec);
        }
        break;
    }
    }
    if (e.device != nullptr) {
        // HRTF would filter the stereo mix for headphones.
        attributes[n++] = ALC_HRTF_SOFT;
        attributes[n++] = ALC_FALSE;
        e.context = alcCreateContext(e.device, attributes);
        // Without a context the device is closed as well, so an engine that has a context also has
        // a device, and the other way round. Update, Suspend and Resume rely on this.
        if (e.context == nullptr) {
            alcCloseDevice(e.device);
            e.device = nullptr;
            e.loopback = false;
        }
    }
    if (e.context == nullptr) {
        if (systemDevice) SaySilentOnce();
        if (flags & AudioEngine_ThrowOnNoAudioHW) throw AudioError("no audio device");
        return;
    }
    // The AL calls below act on the current context, so this must come first.
    e.MakeCurrent();
    e.hasDisconnect = alcIsExtensionPresent(e.device, "ALC_EXT_disconnect") == ALC_TRUE;
    e.hasDirectChannels = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
    alDistanceModel(AL_NONE);
#ifdef ZQ_TEST_SEAM
    if (e.loopback) audio::Kit().loopbackDevice = e.device;
#endif
}

AudioEngine::~AudioEngine() {
    // Voices and sounds may outlive the engine. Their engine pointers are cleared so that their
    // own destructors do not reach into its sets, and the voices carry on by their own clocks.
    Impl& e = *m_impl;
    // Voices first, then the buffers they play: every AL object goes before its context.
    for (SoundEffectInstance::Impl* voice : e.voices) {
        voice->DropSource();
        voice->engine = nullptr;
    }
    for (SoundEffect::Impl* effect : e.effects) {
        effect->DropBuffer();
        effect->engine = nullptr;
    }
    if (e.context != nullptr) {
        // The context is released before it is destroyed, and the device is closed only after
        // that. A context belonging to someone else stays current.
        if (alcGetCurrentContext() == e.context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(e.context);
    }
    if (e.device != nullptr) {
#ifdef ZQ_TEST_SEAM
        if (audio::Kit().loopbackDevice == e.device) audio::Kit().loopbackDevice = nullptr;
#endif
        alcCloseDevice(e.device);
    }
}

bool AudioEngine::Update() {
    Impl& e = *m_impl;
    // A silent engine returns false here from the start, without being in critical error.
    if (!e.HasContext() || e.critical) return false;
    if (e.hasDisconnect) {
        ALCint connected = ALC_TRUE;
        alcGetIntegerv(e.device, ALC_CONNECTED, 1, &connected);
        if (connected == ALC_FALSE) {
            e.critical = true;
            return false;
        }
    }
    return true;
}

bool AudioEngine::IsAudioDevicePresent() const { return m_impl->HasContext(); }
bool AudioEngine::IsCriticalError() const { return m_impl->critical; }
void AudioEngine::SetReverb(AUDIO_ENGINE_REVERB reverb) { m_impl->reverb = reverb; }

void AudioEngine::SetMasterVolume(float volume) {
    // Written as a negated comparison so that NaN becomes 0 as well.
    if (!(volume >= 0.0f)) volume = 0.0f;
    m_impl->masterVolume = volume;
    // The listener's gain scales every source of the context; a silent engine only remembers the
    // value.
    if (m_impl->MakeCurrent()) alListenerf(AL_GAIN, volume);
}

float AudioEngine::GetMasterVolume() const { return m_impl->masterVolume; }

void AudioEngine::Suspend() {
    if (!m_impl->MakeCurrent()) return;
    // Pausing the device holds all its sources at once without changing their states. Where the
    // extension is absent, nothing happens.
    auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(m_impl->device, "alcDevicePauseSOFT"));
    if (pause != nullptr) pause(m_impl->device);
}

void AudioEngine::Resume() {
    if (!m_impl->MakeCurrent()) return;
    auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(m_impl->device, "alcDeviceResumeSOFT"));
    if (resume != nullptr) resume(m_impl->device);
}

// ---- SoundEffect

SoundEffect::SoundEffect(AudioEngine* engine, const WCHAR* waveFileName) : m_impl(std::make_unique<Impl>()) {
    if (engine == nullptr) throw AudioError("no audio engine");
    if (waveFileName == nullptr) throw AudioError("no file name");
    // Decoding comes before any OpenAL work, so a bad file throws on a silent engine too.
    const audio::Pcm pcm = audio::LoadWavFile(Utf16ToUtf8(waveFileName));
    Impl& s = *m_impl;
    s.rate = pcm.rate;
    s.frames = pcm.frames;
    // Describes the decoded samples, not the file: a mono file also reports two channels and
    // 4-byte frames.
    s.format.wFormatTag = 1;  // PCM
    s.format.nChannels = 2;
    s.format.nSamplesPerSec = static_cast<DWORD>(pcm.rate);
    s.format.wBitsPerSample = 16;
    s.format.nBlockAlign = 4;
    s.format.nAvgBytesPerSec = static_cast<DWORD>(pcm.rate) * 4u;

    AudioEngine::Impl* e = engine->GetImpl();
    if (e->MakeCurrent()) {
        // Clears any older error, so that the check below speaks only of alGenBuffers.
        alGetError();
        alGenBuffers(1, &s.buffer);
        if (alGetError() != AL_NO_ERROR) throw AudioError("cannot make a sound buffer");
        audio::CountLiveObjects(+1);
        // DropBuffer needs the engine to delete the buffer if the data is refused; the destructor
        // does not run after a throw here.
        s.engine = e;
        alBufferData(s.buffer, AL_FORMAT_STEREO16, pcm.samples.data(),
                     static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.rate);
        if (alGetError() != AL_NO_ERROR) {
            s.DropBuffer();
            throw AudioError("OpenAL refused the sound data");
        }
    }
    s.engine = e;
    // Entered last, so a constructor that throws leaves no dangling pointer in the engine.
    e->effects.insert(&s);
}

SoundEffect::~SoundEffect() {
    Impl& s = *m_impl;
    // A voice that outlives its sound falls silent and stays stopped.
    for (SoundEffectInstance::Impl* voice : s.voices) {
        voice->DropSource();
        voice->effect = nullptr;
        voice->state = STOPPED;
        voice->position = 0.0;
    }
    // The loop above has detached the buffer from every source, so it can be deleted now.
    s.DropBuffer();
    if (s.engine != nullptr) s.engine->effects.erase(&s);
}

std::unique_ptr<SoundEffectInstance> SoundEffect::CreateInstance(SOUND_EFFECT_INSTANCE_FLAGS) {
    Impl& s = *m_impl;
    auto voice = std::make_unique<SoundEffectInstance::Impl>();
    voice->effect = &s;
    voice->engine = s.engine;
    voice->duration = s.DurationSeconds();
    voice->lastTick = NowMs();
    if (s.engine != nullptr && s.buffer != 0 && s.engine->MakeCurrent()) {
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() == AL_NO_ERROR) {
            audio::CountLiveObjects(+1);
            voice->source = source;
            // Every sound is 2-D: at the listener, unattenuated, each channel to its side.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
            if (s.engine->hasDirectChannels) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
            alSourcei(source, AL_BUFFER, static_cast<ALint>(s.buffer));
        }
        // Out of sources: the voice keeps time silently instead.
    }
    // The sets hold the address of the Impl, which stays the same when its ownership moves into
    // the instance below.
    if (s.engine != nullptr) s.engine->voices.insert(voice.get());
    s.voices.insert(voice.get());
    return std::unique_ptr<SoundEffectInstance>(new SoundEffectInstance(std::move(voice)));
}

bool SoundEffect::IsInUse() const {
    for (SoundEffectInstance::Impl* voice : m_impl->voices) {
        // A paused voice counts as in use. State also moves silent voices forward, so one whose
        // time has run out is seen as stopped.
        if (voice->State() != STOPPED) return true;
    }
    return false;
}

size_t SoundEffect::GetSampleSizeInBytes() const { return m_impl->frames * 4u; }
size_t SoundEffect::GetSampleDuration() const { return m_impl->frames; }
size_t SoundEffect::GetSampleDurationMS() const {
    // Multiplying first keeps the fraction: 11025 frames at 44100 Hz give 250 ms, where dividing
    // first would give 0.
    return m_impl->rate > 0 ? static_cast<size_t>(m_impl->frames * 1000u / static_cast<size_t>(m_impl->rate)) : 0;
}
const WAVEFORMATEX* SoundEffect::GetFormat() const { return &m_impl->format; }

// ---- SoundEffectInstance

SoundEffectInstance::SoundEffectInstance(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

SoundEffectInstance::~SoundEffectInstance() {
    Impl& v = *m_impl;
    v.DropSource();
    if (v.engine != nullptr) v.engine->voices.erase(&v);
    if (v.effect != nullptr) v.effect->voices.erase(&v);
}

// A paused voice continues where it was and ignores the loop argument, a playing one is left
// alone, and a stopped one starts from the beginning. Once its sound is gone, a voice does
// nothing.
void SoundEffectInstance::Play(bool loop) {
    Impl& v = *m_impl;
    if (v.effect == nullptr) return;
    if (v.Real()) {
        const SoundState state = v.RealState();
        if (state == PAUSED) {
            alSourcePlay(v.source);
        } else if (state == STOPPED) {
            v.loop = loop;
            alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
            alSourceRewind(v.source);
            alSourcePlay(v.source);
        }
        return;
    }
    v.Advance();
    if (v.state == PAUSED) {
        v.state = PLAYING;
    } else if (v.state == STOPPED) {
        v.loop = loop;
        v.position = 0.0;
        v.state = PLAYING;
        v.Advance();  // an empty sound is over at once
    }
}

// An immediate stop ends the voice now and rewinds it; otherwise looping is switched off and a
// playing voice finishes its current pass.
void SoundEffectInstance::Stop(bool immediate) {
    Impl& v = *m_impl;
    if (v.Real()) {
        if (immediate) {
            alSourceStop(v.source);
            alSourceRewind(v.source);
        } else {
            alSourcei(v.source, AL_LOOPING, AL_FALSE);
        }
        v.loop = immediate ? v.loop : false;
        return;
    }
    // Past loops must be wrapped while the loop flag is still set. With a 2-second sound looping
    // for 5 seconds, this leaves position 1.0 and one second still to play; clearing the flag
    // first would end it at once.
    v.Advance();
    if (immediate) {
        v.state = STOPPED;
        v.position = 0.0;
    } else {
        v.loop = false;
        if (v.state == PAUSED) {
            v.state = STOPPED;
            v.position = 0.0;
        }
    }
}

void SoundEffectInstance::Pause() {
    Impl& v = *m_impl;
    if (v.Real()) {
        if (v.RealState() == PLAYING) alSourcePause(v.source);
        return;
    }
    // A sound that ran out before this call becomes stopped here, and so is not paused.
    v.Advance();
    if (v.state == PLAYING) v.state = PAUSED;
}

void SoundEffectInstance::Resume() {
    Impl& v = *m_impl;
    if (v.Real()) {
        if (v.RealState() == PAUSED) alSourcePlay(v.source);
        return;
    }
    // Moves lastTick to now, so the pause itself is not counted as playing time.
    v.Advance();
    if (v.state == PAUSED) v.state = PLAYING;
}

void SoundEffectInstance::SetVolume(float volume) {
    Impl& v = *m_impl;
    if (!(volume >= 0.0f)) volume = 0.0f;  // negative and NaN are silence
    volume = std::min(volume, 16777216.0f);
    v.volume = volume;
    if (v.Real()) {
        // A source's gain is clamped to AL_MAX_GAIN, which starts at 1. The limit is raised first
        // for louder volumes: 2.5 sets it to 2.5, while 0.3 leaves it at 1.
        alSourcef(v.source, AL_MAX_GAIN, std::max(1.0f, volume));
        alSourcef(v.source, AL_GAIN, volume);
    }
}

void SoundEffectInstance::SetPitch(float pitch) {
    Impl& v = *m_impl;
    if (!(pitch >= -1.0f)) pitch = -1.0f;
    pitch = std::min(pitch, 1.0f);
    // Time already passed belongs to the old pitch: after 1000 ms at pitch 0, a change to 1 must
    // find position 1.0, not 2.0.
    v.Advance();
    v.pitch = pitch;
    if (v.Real()) alSourcef(v.source, AL_PITCH, static_cast<ALfloat>(v.Speed()));
}

// Pan and 3-D placement are accepted and ignored, so a voice stays where CreateInstance put it.
void SoundEffectInstance::SetPan(float) {}
void SoundEffectInstance::Apply3D(const AudioListener&, const AudioEmitter&, bool) {}

bool SoundEffectInstance::IsLooped() const { return m_impl->loop; }
SoundState SoundEffectInstance::GetState() { return m_impl->State(); }

}  // namespace DirectX

#ifdef ZQ_TEST_SEAM
namespace audio {
KitState& Kit() {
    // Built on the first call, so it is ready whatever order other statics are initialised in.
    static KitState state;
    return state;
}
}  // namespace audio
#endif
