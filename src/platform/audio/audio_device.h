#pragma once

#include <string>

#include "platform/audio/sound_clip.h"

namespace platform {

// Where sound goes: a sound card, or nothing. Clips are handed over once and played by handle.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string Name() const = 0;
    // Takes a copy of the clip; the handle plays it from then on.
    virtual int Load(const SoundClip& clip) = 0;
    // Plays a loaded clip once, over whatever else plays.
    virtual void Play(int handle) = 0;
    // Plays a loaded clip over and over in place of the loop playing now (the music).
    virtual void PlayLoop(int handle) = 0;
    virtual void StopLoop() = 0;
};

}  // namespace platform
