#include "platform/ecs/filter.h"

#include "platform/ecs/world.h"

namespace platform::ecs {

Filter::Filter(World& world, Mask mask) : _slots(world._slots), _mask(std::move(mask)) {}

bool Filter::Contains(Entity entity) const {
    return entity.index < _sparse.size() && _sparse[entity.index] != 0 &&
           _dense[_sparse[entity.index] - 1] == entity;
}

void Filter::GrowSparse(uint32_t index) {
    _sparse.resize(std::max<size_t>(index + 1, _sparse.size() * 2), 0);
}

void Filter::ApplyDelayed() {
    // Applying may not re-enter: nobody iterates while we are here.
    std::vector<DelayedOp> delayed;
    delayed.swap(_delayed);
    for (const DelayedOp& op : delayed) {
        if (op.add) {
            AddNow(op.entity);
        } else {
            RemoveNow(op.entity);
        }
    }
}

}  // namespace platform::ecs
