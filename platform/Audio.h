#pragma once
// The audio kit the framework is written against: an engine, sounds loaded from WAV
// files, and playable voices of them. Runs on OpenAL Soft; with no sound device the
// same calls go through and the voices keep time on their own, so states move as if
// the sounds were heard.
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "platform/SimpleMath.h"
#include "platform/WinTypes.h"

// The mixing format a caller may ask for; only its rate and channel count matter here.
struct WAVEFORMATEX {
    WORD wFormatTag = 0;
    WORD nChannels = 0;
    DWORD nSamplesPerSec = 0;
    DWORD nAvgBytesPerSec = 0;
    WORD nBlockAlign = 0;
    WORD wBitsPerSample = 0;
    WORD cbSize = 0;
};

enum AUDIO_STREAM_CATEGORY {
    AudioCategory_Other = 0,
    AudioCategory_ForegroundOnlyMedia = 1,
    AudioCategory_Communications = 3,
    AudioCategory_Alerts = 4,
    AudioCategory_SoundEffects = 5,
    AudioCategory_GameEffects = 6,
    AudioCategory_GameMedia = 7,
    AudioCategory_GameChat = 8,
    AudioCategory_Speech = 9,
    AudioCategory_Movie = 10,
    AudioCategory_Media = 11,
};

namespace DirectX {

enum AUDIO_ENGINE_FLAGS : std::uint32_t {
    AudioEngine_Default = 0x0,
    AudioEngine_EnvironmentalReverb = 0x1,
    AudioEngine_ReverbUseFilters = 0x2,
    AudioEngine_UseMasteringLimiter = 0x4,
    AudioEngine_Debug = 0x10000,
    AudioEngine_ThrowOnNoAudioHW = 0x20000,
    AudioEngine_DisableVoiceReuse = 0x40000,
};
constexpr AUDIO_ENGINE_FLAGS operator|(AUDIO_ENGINE_FLAGS a, AUDIO_ENGINE_FLAGS b) {
    return static_cast<AUDIO_ENGINE_FLAGS>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

enum SOUND_EFFECT_INSTANCE_FLAGS : std::uint32_t {
    SoundEffectInstance_Default = 0x0,
    SoundEffectInstance_Use3D = 0x1,
    SoundEffectInstance_ReverbUseFilters = 0x2,
    SoundEffectInstance_NoSetPitch = 0x4,
    SoundEffectInstance_UseRedirectLFE = 0x10000,
};
constexpr SOUND_EFFECT_INSTANCE_FLAGS operator|(SOUND_EFFECT_INSTANCE_FLAGS a, SOUND_EFFECT_INSTANCE_FLAGS b) {
    return static_cast<SOUND_EFFECT_INSTANCE_FLAGS>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

enum AUDIO_ENGINE_REVERB {
    Reverb_Off = 0,
    Reverb_Default = 1,
    Reverb_Generic,
    Reverb_Forest,
    Reverb_PaddedCell,
    Reverb_Room,
    Reverb_Bathroom,
    Reverb_LivingRoom,
    Reverb_StoneRoom,
    Reverb_Auditorium,
    Reverb_ConcertHall,
    Reverb_Cave,
    Reverb_Arena,
    Reverb_Hangar,
    Reverb_CarpetedHallway,
    Reverb_Hallway,
    Reverb_StoneCorridor,
    Reverb_Alley,
    Reverb_City,
    Reverb_Mountains,
    Reverb_Quarry,
    Reverb_Plain,
    Reverb_ParkingLot,
    Reverb_SewerPipe,
    Reverb_Underwater,
    Reverb_SmallRoom,
    Reverb_MediumRoom,
    Reverb_LargeRoom,
    Reverb_MediumHall,
    Reverb_LargeHall,
    Reverb_Plate,
    Reverb_MAX,
};

enum SoundState {
    STOPPED = 0,
    PLAYING = 1,
    PAUSED = 2,
};

// Thrown for a WAV file that cannot be read or decoded, and for a voice that cannot
// be made.
class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Kept for callers that position sounds; the sounds of this kit are always 2-D.
struct AudioListener {
    SimpleMath::Vector3 OrientFront{0.0f, 0.0f, -1.0f};
    SimpleMath::Vector3 OrientTop{0.0f, 1.0f, 0.0f};
    SimpleMath::Vector3 Position{};
    SimpleMath::Vector3 Velocity{};

    void SetPosition(const SimpleMath::Vector3& position) { Position = position; }
    void SetVelocity(const SimpleMath::Vector3& velocity) { Velocity = velocity; }
    void SetOrientation(const SimpleMath::Vector3& forward, const SimpleMath::Vector3& up) {
        OrientFront = forward;
        OrientTop = up;
    }
};

struct AudioEmitter {
    SimpleMath::Vector3 OrientFront{0.0f, 0.0f, -1.0f};
    SimpleMath::Vector3 OrientTop{0.0f, 1.0f, 0.0f};
    SimpleMath::Vector3 Position{};
    SimpleMath::Vector3 Velocity{};
    float InnerRadius = 0.0f;
    float InnerRadiusAngle = 0.0f;
    UINT ChannelCount = 1;
    float ChannelRadius = 0.0f;
    float CurveDistanceScaler = 1.0f;
    float DopplerScaler = 1.0f;

    void SetPosition(const SimpleMath::Vector3& position) { Position = position; }
    void SetVelocity(const SimpleMath::Vector3& velocity) { Velocity = velocity; }
    void SetOrientation(const SimpleMath::Vector3& forward, const SimpleMath::Vector3& up) {
        OrientFront = forward;
        OrientTop = up;
    }
};

class SoundEffectInstance;

class AudioEngine {
public:
    // deviceId: null for the system's default device. With no device the engine runs
    // silent (unless AudioEngine_ThrowOnNoAudioHW is set, then it throws AudioError).
    explicit AudioEngine(AUDIO_ENGINE_FLAGS flags = AudioEngine_Default, const WAVEFORMATEX* wfx = nullptr,
                         const WCHAR* deviceId = nullptr,
                         AUDIO_STREAM_CATEGORY category = AudioCategory_GameEffects);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // False when there is no device, or the device was lost.
    bool Update();
    bool IsAudioDevicePresent() const;
    bool IsCriticalError() const;

    // There is no reverb voice in this kit; the preset is kept and nothing more.
    void SetReverb(AUDIO_ENGINE_REVERB reverb);
    void SetMasterVolume(float volume);
    float GetMasterVolume() const;
    void Suspend();
    void Resume();

    struct Impl;
    Impl* GetImpl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};

// One WAV file, decoded into memory. Throws AudioError when the file cannot be read.
class SoundEffect {
public:
    SoundEffect(AudioEngine* engine, const WCHAR* waveFileName);
    ~SoundEffect();
    SoundEffect(const SoundEffect&) = delete;
    SoundEffect& operator=(const SoundEffect&) = delete;

    std::unique_ptr<SoundEffectInstance> CreateInstance(SOUND_EFFECT_INSTANCE_FLAGS flags = SoundEffectInstance_Default);
    bool IsInUse() const;
    size_t GetSampleSizeInBytes() const;
    size_t GetSampleDuration() const;  // frames
    size_t GetSampleDurationMS() const;
    const WAVEFORMATEX* GetFormat() const;  // as it plays: 16-bit stereo PCM

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// One playable voice. Safe to stop and destroy after its engine or its effect is gone.
class SoundEffectInstance {
public:
    ~SoundEffectInstance();
    SoundEffectInstance(const SoundEffectInstance&) = delete;
    SoundEffectInstance& operator=(const SoundEffectInstance&) = delete;

    // From the start when stopped; a paused voice resumes; a playing one goes on.
    void Play(bool loop = false);
    // immediate: at once and back to the start; otherwise a looping voice plays to the
    // end of its current pass.
    void Stop(bool immediate = true);
    void Pause();
    void Resume();
    void SetVolume(float volume);  // linear gain, 1 = full
    void SetPitch(float pitch);    // -1..1 octaves
    void SetPan(float pan);        // accepted and ignored: every sound plays centred
    void Apply3D(const AudioListener& listener, const AudioEmitter& emitter, bool rhcoords = true);
    bool IsLooped() const;
    SoundState GetState();

    struct Impl;

private:
    friend class SoundEffect;
    explicit SoundEffectInstance(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace DirectX
