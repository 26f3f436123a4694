#include "platform/ecs/filter.h"

#include <algorithm>

#include "platform/ecs/world.h"

namespace platform::ecs {

Filter::Filter(World& world, Mask mask)
    : _world(world), _slots(world._slots), _mask(std::move(mask)) {}

bool Filter::Contains(Entity entity) const {
    return entity.index < _sparse.size() && _sparse[entity.index] != 0 &&
           _dense[_sparse[entity.index] - 1] == entity;
}

void Filter::GrowSparse(uint32_t index) {
    // At least as far as the world has room for entities (it may have reserved many at once).
    _sparse.resize(std::max({size_t{index} + 1, _sparse.size() * 2, _slots.capacity()}), 0);
}

bool Filter::InPoolOrder(const IPool& pool) {
    auto check = std::find_if(_orderChecks.begin(), _orderChecks.end(),
                              [&](const OrderCheck& c) { return c.pool == &pool; });
    if (check == _orderChecks.end()) {
        check = _orderChecks.insert(_orderChecks.end(), OrderCheck{&pool, 0, 0, false});
    } else if (check->poolRemovals == pool._removals && check->filterChanges == _changes) {
        // The pool may have grown meanwhile: adds append, which keeps the members' places.
        return check->inOrder;
    }
    check->poolRemovals = pool._removals;
    check->filterChanges = _changes;
    check->inOrder = pool._owners.size() >= _dense.size() &&
                     std::equal(_dense.begin(), _dense.end(), pool._owners.begin());
    return check->inOrder;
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
