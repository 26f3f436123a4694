#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Modules::ArcadeIdleMechanic {

// The Euler angles of rotations, converted once and remembered by the rotation's exact value.
// Flights turn towards their destination's angles, and destinations share rotations (the
// cells of a pile have their holder's, units flying to one holder all go to it), so a frame of
// flights needs only a few conversions however many units fly. A small table with one place
// per hash of the rotation: a rotation whose place another took is converted again, which
// costs what a conversion costs and is never wrong (the conversion depends on nothing else).
class EulerAnglesMemo {
public:
    // The same as platform::EulerFromQuat(rotation).
    glm::vec3 Of(const glm::quat& rotation);
    // How many conversions were made so far.
    size_t Conversions() const { return _conversions; }

private:
    struct Entry {
        std::array<uint32_t, 4> bits{};  // the rotation, bit for bit
        glm::vec3 angles{0.0f};
        bool filled = false;
    };

    std::array<Entry, 256> _entries;
    size_t _conversions = 0;
};

}  // namespace Modules::ArcadeIdleMechanic
