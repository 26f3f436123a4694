#include "arcade_mechanic/transfer/destination_poses.h"

#include <algorithm>
#include <bit>

namespace Modules::ArcadeIdleMechanic {

void DestinationPoses::BeginFrame(size_t destinations) {
    _poses.clear();
    if (++_frame == 0) {
        // The stamp wrapped: every slot stamped so far would look filled.
        _slots.assign(_slots.size(), Slot{});
        _frame = 1;
    }
    if (_slots.size() < destinations * 2) {
        Resize(destinations);
    }
}

DestinationPose DestinationPoses::Of(const platform::SceneObject& destination) {
    if (_slots.size() < (_poses.size() + 1) * 2) {
        Resize(_poses.size() + 1);
    }
    const size_t mask = _slots.size() - 1;
    for (size_t at = Home(&destination);; at = (at + 1) & mask) {
        Slot& slot = _slots[at];
        if (slot.frame != _frame) {
            const platform::Transform& transform = destination.GetTransform();
            slot = Slot{&destination, _frame, static_cast<uint32_t>(_poses.size())};
            _poses.push_back({transform.Position(), transform.EulerAngles()});
            return _poses.back();
        }
        if (slot.destination == &destination) {
            return _poses[slot.pose];
        }
    }
}

void DestinationPoses::Resize(size_t destinations) {
    const std::vector<Slot> old = std::move(_slots);
    _slots.assign(std::bit_ceil(std::max<size_t>(destinations * 2, 16)), Slot{});
    const size_t mask = _slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.frame != _frame) {
            continue;
        }
        size_t at = Home(slot.destination);
        while (_slots[at].frame == _frame) {
            at = (at + 1) & mask;
        }
        _slots[at] = slot;
    }
}

size_t DestinationPoses::Home(const platform::SceneObject* destination) const {
    // Fibonacci hashing of the address; the low bits of heap addresses carry little.
    const uint64_t hash =
        static_cast<uint64_t>(reinterpret_cast<uintptr_t>(destination)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(hash >> 32) & (_slots.size() - 1);
}

}  // namespace Modules::ArcadeIdleMechanic
