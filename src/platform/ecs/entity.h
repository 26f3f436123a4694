#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform::ecs {

// An entity handle: a slot index plus the generation of that slot. A handle stays valid only
// while its generation matches the slot's; destroyed entities' handles are never alive again.
// The default handle (generation 0) is the null entity and is never alive.
struct Entity {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(Entity a, Entity b) = default;
};

inline constexpr Entity NullEntity{};

// A world's bookkeeping for one entity slot. Kept together so a liveness check touches one
// place; filters read the world's slot table directly to skip dead members.
struct EntitySlot {
    uint32_t generation = 1;
    int32_t componentCount = -1;  // -1: free slot
};

inline bool IsAlive(const std::vector<EntitySlot>& slots, Entity entity) {
    return entity.index < slots.size() && slots[entity.index].generation == entity.generation &&
           slots[entity.index].componentCount >= 0;
}

}  // namespace platform::ecs

template <>
struct std::hash<platform::ecs::Entity> {
    size_t operator()(platform::ecs::Entity e) const noexcept {
        return (static_cast<size_t>(e.generation) << 32) ^ e.index;
    }
};
