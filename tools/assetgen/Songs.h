#pragma once

#include "Sound.h"

namespace assetgen {

Audio TitleMusic();    // Assets/Sound/衛星の夜.wav
Audio StageMusic();    // Assets/Sound/Earth_2.wav
Audio MenuMusic();     // Assets/Sound/宇宙の彼方から.wav
Audio CreditsMusic();  // Assets/Sound/Blind_Stars.wav
Audio JumpSound();     // Assets/Sound/ポンッ！.wav
Audio DamageSound();   // Assets/Sound/CHIPTUNEダメージ.wav

} // namespace assetgen
