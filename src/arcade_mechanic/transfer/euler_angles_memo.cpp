/*
 * Looks up a rotation's angles by its bit pattern in a fixed table, converting and overwriting the
 * entry when it holds another rotation.
 */
#include "arcade_mechanic/transfer/euler_angles_memo.h"

#include <bit>

#include "platform/core/math.h"

namespace Modules::ArcadeIdleMechanic {

glm::vec3 EulerAnglesMemo::Of(const glm::quat& rotation) {
    const std::array<uint32_t, 4> bits = {
        std::bit_cast<uint32_t>(rotation.x), std::bit_cast<uint32_t>(rotation.y),
        std::bit_cast<uint32_t>(rotation.z), std::bit_cast<uint32_t>(rotation.w)};
    uint64_t hash = 0;
    for (const uint32_t word : bits) {
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
    }
    // The top 8 bits give 0 to 255, one index for each of the 256 entries.
    Entry& entry = _entries[static_cast<size_t>(hash >> 56) % _entries.size()];
    if (!entry.filled || entry.bits != bits) {
        entry = Entry{bits, platform::EulerFromQuat(rotation), true};
        ++_conversions;
    }
    return entry.angles;
}

}  // namespace Modules::ArcadeIdleMechanic
