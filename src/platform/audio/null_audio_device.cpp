/*
 * Uses a clip's position in the name list as its handle and counts plays by name, so a clip loaded
 * twice has two handles but one count.
 */
#include "platform/audio/null_audio_device.h"

namespace platform {

int NullAudioDevice::Load(const SoundClip& clip) {
    _names.push_back(clip.name);
    return static_cast<int>(_names.size()) - 1;
}

void NullAudioDevice::Play(int handle) {
    // An unknown handle leaves the total unchanged too.
    if (handle < 0 || handle >= static_cast<int>(_names.size())) {
        return;
    }
    ++_plays[_names[static_cast<size_t>(handle)]];
    ++_total;
}

void NullAudioDevice::PlayLoop(int handle) {
    // An unknown handle keeps the current loop.
    if (handle >= 0 && handle < static_cast<int>(_names.size())) {
        _loop = handle;
    }
}

int NullAudioDevice::PlayCount(const std::string& clipName) const {
    auto found = _plays.find(clipName);
    return found == _plays.end() ? 0 : found->second;
}

std::string NullAudioDevice::Looping() const {
    return _loop < 0 ? std::string() : _names[static_cast<size_t>(_loop)];
}

}  // namespace platform
