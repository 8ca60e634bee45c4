#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "platform/Audio.h"

class ZqSoundInstance;

// Owns the audio engine and the play list: sounds started and forgotten by their
// owner stay listed, and so alive, until they have played out.
class ZqAudioManager {
public:
    static ZqAudioManager& GetInstance();

    bool Init();
    void Update();
    void Release();
    void AddPlayList(const std::shared_ptr<ZqSoundInstance>& sound);

    ZqAudioManager(const ZqAudioManager&) = delete;
    ZqAudioManager& operator=(const ZqAudioManager&) = delete;

    std::unique_ptr<DirectX::AudioEngine> m_engine;
    DirectX::AudioListener m_listener;
    std::map<std::uintptr_t, std::shared_ptr<ZqSoundInstance>> m_playList;

private:
    ZqAudioManager() = default;
    ~ZqAudioManager();
};
