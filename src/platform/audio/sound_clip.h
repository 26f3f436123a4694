#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A sound held in memory: mono 16-bit samples at kSampleRate.
struct SoundClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<int16_t> samples;

    float Seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

}  // namespace platform
