#include "framework/ZqSoundInstance.h"

#include "framework/ZqAudioManager.h"
#include "framework/ZqSoundEffect.h"

ZqSoundInstance::~ZqSoundInstance() {
    // The voice goes before the sound it plays.
    if (m_instance) m_instance->Stop(true);
    m_instance.reset();
    m_effect.reset();
}

void ZqSoundInstance::Play(bool loop, bool addToPlayList) {
    if (!m_instance) return;
    // Stopping first makes Play start over even on a playing or paused voice.
    m_instance->Stop(true);
    m_instance->Play(loop);
    if (addToPlayList) ZqAudioManager::GetInstance().AddPlayList(shared_from_this());
}

void ZqSoundInstance::SetVolume(float volume) {
    if (m_instance) m_instance->SetVolume(volume);
}

bool ZqSoundInstance::IsPlaying() const { return m_instance && m_instance->GetState() == DirectX::PLAYING; }
bool ZqSoundInstance::IsPaused() const { return m_instance && m_instance->GetState() == DirectX::PAUSED; }
