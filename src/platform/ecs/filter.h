#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/ecs/entity.h"

namespace platform::ecs {

class World;
class IPool;
template <class T>
class Pool;

// Include/exclude component sets by pool id, kept sorted so equal masks compare equal.
struct Mask {
    std::vector<int> include;
    std::vector<int> exclude;

    friend bool operator<(const Mask& a, const Mask& b) {
        return a.include != b.include ? a.include < b.include : a.exclude < b.exclude;
    }
};

// The cached set of entities that have every included component and none of the excluded.
// Membership is kept up to date on every add and removal. While a loop iterates the filter its
// membership is frozen: the loop visits exactly the entities that were members when it began
// (skipping those destroyed meanwhile); changes apply when the last loop ends.
class Filter {
public:
    class Iterator {
    public:
        explicit Iterator(Filter& filter) : _filter(&filter), _end(filter._dense.size()) {
            _filter->Lock();
            SkipDeadIfChanged();
        }
        Iterator(Iterator&& other) noexcept
            : _filter(other._filter), _position(other._position), _end(other._end) {
            other._filter = nullptr;
            other._end = 0;
        }
        Iterator(const Iterator&) = delete;
        Iterator& operator=(const Iterator&) = delete;
        Iterator& operator=(Iterator&&) = delete;
        ~Iterator() {
            if (_filter != nullptr) {
                _filter->Unlock();
            }
        }

        Entity operator*() const { return _filter->_dense[_position]; }
        Iterator& operator++() {
            ++_position;
            SkipDeadIfChanged();
            return *this;
        }
        bool operator==(std::default_sentinel_t) const { return _position >= _end; }

    private:
        // A member can only have died while the filter is locked if that queued a change to
        // it, so the liveness check is needed only once a change is pending.
        void SkipDeadIfChanged() {
            if (!_filter->_delayed.empty()) {
                SkipDead();
            }
        }
        void SkipDead() {
            while (_position < _end && !IsAlive(_filter->_slots, _filter->_dense[_position])) {
                ++_position;
            }
        }

        Filter* _filter;
        size_t _position = 0;
        size_t _end = 0;
    };

    Filter(World& world, Mask mask);
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    Iterator begin() { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

    // Number of members (as of the last applied change).
    size_t Count() const { return _dense.size(); }
    bool Empty() const { return _dense.empty(); }
    bool Contains(Entity entity) const;
    // Members in iteration order (copy), for code that must not hold the filter locked.
    std::vector<Entity> Snapshot() const { return _dense; }
    const Mask& GetMask() const { return _mask; }

    // Calls fn(entity, T&...) for every member with its components of the world's pools of T,
    // exactly as a loop over the filter that calls Get on each pool would: membership frozen,
    // members destroyed meanwhile skipped, a missing component raises. While the members are
    // stored in the same order as those pools' components (entities that were given them
    // together, the usual case for a level or a batch), components are read by position
    // without a look-up per entity, until a call removes a component from one of the pools.
    // (The pools may hold more entities after the members.)
    template <class... T, class Fn>
    void Each(Fn&& fn);

private:
    friend class World;

    // While a loop runs, changes wait in _delayed until the last loop ends.
    void Add(Entity entity) {
        if (_locks > 0) {
            _delayed.push_back({true, entity});
        } else {
            AddNow(entity);
        }
    }
    void Remove(Entity entity) {
        if (_locks > 0) {
            _delayed.push_back({false, entity});
        } else {
            RemoveNow(entity);
        }
    }
    void AddNow(Entity entity) {
        if (entity.index >= _sparse.size()) {
            GrowSparse(entity.index);
        }
        uint32_t& position = _sparse[entity.index];
        if (position != 0) {
            // A stale entry of a dead entity in the same slot gives way to the live one.
            _dense[position - 1] = entity;
            ++_changes;
            return;
        }
        _dense.push_back(entity);
        position = static_cast<uint32_t>(_dense.size());
        ++_changes;
    }
    void RemoveNow(Entity entity) {
        if (entity.index >= _sparse.size()) {
            return;
        }
        const uint32_t position = _sparse[entity.index];  // + 1
        if (position == 0 || _dense[position - 1].generation != entity.generation) {
            return;  // not a member, or the slot already belongs to a newer entity
        }
        // Move the last member into the hole (a no-op when the entity is the last one).
        const Entity moved = _dense.back();
        _dense[position - 1] = moved;
        _sparse[moved.index] = position;
        _dense.pop_back();
        _sparse[entity.index] = 0;
        ++_changes;
    }
    void GrowSparse(uint32_t index);
    void Lock() { ++_locks; }
    void Unlock() {
        if (--_locks == 0 && !_delayed.empty()) {
            ApplyDelayed();
        }
    }
    // Holds the membership frozen while it lives, as a loop's iterator does.
    class Frozen {
    public:
        explicit Frozen(Filter& filter) : _filter(filter) { _filter.Lock(); }
        ~Frozen() { _filter.Unlock(); }
        Frozen(const Frozen&) = delete;
        Frozen& operator=(const Frozen&) = delete;

    private:
        Filter& _filter;
    };
    void ApplyDelayed();
    // Whether the members are, in order, the first entities of the pool's storage.
    bool InPoolOrder(const IPool& pool);

    struct DelayedOp {
        bool add;
        Entity entity;
    };
    // The last answer of InPoolOrder for a pool, good while neither side has changed since.
    struct OrderCheck {
        const IPool* pool;
        uint64_t poolRemovals;
        uint64_t filterChanges;
        bool inOrder;
    };

    World& _world;
    const std::vector<EntitySlot>& _slots;  // the world's, for liveness checks
    Mask _mask;
    std::vector<const IPool*> _includePools;  // the mask's pools, for match tests
    std::vector<const IPool*> _excludePools;
    std::vector<Entity> _dense;
    std::vector<uint32_t> _sparse;  // entity index -> dense position + 1
    int _locks = 0;
    std::vector<DelayedOp> _delayed;
    uint64_t _changes = 0;  // grows with every change of _dense
    std::vector<OrderCheck> _orderChecks;
};

}  // namespace platform::ecs
