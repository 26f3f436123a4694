#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace platform {

struct LayerPair {
    std::string a;
    std::string b;

    template <class V>
    void Fields(V& v) {
        v("a", a);
        v("b", b);
    }
};

// Designer data: the collision layers (at most 16, the first is the default) and the pairs of
// layers that do not touch each other. Loaded from "configs/physics_layers" when it exists.
class PhysicsLayers : public Object {
public:
    std::vector<std::string> layers{"Default"};
    std::vector<LayerPair> ignore;

    template <class V>
    void Fields(V& v) {
        v("layers", layers);
        v("ignore", ignore);
    }

    // Index of a layer name, or -1.
    int IndexOf(const std::string& name) const;
    // Bit mask of the layers that layer `index` collides with.
    uint16_t CollisionMask(int index) const;
};

}  // namespace platform
