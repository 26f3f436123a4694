#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace platform {

// A device that plays nothing and counts what it was asked to play, by clip name. Headless runs
// and tests use it, and so does every run whose sound card cannot be opened.
class NullAudioDevice final : public AudioDevice {
public:
    std::string Name() const override { return "null"; }
    int Load(const SoundClip& clip) override;
    void Play(int handle) override;
    void PlayLoop(int handle) override;
    void StopLoop() override { _loop = -1; }

    int PlayCount(const std::string& clipName) const;
    int TotalPlays() const { return _total; }
    // The name of the clip looping now, empty when none.
    std::string Looping() const;

private:
    std::vector<std::string> _names;  // by handle
    std::map<std::string, int> _plays;
    int _total = 0;
    int _loop = -1;
};

}  // namespace platform
