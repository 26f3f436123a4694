/*
 * Describes each sound effect and the music loop as lists of tones, has them synthesised into
 * clips and hands the clips to the audio system. The effects are a table of recipes, while the
 * music is computed from chords, a bass and a short melody. The installer passes the current
 * runtime's audio to InstallSoundBank, which goes through the recipes first and sets the music
 * last.
 */
#include "shared/audio/sound_bank.h"

#include <vector>

#include "platform/app/runtime.h"
#include "platform/audio/sound_synth.h"

namespace Modules::Shared {
namespace {

using platform::SoundRequest;
using platform::Tone;
using platform::Wave;

// Pairs a request with the tones that make its sound. Recipes are only needed during installation;
// the audio keeps the clip and the rest time.
struct EffectRecipe {
    SoundRequest request;
    // Real seconds the effect rests after playing: a burst of requests is heard as one.
    float rest;
    std::vector<Tone> tones;
};

// Pitches of the notes used below.
constexpr float kC5 = 523.25f, kE5 = 659.25f, kG5 = 783.99f, kB5 = 987.77f, kC6 = 1046.5f,
                kD6 = 1174.66f, kE6 = 1318.51f;

// In each tone the values after the wave are its start and length in seconds, then two pitches.
// The pitches are equal for a held note and differ for a sweep, as in Pickup from 620 to 980.
// Starts may overlap: ZoneOpen begins a note every 0.09 s while the first three last 0.18 s, so
// each rings into the next.
std::vector<EffectRecipe> Effects() {
    return {
        {SoundRequest::Pickup,
         0.06f,
         {{Wave::Sine, 0.0f, 0.07f, 620.0f, 980.0f, 0.35f, 0.004f, 0.04f}}},
        {SoundRequest::Drop,
         0.06f,
         {{Wave::Triangle, 0.0f, 0.09f, 420.0f, 240.0f, 0.4f, 0.003f, 0.06f},
          {Wave::Noise, 0.0f, 0.03f, 1.0f, 1.0f, 0.08f, 0.001f, 0.02f}}},
        {SoundRequest::WalletGain,
         0.07f,
         {{Wave::Square, 0.0f, 0.05f, kB5, kB5, 0.18f, 0.002f, 0.01f},
          {Wave::Square, 0.05f, 0.14f, kE6, kE6, 0.18f, 0.002f, 0.1f}}},
        {SoundRequest::Instalment,
         0.08f,
         {{Wave::Triangle, 0.0f, 0.1f, kC5, kC5, 0.3f, 0.003f, 0.07f},
          {Wave::Sine, 0.0f, 0.12f, kG5, kG5, 0.15f, 0.003f, 0.09f}}},
        {SoundRequest::ZoneOpen,
         0.5f,
         {{Wave::Triangle, 0.0f, 0.18f, kC5, kC5, 0.3f, 0.005f, 0.1f},
          {Wave::Triangle, 0.09f, 0.18f, kE5, kE5, 0.3f, 0.005f, 0.1f},
          {Wave::Triangle, 0.18f, 0.18f, kG5, kG5, 0.3f, 0.005f, 0.1f},
          {Wave::Triangle, 0.27f, 0.6f, kC6, kC6, 0.3f, 0.005f, 0.45f},
          {Wave::Sine, 0.27f, 0.6f, kE5, kE5, 0.15f, 0.02f, 0.45f}}},
        {SoundRequest::DangerCountdown,
         0.3f,
         {{Wave::Sine, 0.0f, 0.08f, 880.0f, 880.0f, 0.3f, 0.003f, 0.05f},
          {Wave::Square, 0.0f, 0.05f, 440.0f, 440.0f, 0.06f, 0.002f, 0.03f}}},
        {SoundRequest::Shot,
         0.05f,
         {{Wave::Noise, 0.0f, 0.06f, 1.0f, 1.0f, 0.25f, 0.001f, 0.05f},
          {Wave::Square, 0.0f, 0.07f, 320.0f, 110.0f, 0.15f, 0.001f, 0.05f}}},
        {SoundRequest::Hit,
         0.08f,
         {{Wave::Noise, 0.0f, 0.05f, 1.0f, 1.0f, 0.2f, 0.001f, 0.04f},
          {Wave::Sine, 0.0f, 0.12f, 190.0f, 80.0f, 0.45f, 0.002f, 0.08f}}},
        {SoundRequest::Death,
         0.2f,
         {{Wave::Triangle, 0.0f, 0.5f, 392.0f, 98.0f, 0.35f, 0.005f, 0.3f},
          {Wave::Noise, 0.0f, 0.12f, 1.0f, 1.0f, 0.07f, 0.002f, 0.1f}}},
        {SoundRequest::Rescue,
         0.3f,
         {{Wave::Sine, 0.0f, 0.12f, kG5, kG5, 0.3f, 0.004f, 0.08f},
          {Wave::Sine, 0.1f, 0.12f, kB5, kB5, 0.3f, 0.004f, 0.08f},
          {Wave::Sine, 0.2f, 0.35f, kD6, kD6, 0.3f, 0.004f, 0.25f}}},
        {SoundRequest::UiTap,
         0.04f,
         {{Wave::Sine, 0.0f, 0.035f, 1250.0f, 900.0f, 0.25f, 0.002f, 0.025f}}},
    };
}

// A calm loop of 8 s: four pad chords of 2 s (A minor, F, C, G) over a soft bass, with a
// plucked pentatonic line; the tails run over the end into the start, so the loop is seamless.
platform::SoundClip AmbientMusic() {
    // Seconds per bar. With four quarters to a bar, one beat lasts 0.5 s.
    constexpr float kBar = 2.0f;
    const std::vector<std::vector<float>> chords = {
        {220.0f, 261.63f, 329.63f},
        {174.61f, 220.0f, 261.63f},
        {196.0f, 261.63f, 329.63f},
        {196.0f, 246.94f, 293.66f},
    };
    // One bass note per chord, read with the same index, so a chord added above needs a note here
    // as well.
    const float bass[] = {110.0f, 87.31f, 130.81f, 98.0f};
    // (beat of the bar in quarters, pitch); the same line over every chord, pitches fitting all.
    const std::vector<std::pair<float, float>> line = {
        {0.0f, 659.25f}, {1.5f, 587.33f}, {2.0f, 523.25f}, {3.0f, 440.0f}};
    std::vector<Tone> tones;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const float start = kBar * static_cast<float>(bar);
        for (float pitch : chords[bar]) {
            // Each chord lasts 2.6 s but the next starts after 2 s, so neighbours blend for 0.6 s.
            // The last one starts at 6 s and ends at 8.6 s, and that extra 0.6 s is the tail that
            // runs into the loop's start.
            tones.push_back({Wave::Triangle, start, kBar + 0.6f, pitch, pitch, 0.07f, 0.5f, 0.8f});
        }
        tones.push_back({Wave::Sine, start, kBar + 0.3f, bass[bar], bass[bar], 0.14f, 0.08f, 0.6f});
        for (const auto& [beat, pitch] : line) {
            // Beats become seconds here: beat 1.5 of the third bar falls at 4 + 1.5 * 0.5 = 4.75
            // s.
            const float at = start + beat * (kBar / 4.0f);
            // The second and fourth bars are lowered by the ratio 3:4, which turns 440 into 330.
            const float hz = bar % 2 == 1 ? pitch * 0.75f : pitch;  // the answer a fourth lower
            tones.push_back({Wave::Sine, at, 0.4f, hz, hz, 0.06f, 0.006f, 0.35f});
        }
    }
    // The length is given as 4 * 2 = 8 s because the tones themselves run longer; taking it from
    // them would put a gap in the rhythm at the loop point.
    return platform::Synthesize("ambient", tones, kBar * static_cast<float>(chords.size()), true);
}

}  // namespace

void InstallSoundBank(platform::Audio& audio) {
    for (const EffectRecipe& recipe : Effects()) {
        // The request's name doubles as the clip's name. Effects leave out the length and loop
        // arguments that the music passes.
        audio.SetEffect(recipe.request,
                        platform::Synthesize(
                            std::string(platform::SoundRequestName(recipe.request)), recipe.tones),
                        recipe.rest);
    }
    audio.SetMusic(AmbientMusic());
}

// The container isn't used: the sounds go straight to the current runtime's audio, so a runtime
// has to be current when this is called.
void SoundBankInstaller::Install(Core::IContainer&) {
    InstallSoundBank(platform::Runtime::Current().GetAudio());
}

}  // namespace Modules::Shared
