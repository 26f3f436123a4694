/*
 * Answers where a destination stands by reading its transform once, storing the pose under the
 * current frame stamp and repeating it until BeginFrame moves the stamp on. An object that moves
 * after its pose was stored therefore keeps the earlier pose for the rest of the frame.
 */
#include "arcade_mechanic/transfer/destination_poses.h"

#include <algorithm>
#include <bit>

namespace Modules::ArcadeIdleMechanic {

void DestinationPoses::BeginFrame(size_t destinations) {
    _filled = 0;
    _reads = 0;
    // The size must be a power of two for the index masks. 20 destinations give 40, rounded up to
    // 64 slots; 0 gives 16 and 1000 gives 1024.
    const size_t wanted = std::bit_ceil(std::clamp<size_t>(destinations, 8, kMaxShared) * 2);
    if (_slots.size() < wanted) {
        _slots.assign(wanted, Slot{});
        // New slots carry stamp 0, so the increment below makes frame 1 and they count as empty.
        _frame = 0;
    }
    if (++_frame == 0) {
        // The stamp wrapped: every slot stamped so far would look filled.
        _slots.assign(_slots.size(), Slot{});
        _frame = 1;
    }
}

DestinationPose DestinationPoses::Of(const platform::SceneObject& destination) {
    if (_slots.empty()) {
        BeginFrame(0);
    }
    if (_filled * 2 >= _slots.size() && _slots.size() < kMaxShared * 2) {
        Grow();
    }
    const size_t mask = _slots.size() - 1;
    for (size_t at = Home(&destination);; at = (at + 1) & mask) {
        Slot& slot = _slots[at];
        if (slot.frame == _frame) {
            if (slot.destination == &destination) {
                return slot.pose;
            }
            continue;
        }
        const DestinationPose pose = Read(destination);
        ++_reads;
        // With 512 of the full 1024 slots filled, the pose is returned unstored, which keeps empty
        // slots for the probe to stop at.
        if (_filled * 2 < _slots.size()) {
            slot = Slot{&destination, _frame, pose};
            ++_filled;
        }
        return pose;
    }
}

// Twice the slots, keeping this frame's poses.
void DestinationPoses::Grow() {
    const std::vector<Slot> old = std::move(_slots);
    _slots.assign(old.size() * 2, Slot{});
    const size_t mask = _slots.size() - 1;
    // Slots are placed anew because the wider mask can change their home; stale ones are dropped.
    for (const Slot& slot : old) {
        if (slot.frame == _frame) {
            size_t at = Home(slot.destination);
            while (_slots[at].frame == _frame) {
                at = (at + 1) & mask;
            }
            _slots[at] = slot;
        }
    }
}

size_t DestinationPoses::Home(const platform::SceneObject* destination) const {
    // Fibonacci hashing of the address; the low bits of heap addresses carry little.
    const uint64_t hash =
        static_cast<uint64_t>(reinterpret_cast<uintptr_t>(destination)) * 0x9E3779B97F4A7C15ull;
    // The shift leaves 24 bits, more than the 10 that 1024 slots need.
    return static_cast<size_t>(hash >> 40) & (_slots.size() - 1);
}

DestinationPose DestinationPoses::Read(const platform::SceneObject& destination) {
    const platform::Transform& transform = destination.GetTransform();
    return {transform.Position(), transform.EulerAngles()};
}

}  // namespace Modules::ArcadeIdleMechanic
