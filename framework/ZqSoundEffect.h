#pragma once
#include <memory>
#include <string>

#include "platform/Audio.h"

class ZqSoundInstance;

// One WAV file in memory. Always owned by a shared pointer: its instances hold it.
class ZqSoundEffect : public std::enable_shared_from_this<ZqSoundEffect> {
public:
    ZqSoundEffect() = default;
    ~ZqSoundEffect();
    ZqSoundEffect(const ZqSoundEffect&) = delete;
    ZqSoundEffect& operator=(const ZqSoundEffect&) = delete;

    bool Load(const std::string& filename);
    std::shared_ptr<ZqSoundInstance> CreateInstance(bool is3D);

    std::unique_ptr<DirectX::SoundEffect> m_effect;
    std::string m_path;
};
