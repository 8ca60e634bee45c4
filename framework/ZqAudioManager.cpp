#include "framework/ZqAudioManager.h"

#include "framework/ZqSoundInstance.h"

ZqAudioManager& ZqAudioManager::GetInstance() {
    static ZqAudioManager instance;
    return instance;
}

ZqAudioManager::~ZqAudioManager() { Release(); }

bool ZqAudioManager::Init() {
    m_playList.clear();
    m_engine.reset();
    // Reverb filters on, no reverb voice: the game's sound is dry.
    m_engine = std::make_unique<DirectX::AudioEngine>(DirectX::AudioEngine_ReverbUseFilters, nullptr, nullptr,
                                                      AudioCategory_GameEffects);
    m_engine->SetReverb(DirectX::Reverb_Default);
    m_listener.OrientFront = {0.0f, 0.0f, 1.0f};
    return true;
}

void ZqAudioManager::Update() {
    if (!m_engine) return;
    // A false result means no device or a lost one: the game goes on silent.
    m_engine->Update();
    for (auto it = m_playList.begin(); it != m_playList.end();) {
        const ZqSoundInstance* sound = it->second.get();
        if (sound->m_instance && sound->m_instance->GetState() == DirectX::PLAYING) {
            ++it;
        } else {
            it = m_playList.erase(it);
        }
    }
}

void ZqAudioManager::Release() {
    m_playList.clear();
    m_engine.reset();
}

void ZqAudioManager::AddPlayList(const std::shared_ptr<ZqSoundInstance>& sound) {
    if (!sound) return;
    m_playList[reinterpret_cast<std::uintptr_t>(sound.get())] = sound;
}
