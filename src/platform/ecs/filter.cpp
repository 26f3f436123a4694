#include "platform/ecs/filter.h"

#include "platform/ecs/world.h"

namespace platform::ecs {

Filter::Filter(World& world, Mask mask) : _world(world), _mask(std::move(mask)) {}

bool Filter::Contains(Entity entity) const {
    return entity.index < _sparse.size() && _sparse[entity.index] != 0 &&
           _dense[_sparse[entity.index] - 1] == entity;
}

void Filter::Add(Entity entity) {
    if (_locks > 0) {
        _delayed.push_back({true, entity});
    } else {
        AddNow(entity);
    }
}

void Filter::Remove(Entity entity) {
    if (_locks > 0) {
        _delayed.push_back({false, entity});
    } else {
        RemoveNow(entity);
    }
}

void Filter::AddNow(Entity entity) {
    if (entity.index >= _sparse.size()) {
        _sparse.resize(std::max<size_t>(entity.index + 1, _sparse.size() * 2), 0);
    }
    if (_sparse[entity.index] != 0) {
        // A stale entry of a dead entity in the same slot gives way to the live one.
        _dense[_sparse[entity.index] - 1] = entity;
        return;
    }
    _dense.push_back(entity);
    _sparse[entity.index] = static_cast<uint32_t>(_dense.size());
}

void Filter::RemoveNow(Entity entity) {
    if (entity.index >= _sparse.size() || _sparse[entity.index] == 0) {
        return;
    }
    const uint32_t position = _sparse[entity.index] - 1;
    if (_dense[position].generation != entity.generation) {
        return;  // the slot already belongs to a newer entity
    }
    const uint32_t last = static_cast<uint32_t>(_dense.size()) - 1;
    if (position != last) {
        _dense[position] = _dense[last];
        _sparse[_dense[position].index] = position + 1;
    }
    _dense.pop_back();
    _sparse[entity.index] = 0;
}

void Filter::Unlock() {
    if (--_locks > 0 || _delayed.empty()) {
        return;
    }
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

Filter::Iterator::Iterator(Filter& filter) : _filter(&filter), _end(filter._dense.size()) {
    _filter->Lock();
    SkipDead();
}

Filter::Iterator::Iterator(Iterator&& other) noexcept
    : _filter(other._filter), _position(other._position), _end(other._end) {
    other._filter = nullptr;
    other._end = 0;
}

Filter::Iterator::~Iterator() {
    if (_filter != nullptr) {
        _filter->Unlock();
    }
}

void Filter::Iterator::SkipDead() {
    while (_position < _end && !_filter->_world.IsAlive(_filter->_dense[_position])) {
        ++_position;
    }
}

}  // namespace platform::ecs
