#pragma once

#include <string>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace platform {

enum class Wave { Sine, Triangle, Square, Noise };

// One note of a synthesised sound: a wave gliding from one pitch to another (exponentially, as
// the ear hears pitch) under a linear attack, a hold and a linear release.
struct Tone {
    Wave wave = Wave::Sine;
    float start = 0.0f;     // seconds into the clip
    float duration = 0.1f;  // attack and release included
    float fromHz = 440.0f;
    float toHz = 440.0f;
    float volume = 0.5f;  // 0 to 1
    float attack = 0.005f;
    float release = 0.05f;
};

// Renders tones into a clip. `length` 0 makes the clip as long as its last tone; a longer or
// shorter length cuts the clip there, and with `wrap` a tone running past the end continues
// from the start, so the clip loops without a seam. Noise is the same on every run.
SoundClip Synthesize(std::string name, const std::vector<Tone>& tones, float length = 0.0f,
                     bool wrap = false);

}  // namespace platform
