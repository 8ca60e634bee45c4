#pragma once
#include <memory>

#include "platform/Audio.h"

class ZqSoundEffect;

// One playable voice of a sound, holding the sound alive for as long as it exists.
class ZqSoundInstance : public std::enable_shared_from_this<ZqSoundInstance> {
public:
    ZqSoundInstance() = default;
    ~ZqSoundInstance();
    ZqSoundInstance(const ZqSoundInstance&) = delete;
    ZqSoundInstance& operator=(const ZqSoundInstance&) = delete;

    void Play(bool loop, bool addToPlayList);
    void SetVolume(float volume);
    bool IsPlaying() const;
    bool IsPaused() const;

    std::unique_ptr<DirectX::SoundEffectInstance> m_instance;
    std::shared_ptr<ZqSoundEffect> m_effect;
    DirectX::AudioEmitter m_emitter;
    bool m_is3D = false;
};
