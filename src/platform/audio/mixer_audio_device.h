#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

struct Mix_Chunk;

namespace platform {

// The sound card through SDL2_mixer: effects on a pool of mixing channels, the loop on a channel
// of its own. Clips are kept as given (mono, 16-bit, SoundClip::kSampleRate); SDL converts them
// to whatever the card takes.
class MixerAudioDevice final : public AudioDevice {
public:
    // Null, with `reason` set, when there is no card to open (no driver, no device, busy).
    static std::unique_ptr<MixerAudioDevice> Open(std::string& reason);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    std::string Name() const override { return _name; }
    int Load(const SoundClip& clip) override;
    void Play(int handle) override;
    void PlayLoop(int handle) override;
    void StopLoop() override;

private:
    explicit MixerAudioDevice(std::string name) : _name(std::move(name)) {}

    struct Loaded {
        std::vector<int16_t> samples;  // the chunk points into these
        Mix_Chunk* chunk = nullptr;
    };
    std::string _name;
    std::vector<std::unique_ptr<Loaded>> _clips;
};

}  // namespace platform
