/*
 * Passes sound requests to the current device and keeps the music loop in step with the player's
 * switch. Handles belong to the device that gave them, so the clips are kept here and loaded again
 * when the device changes. Code that changes the music state calls UpdateMusic afterwards, which
 * acts only when wanted and playing differ.
 */
#include "platform/audio/audio.h"

#include "platform/app/runtime.h"
#include "platform/log/log.h"

namespace platform {

Audio::Audio(const TimeState& clock)
    : _clock(clock), _device(std::make_unique<NullAudioDevice>()) {}

void Audio::OpenDevice(const DeviceOpener& open) {
    std::string reason;
    std::unique_ptr<AudioDevice> device;
    try {
        device = open(reason);
    } catch (const std::exception& error) {
        // An opener that throws is treated like one that returns null.
        reason = error.what();
    }
    if (!device) {
        Log::Warning("Audio: no sound device (" + (reason.empty() ? "unknown" : reason) +
                     "); the game plays silently");
        device = std::make_unique<NullAudioDevice>();
    } else {
        Log::Info("Audio: playing on " + device->Name());
    }
    UseDevice(std::move(device));
}

void Audio::UseDevice(std::unique_ptr<AudioDevice> device) {
    if (_device) {
        _device->StopLoop();
    }
    _device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    // The new device is not looping anything yet; clearing the flag makes UpdateMusic start the
    // music there.
    _musicPlaying = false;
    LoadAll();
    UpdateMusic();
}

void Audio::LoadAll() {
    for (EffectSlot& slot : _effects) {
        // A handle of -1 marks a missing clip, which Request skips.
        slot.handle = slot.clip ? _device->Load(*slot.clip) : -1;
    }
    _musicHandle = _music ? _device->Load(*_music) : -1;
}

void Audio::SetEffect(SoundRequest request, const SoundClip& clip, float restSeconds) {
    EffectSlot& slot = Slot(request);
    slot.clip = clip;
    slot.restSeconds = restSeconds > 0.0f ? restSeconds : 0.0f;
    slot.handle = _device->Load(clip);
}

void Audio::SetMusic(const SoundClip& clip) {
    _music = clip;
    _musicHandle = _device->Load(clip);
    // Cleared so that UpdateMusic calls PlayLoop even while an older clip is looping.
    _musicPlaying = false;
    UpdateMusic();
}

// A negative lastFrame means never played. With a rest of 0.5, an effect played at 10.0 is refused
// at 10.3 and allowed at 10.6.
bool Audio::Resting(const EffectSlot& slot) const {
    if (slot.lastFrame < 0) {
        return false;
    }
    return slot.lastFrame == _clock.frameCount ||
           _clock.unscaledTime - slot.lastTime < slot.restSeconds;
}

void Audio::Request(SoundRequest request) {
    EffectSlot& slot = Slot(request);
    // Counted before the checks, so refused requests are included.
    ++slot.requests;
    if (!_effectsEnabled || slot.handle < 0 || Resting(slot)) {
        return;
    }
    slot.lastFrame = _clock.frameCount;
    slot.lastTime = _clock.unscaledTime;
    ++slot.plays;
    _device->Play(slot.handle);
}

void Audio::SetMusicEnabled(bool enabled) {
    _musicEnabled = enabled;
    UpdateMusic();
}

void Audio::UpdateMusic() {
    const bool wanted = _musicEnabled && _musicHandle >= 0;
    if (wanted && !_musicPlaying) {
        _device->PlayLoop(_musicHandle);
    } else if (!wanted && _musicPlaying) {
        _device->StopLoop();
    }
    _musicPlaying = wanted;
}

void RequestSound(SoundRequest request) {
    if (Runtime* runtime = Runtime::TryCurrent()) {
        runtime->GetAudio().Request(request);
    }
}

}  // namespace platform
