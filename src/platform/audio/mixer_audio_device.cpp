#include "platform/audio/mixer_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace platform {
namespace {

constexpr int kLoopChannel = 0;  // reserved: effects never take it
constexpr int kEffectChannels = 15;
constexpr int kLoopVolume = MIX_MAX_VOLUME / 3;
constexpr int kChunkSamples = 1024;

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    // No changes allowed: SDL converts our mono 16-bit clips to what the card wants.
    if (Mix_OpenAudioDevice(SoundClip::kSampleRate, AUDIO_S16SYS, 1, kChunkSamples, nullptr, 0) !=
        0) {
        reason = std::string("SDL_mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kEffectChannels + 1);
    Mix_ReserveChannels(1);
    Mix_Volume(kLoopChannel, kLoopVolume);
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::unique_ptr<MixerAudioDevice>(
        new MixerAudioDevice(std::string("SDL_mixer (") + (driver ? driver : "?") + ")"));
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    for (const auto& clip : _clips) {
        Mix_FreeChunk(clip->chunk);  // a quick-loaded chunk leaves our samples to us
    }
    _clips.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioDevice::Load(const SoundClip& clip) {
    auto loaded = std::make_unique<Loaded>();
    loaded->samples = clip.samples;
    if (loaded->samples.empty()) {
        loaded->samples.push_back(0);
    }
    loaded->chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(loaded->samples.data()),
                          static_cast<Uint32>(loaded->samples.size() * sizeof(int16_t)));
    _clips.push_back(std::move(loaded));
    return static_cast<int>(_clips.size()) - 1;
}

void MixerAudioDevice::Play(int handle) {
    if (handle < 0 || handle >= static_cast<int>(_clips.size())) {
        return;
    }
    // All channels busy: the effect is dropped; a burst of the same effect is throttled before.
    Mix_PlayChannel(-1, _clips[static_cast<size_t>(handle)]->chunk, 0);
}

void MixerAudioDevice::PlayLoop(int handle) {
    if (handle < 0 || handle >= static_cast<int>(_clips.size())) {
        return;
    }
    Mix_PlayChannel(kLoopChannel, _clips[static_cast<size_t>(handle)]->chunk, -1);
}

void MixerAudioDevice::StopLoop() {
    Mix_HaltChannel(kLoopChannel);
}

}  // namespace platform
