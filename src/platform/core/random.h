#pragma once

#include <cstdint>
#include <random>

#include <glm/glm.hpp>

namespace platform {

// A seeded pseudo-random source. Systems that choose at random own one created with the
// default seed; the engine's shared source takes the run's seed.
class Random {
public:
    static constexpr uint64_t kDefaultSeed = 0x5EED5EEDull;

    explicit Random(uint64_t seed = kDefaultSeed) : _engine(seed) {}
    void Seed(uint64_t seed) { _engine.seed(seed); }

    // Integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Float in [min, max].
    float Range(float min, float max);
    // Float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    glm::vec2 InsideUnitCircle();
    glm::vec3 InsideUnitSphere();
    glm::vec3 OnUnitSphere();

    std::mt19937_64& Engine() { return _engine; }

private:
    std::mt19937_64 _engine;
};

}  // namespace platform
