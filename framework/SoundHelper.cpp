/*
 * Makes sound instances from files and drives them, checking the state of each before acting.
 */
#include "framework/SoundHelper.h"

#include <string>

#include "framework/ZqSoundEffect.h"
#include "framework/ZqSoundInstance.h"

void SoundHelper::CreateSound(std::shared_ptr<ZqSoundInstance>& out, const char* path, bool is3D) {
    // The effect is held only by this local pointer, so past this call it lives on only if the
    // instance keeps it.
    auto effect = std::make_shared<ZqSoundEffect>();
    effect->Load(path != nullptr ? std::string(path) : std::string());
    // Empty when the file did not load: the effect then dies here with our reference.
    out = effect->CreateInstance(is3D);
}

void SoundHelper::Play(std::shared_ptr<ZqSoundInstance> sound, int volumePercent, bool loop, bool addToPlayList) {
    if (!sound || sound->IsPaused()) return;  // a paused track waits for Resume
    // Percent to a fraction: 50 becomes 0.5.
    sound->SetVolume(static_cast<float>(volumePercent / 100.0));
    sound->Play(loop, addToPlayList);
}

void SoundHelper::Pause(std::shared_ptr<ZqSoundInstance> sound) {
    if (sound && sound->IsPlaying()) sound->m_instance->Pause();
}

void SoundHelper::Resume(std::shared_ptr<ZqSoundInstance> sound) {
    if (sound && sound->IsPaused()) sound->m_instance->Resume();
}

void SoundHelper::Stop(std::shared_ptr<ZqSoundInstance> sound) {
    // A paused sound is stopped too, so a later Play is not held back by the pause; true stops it
    // at once.
    if (sound && (sound->IsPlaying() || sound->IsPaused())) sound->m_instance->Stop(true);
}
