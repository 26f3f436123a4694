#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/time.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sound_clip.h"
#include "platform/audio/sound_request.h"

namespace platform {

// The run's sound: turns requests into effects on the device, plays the music loop, and keeps
// the player's two switches (effects, music). A burst of one request (fifty units landing in a
// frame) plays its effect once: each effect plays at most once a frame and then rests for its
// own interval of real time. Starts on the null device; a run with a sound card opens it.
class Audio {
public:
    using DeviceOpener = std::function<std::unique_ptr<AudioDevice>(std::string& reason)>;

    explicit Audio(const TimeState& clock);
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The device `open` makes; when it makes none, the null device, said in one log line.
    void OpenDevice(const DeviceOpener& open);
    void UseDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& Device() { return *_device; }
    // The device when it is the null one (headless runs, tests, no sound card), else null.
    NullAudioDevice* CountingDevice() { return dynamic_cast<NullAudioDevice*>(_device.get()); }

    // The clip that answers a request, and the real seconds it rests after playing.
    void SetEffect(SoundRequest request, const SoundClip& clip, float restSeconds);
    void SetMusic(const SoundClip& clip);
    bool HasEffect(SoundRequest request) const { return Slot(request).clip.has_value(); }

    void Request(SoundRequest request);

    void SetEffectsEnabled(bool enabled) { _effectsEnabled = enabled; }
    void SetMusicEnabled(bool enabled);
    bool EffectsEnabled() const { return _effectsEnabled; }
    bool MusicEnabled() const { return _musicEnabled; }
    bool MusicPlaying() const { return _musicPlaying; }

    // Requests made, and effects the device was given, since the run began.
    int RequestCount(SoundRequest request) const { return Slot(request).requests; }
    int PlayCount(SoundRequest request) const { return Slot(request).plays; }

private:
    struct EffectSlot {
        std::optional<SoundClip> clip;
        float restSeconds = 0.0f;
        int handle = -1;
        int lastFrame = -1;
        float lastTime = 0.0f;
        int requests = 0;
        int plays = 0;
    };
    EffectSlot& Slot(SoundRequest request) { return _effects[static_cast<size_t>(request)]; }
    const EffectSlot& Slot(SoundRequest request) const {
        return _effects[static_cast<size_t>(request)];
    }
    bool Resting(const EffectSlot& slot) const;
    void LoadAll();
    void UpdateMusic();

    const TimeState& _clock;
    std::unique_ptr<AudioDevice> _device;
    std::array<EffectSlot, kSoundRequestCount> _effects;
    std::optional<SoundClip> _music;
    int _musicHandle = -1;
    bool _effectsEnabled = true;
    bool _musicEnabled = true;
    bool _musicPlaying = false;
};

// Asks the current run's audio service for an effect; does nothing outside a run. This is how
// systems and scene components send a request.
void RequestSound(SoundRequest request);

}  // namespace platform
