/*
 * Loads a sound file into memory through the audio manager's engine and makes playable voices of
 * it. Each voice made here holds a shared pointer back to its effect, so the sample data outlives
 * the voices that play it.
 */
#include "framework/ZqSoundEffect.h"

#include "framework/ToWideString.h"
#include "framework/ZqAudioManager.h"
#include "framework/ZqSoundInstance.h"

ZqSoundEffect::~ZqSoundEffect() {
    m_effect.reset();
    m_path.clear();
}

bool ZqSoundEffect::Load(const std::string& filename) {
    DirectX::AudioEngine* engine = ZqAudioManager::GetInstance().m_engine.get();
    if (engine == nullptr) return false;
    try {
        const std::u16string wide = ToWideString(filename, 932);
        m_effect = std::make_unique<DirectX::SoundEffect>(engine, wide.c_str());
    } catch (...) {
        // A missing or broken file: keep whatever sound we had.
        return false;
    }
    // Set only after the new effect is in place, so a failed load leaves the old path beside the
    // old sound.
    m_path = filename;
    return true;
}

std::shared_ptr<ZqSoundInstance> ZqSoundEffect::CreateInstance(bool is3D) {
    // The result is empty without an engine or a loaded sound, so callers must test it.
    if (!ZqAudioManager::GetInstance().m_engine || !m_effect) return {};
    auto sound = std::make_shared<ZqSoundInstance>();
    // shared_from_this needs an effect that a shared pointer already owns; otherwise it throws.
    sound->m_effect = shared_from_this();
    sound->m_instance = m_effect->CreateInstance(
        is3D ? DirectX::SoundEffectInstance_Use3D | DirectX::SoundEffectInstance_ReverbUseFilters
             : DirectX::SoundEffectInstance_Default);
    sound->m_is3D = is3D;
    return sound;
}
