#pragma once

#include "core/container/installers.h"
#include "platform/audio/audio.h"

namespace Modules::Shared {

// The game's sounds, all synthesised here: one short effect for every sound request and the
// ambient music loop. Nothing is read from files.
void InstallSoundBank(platform::Audio& audio);

// Gives the current run's audio its sounds at boot.
class SoundBankInstaller final : public Core::AAssetInstaller {
public:
    void Install(Core::IContainer& container) override;
};

}  // namespace Modules::Shared
