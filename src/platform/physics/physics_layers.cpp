/*
 * Turns layer names into bit positions and the ignore pairs into 16-bit collision masks for
 * fixtures.
 */
#include "platform/physics/physics_layers.h"

#include <algorithm>

namespace platform {

int PhysicsLayers::IndexOf(const std::string& name) const {
    auto found = std::find(layers.begin(), layers.end(), name);
    // A mask has 16 bits, so a name further down counts as unknown.
    if (found == layers.end() || found - layers.begin() >= 16) {
        return -1;
    }
    return static_cast<int>(found - layers.begin());
}

uint16_t PhysicsLayers::CollisionMask(int index) const {
    uint16_t mask = 0xFFFF;
    if (index < 0 || index >= 16) {
        return mask;
    }
    const std::string& name = layers[index];
    for (const LayerPair& pair : ignore) {
        int other = -1;
        if (pair.a == name) {
            other = IndexOf(pair.b);
        } else if (pair.b == name) {
            other = IndexOf(pair.a);
        }
        if (other >= 0) {
            // With the other layer at index 2, 0xFFFF becomes 0xFFFB; unknown names clear nothing.
            mask = static_cast<uint16_t>(mask & ~(1u << other));
        }
    }
    return mask;
}

}  // namespace platform
