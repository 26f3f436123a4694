/*
 * Renders notes into 16-bit samples by summing their waves in one float buffer. Synthesize sizes
 * the buffer, AddTone adds a tone to it sample by sample, with Envelope shaping the loudness and
 * WaveAt giving the wave, and a last pass squeezes the sum into the int16 range. Tones only add to
 * the buffer, so overlapping notes mix rather than replace each other.
 */
#include "platform/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Loudness from 0 to 1 at t seconds into the tone. The floors keep a zero attack or release from
// dividing by zero. With duration 0.1 and release 0.05, t = 0.075 leaves 0.025 seconds and gives
// 0.5.
float Envelope(const Tone& tone, float t) {
    const float attack = std::max(tone.attack, 1e-4f);
    const float release = std::max(tone.release, 1e-4f);
    if (t < attack) {
        return t / attack;
    }
    const float left = tone.duration - t;
    return left < release ? std::max(left, 0.0f) / release : 1.0f;
}

// The phase counts cycles and must lie in 0 to 1. Noise ignores it and advances the caller's state
// instead, which must not start at zero, as shifts and xors would keep it there.
float WaveAt(Wave wave, float phase, uint32_t& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Wave::Square:
            return phase < 0.5f ? 0.6f : -0.6f;  // a square is loud: matched to the others
        case Wave::Noise:
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // Dividing by 2^31 maps the 32-bit state to 0 to 2, and the subtraction centres it on
            // zero.
            return static_cast<float>(noise) / 2147483648.0f - 1.0f;
    }
    return 0.0f;
}

void AddTone(const Tone& tone, std::vector<float>& mix, bool wrap) {
    if (!(tone.duration > 0.0f) || mix.empty()) {
        return;
    }
    const int rate = SoundClip::kSampleRate;
    const long first = std::lround(std::max(tone.start, 0.0f) * rate);
    const long count = std::lround(tone.duration * rate);
    // The pitch glides by one constant factor a sample: exponential, with no pow a sample.
    const double step = std::pow(std::max(tone.toHz, 1.0f) / std::max(tone.fromHz, 1.0f),
                                 1.0 / std::max(count, 1L));
    double hz = std::max(tone.fromHz, 1.0f);
    uint32_t noise = 0x9E3779B9u;
    float phase = 0.0f;
    const long size = static_cast<long>(mix.size());
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (at >= size) {
            if (!wrap) {
                break;
            }
            // A tone longer than the clip may go round more than once: with size 100, position 215
            // lands on 15.
            at %= size;
        }
        const float t = static_cast<float>(i) / rate;
        mix[static_cast<size_t>(at)] +=
            tone.volume * Envelope(tone, t) * WaveAt(tone.wave, phase, noise);
        phase += static_cast<float>(hz / rate);
        // Keeps only the fraction of a cycle, which the triangle and square formulas rely on.
        phase -= std::floor(phase);
        hz *= step;
    }
}

}  // namespace

SoundClip Synthesize(std::string name, const std::vector<Tone>& tones, float length, bool wrap) {
    float end = length;
    // Written as a negation so that a NaN length is also replaced by the end of the last tone.
    if (!(end > 0.0f)) {
        end = 0.0f;
        for (const Tone& tone : tones) {
            end = std::max(end, std::max(tone.start, 0.0f) + std::max(tone.duration, 0.0f));
        }
    }
    std::vector<float> mix(static_cast<size_t>(std::lround(end * SoundClip::kSampleRate)), 0.0f);
    for (const Tone& tone : tones) {
        AddTone(tone, mix, wrap);
    }
    SoundClip clip;
    clip.name = std::move(name);
    clip.samples.reserve(mix.size());
    for (float value : mix) {
        // A soft limit: chords never wrap around into clicks.
        clip.samples.push_back(static_cast<int16_t>(std::tanh(value) * 32000.0f));
    }
    return clip;
}

}  // namespace platform
