#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ecs/ecs_error.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/filter.h"
#include "platform/ecs/pool.h"

namespace platform::ecs {

class FilterBuilder;

namespace detail {
int NextComponentTypeId();
template <class T>
int ComponentTypeId() {
    static const int id = NextComponentTypeId();
    return id;
}
}  // namespace detail

// Owns entities and their component pools. An entity lives while it has at least one
// component (a new entity lives until its first component is removed, or until it is deleted).
class World {
public:
    explicit World(std::string name = "World");
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const std::string& Name() const { return _name; }

    Entity NewEntity();
    // Makes room for `entities` entities in all (live ones included), so creating that many
    // allocates no slot storage; pools' index tables created or grown later take the same
    // size at once. Ids, recycling and filters are unchanged.
    void Reserve(size_t entities);
    // Removes every component (running reset hooks) and frees the slot. Dead handles are ignored.
    void DelEntity(Entity entity);
    bool IsAlive(Entity entity) const { return ecs::IsAlive(_slots, entity); }
    int ComponentCount(Entity entity) const;
    size_t EntityCount() const { return _aliveCount; }
    // Live entities in slot order.
    std::vector<Entity> AliveEntities() const;

    template <class T>
    Pool<T>& GetPool();
    template <class T>
    T& Add(Entity entity) {
        return GetPool<T>().Add(entity);
    }
    template <class T>
    T& Get(Entity entity) {
        return GetPool<T>().Get(entity);
    }
    template <class T>
    T& GetOrAdd(Entity entity) {
        return GetPool<T>().GetOrAdd(entity);
    }
    template <class T>
    bool Has(Entity entity) {
        return GetPool<T>().Has(entity);
    }
    template <class T>
    void Del(Entity entity) {
        GetPool<T>().Del(entity);
    }

    // Starts a filter description: world.Filter<A>().Inc<B>().Exc<C>().End().
    template <class T>
    FilterBuilder Filter();
    class Filter& GetFilter(Mask mask);

    // Pools in creation order.
    const std::vector<IPool*>& Pools() const { return _poolList; }

    // Deletes every entity; the world stays usable.
    void Clear();

    // Components of every live entity, by pool name: [{"id", "components": {...}}].
    nlohmann::json Dump() const;

    // Worlds that currently exist, oldest first (for dumps and the inspector).
    static const std::vector<World*>& Live();
    // Whether `world` still exists (for objects that may outlive the world they were given).
    static bool Exists(const World* world);

private:
    template <class T>
    friend class Pool;
    friend class IPool;
    friend class Filter;

    void CheckAlive(Entity entity, const char* operation) const {
        if (!IsAlive(entity)) {
            ThrowDead(entity, operation);
        }
    }
    [[noreturn]] void ThrowDead(Entity entity, const char* operation) const;
    void OnAdded(Entity entity, IPool& pool) {
        ++_slots[entity.index].componentCount;
        if (pool.IsWatched()) {
            UpdateFiltersOnAdded(entity, pool);
        }
    }
    // Called while the component is still present.
    void OnRemoving(Entity entity, IPool& pool) {
        if (pool.IsWatched()) {
            UpdateFiltersOnRemoving(entity, pool);
        }
    }
    void UpdateFiltersOnAdded(Entity entity, IPool& pool);
    void UpdateFiltersOnRemoving(Entity entity, IPool& pool);
    void OnRemoved(Entity entity) {
        if (--_slots[entity.index].componentCount == 0) {
            FreeSlot(entity.index);
        }
    }
    void FreeSlot(uint32_t index);
    // Whether the entity belongs in the filter, not counting the pool `ignored` (may be null).
    static bool Matches(const class Filter& filter, Entity entity, const IPool* ignored);
    uint32_t Capacity() const { return static_cast<uint32_t>(_slots.size()); }

    std::string _name;
    std::vector<EntitySlot> _slots;
    std::vector<uint32_t> _freeSlots;
    size_t _aliveCount = 0;

    std::vector<std::unique_ptr<IPool>> _poolsByType;  // indexed by component type id
    std::vector<IPool*> _poolList;
    std::vector<IPool*> _poolsById;  // indexed by pool id (creation order)
    std::map<Mask, std::unique_ptr<class Filter>> _filters;
};

class FilterBuilder {
public:
    explicit FilterBuilder(World& world) : _world(world) {}

    template <class T>
    FilterBuilder& Inc() {
        _mask.include.push_back(_world.GetPool<T>().Id());
        return *this;
    }
    template <class T>
    FilterBuilder& Exc() {
        _mask.exclude.push_back(_world.GetPool<T>().Id());
        return *this;
    }
    class Filter& End();

private:
    World& _world;
    Mask _mask;
};

template <class T>
Pool<T>& World::GetPool() {
    const int typeId = detail::ComponentTypeId<T>();
    if (static_cast<size_t>(typeId) >= _poolsByType.size()) {
        _poolsByType.resize(typeId + 1);
    }
    auto& slot = _poolsByType[typeId];
    if (!slot) {
        const int poolId = static_cast<int>(_poolList.size());
        slot = std::make_unique<Pool<T>>(*this, poolId);
        _poolList.push_back(slot.get());
        _poolsById.push_back(slot.get());
    }
    return static_cast<Pool<T>&>(*slot);
}

template <class T>
FilterBuilder World::Filter() {
    FilterBuilder builder(*this);
    builder.Inc<T>();
    return builder;
}

template <class T>
T& Pool<T>::Add(Entity entity) {
    _world.CheckAlive(entity, "add a component to");
    if (Has(entity)) {
        ThrowDuplicate(entity);
    }
    if (entity.index >= _sparse.size()) {
        GrowSparse(entity.index);
    }
    _items.emplace_back();
    if constexpr (HasResetHook<T>) {
        ResetComponent(_items.back());
    }
    _owners.push_back(entity);
    _sparse[entity.index] = static_cast<uint32_t>(_items.size());
    _world.OnAdded(entity, *this);
    return _items.back();
}

template <class T>
void Pool<T>::Del(Entity entity) {
    if (!Has(entity) || !_world.IsAlive(entity)) {
        return;
    }
    _world.OnRemoving(entity, *this);
    const uint32_t slot = _sparse[entity.index] - 1;
    const uint32_t last = static_cast<uint32_t>(_items.size()) - 1;
    T removed = std::move(_items[slot]);
    if (slot != last) {
        _items[slot] = std::move(_items[last]);
        _owners[slot] = _owners[last];
        _sparse[_owners[slot].index] = slot + 1;
    }
    _items.pop_back();
    _owners.pop_back();
    _sparse[entity.index] = 0;
    ++_removals;
    _world.OnRemoved(entity);
    // The hook runs after the bookkeeping, so it may safely touch the world.
    if constexpr (HasResetHook<T>) {
        ResetComponent(removed);
    }
}

template <class... T, class Fn>
void Filter::Each(Fn&& fn) {
    std::tuple<Pool<T>&...> pools{_world.GetPool<T>()...};
    const Frozen frozen(*this);
    const size_t end = _dense.size();
    size_t i = 0;
    if (_delayed.empty() && (InPoolOrder(std::get<Pool<T>&>(pools)) && ...)) {
        // Member i owns slot i of every pool until a pool loses a component (the counts only
        // grow); an add appends, and the next member's component is read from the pool anew.
        const uint64_t removals = (std::get<Pool<T>&>(pools)._removals + ...);
        for (; i < end && (std::get<Pool<T>&>(pools)._removals + ...) == removals; ++i) {
            fn(_dense[i], std::get<Pool<T>&>(pools)._items[i]...);
        }
    }
    for (; i < end; ++i) {
        const Entity entity = _dense[i];
        if (!_delayed.empty() && !IsAlive(_slots, entity)) {
            continue;
        }
        fn(entity, std::get<Pool<T>&>(pools).Get(entity)...);
    }
}

template <class T>
void Pool<T>::ThrowMissing(Entity entity) const {
    throw EcsError("Entity " + reflect::EntityToString(entity) + " has no " + Name());
}

}  // namespace platform::ecs
