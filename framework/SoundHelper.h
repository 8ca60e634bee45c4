#pragma once
#include <memory>

class ZqSoundInstance;

// The game's way to make and drive sounds. Each operation acts only when the sound is
// in the state it fits, so callers need not look first; an empty sound is left alone.
class SoundHelper {
public:
    void CreateSound(std::shared_ptr<ZqSoundInstance>& out, const char* path, bool is3D);
    void Play(std::shared_ptr<ZqSoundInstance> sound, int volumePercent, bool loop, bool addToPlayList);
    void Pause(std::shared_ptr<ZqSoundInstance> sound);
    void Resume(std::shared_ptr<ZqSoundInstance> sound);
    void Stop(std::shared_ptr<ZqSoundInstance> sound);
};
