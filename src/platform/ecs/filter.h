#pragma once

#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/ecs/entity.h"

namespace platform::ecs {

class World;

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
        Iterator(Filter& filter);
        Iterator(Iterator&& other) noexcept;
        Iterator(const Iterator&) = delete;
        Iterator& operator=(const Iterator&) = delete;
        Iterator& operator=(Iterator&&) = delete;
        ~Iterator();

        Entity operator*() const { return _filter->_dense[_position]; }
        Iterator& operator++() {
            ++_position;
            SkipDead();
            return *this;
        }
        bool operator==(std::default_sentinel_t) const { return _position >= _end; }

    private:
        void SkipDead();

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

private:
    friend class World;

    void Add(Entity entity);
    void Remove(Entity entity);
    void AddNow(Entity entity);
    void RemoveNow(Entity entity);
    void Lock() { ++_locks; }
    void Unlock();

    struct DelayedOp {
        bool add;
        Entity entity;
    };

    World& _world;
    Mask _mask;
    std::vector<Entity> _dense;
    std::vector<uint32_t> _sparse;  // entity index -> dense position + 1
    int _locks = 0;
    std::vector<DelayedOp> _delayed;
};

}  // namespace platform::ecs
