/*
 * Keeps entity slots, component pools and cached filters in step. An entity is a slot index with a
 * generation; freeing the slot changes the generation, which makes old handles dead, and puts the
 * slot on a free list for reuse. GetFilter builds a filter once per distinct mask, links it to the
 * pools it names and fills it by a scan. From then on the pools' filter lists lead
 * UpdateFiltersOnAdded and UpdateFiltersOnRemoving to just the filters that a component change can
 * affect.
 */
#include "platform/ecs/world.h"

#include <algorithm>

namespace platform::ecs {

namespace detail {
int NextComponentTypeId() {
    static int next = 0;
    return next++;
}
}  // namespace detail

namespace {
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
}  // namespace

const std::vector<World*>& World::Live() {
    return LiveWorlds();
}

// Compares addresses without reading through the pointer, so it may be asked about a world that
// has been destroyed.
bool World::Exists(const World* world) {
    const auto& worlds = LiveWorlds();
    return world != nullptr && std::find(worlds.begin(), worlds.end(), world) != worlds.end();
}

World::World(std::string name) : _name(std::move(name)) {
    LiveWorlds().push_back(this);
}

World::~World() {
    Clear();
    auto& worlds = LiveWorlds();
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
}

Entity World::NewEntity() {
    uint32_t index;
    // The slot freed last is reused first, with the generation FreeSlot already raised: freeing
    // {3, 1} makes the next handle {3, 2}.
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = Capacity();
        _slots.emplace_back();
    }
    _slots[index].componentCount = 0;
    ++_aliveCount;
    return Entity{index, _slots[index].generation};
}

void World::Reserve(size_t entities) {
    _slots.reserve(entities);
}

void World::DelEntity(Entity entity) {
    if (!IsAlive(entity)) {
        return;
    }
    if (_slots[entity.index].componentCount > 0) {
        // The last removal frees the slot.
        for (IPool* pool : _poolList) {
            if (pool->Has(entity)) {
                pool->Del(entity);
                // Has tests only the index, not the generation, so the loop must stop once the
                // handle is dead.
                if (!IsAlive(entity)) {
                    return;
                }
            }
        }
    }
    if (IsAlive(entity)) {
        FreeSlot(entity.index);
    }
}

int World::ComponentCount(Entity entity) const {
    return IsAlive(entity) ? _slots[entity.index].componentCount : 0;
}

std::vector<Entity> World::AliveEntities() const {
    std::vector<Entity> result;
    result.reserve(_aliveCount);
    for (uint32_t i = 0; i < Capacity(); ++i) {
        if (_slots[i].componentCount >= 0) {
            result.push_back(Entity{i, _slots[i].generation});
        }
    }
    return result;
}

void World::Clear() {
    // Walks a copy, as each deletion changes the slots; entries that died meanwhile are skipped by
    // DelEntity.
    for (Entity entity : AliveEntities()) {
        DelEntity(entity);
    }
}

class Filter& World::GetFilter(Mask mask) {
    // Sorting and dropping duplicates makes {2, 1, 2} and {1, 2} the same key, so both share one
    // filter. Each id must already have its pool in this world.
    std::sort(mask.include.begin(), mask.include.end());
    mask.include.erase(std::unique(mask.include.begin(), mask.include.end()), mask.include.end());
    std::sort(mask.exclude.begin(), mask.exclude.end());
    mask.exclude.erase(std::unique(mask.exclude.begin(), mask.exclude.end()), mask.exclude.end());
    for (int id : mask.include) {
        if (std::binary_search(mask.exclude.begin(), mask.exclude.end(), id)) {
            throw EcsError("Filter includes and excludes " + _poolsById[id]->Name());
        }
    }
    auto found = _filters.find(mask);
    if (found != _filters.end()) {
        return *found->second;
    }
    auto filter = std::make_unique<class Filter>(*this, mask);
    for (int id : mask.include) {
        _poolsById[id]->_includeFilters.push_back(filter.get());
        filter->_includePools.push_back(_poolsById[id]);
    }
    for (int id : mask.exclude) {
        _poolsById[id]->_excludeFilters.push_back(filter.get());
        filter->_excludePools.push_back(_poolsById[id]);
    }
    for (uint32_t i = 0; i < Capacity(); ++i) {
        Entity entity{i, _slots[i].generation};
        // Skips free slots (-1) and entities without components (0). No pool is ignored here,
        // because no change is under way.
        if (_slots[i].componentCount > 0 && Matches(*filter, entity, nullptr)) {
            filter->AddNow(entity);
        }
    }
    // The filter stays at its address when its owner moves into the map, so this reference and the
    // pools' pointers remain good.
    class Filter& result = *filter;
    _filters.emplace(std::move(mask), std::move(filter));
    return result;
}

nlohmann::json World::Dump() const {
    nlohmann::json entities = nlohmann::json::array();
    for (Entity entity : AliveEntities()) {
        nlohmann::json components = nlohmann::json::object();
        for (const IPool* pool : _poolList) {
            if (pool->Has(entity)) {
                components[pool->Name()] = pool->Dump(entity);
            }
        }
        entities.push_back({{"id", reflect::EntityToString(entity)}, {"components", components}});
    }
    return entities;
}

void World::ThrowDead(Entity entity, const char* operation) const {
    throw EcsError(std::string("Cannot ") + operation + " dead entity " +
                   reflect::EntityToString(entity));
}

// A component just added can only make the entity join filters that include it and leave
// filters that exclude it; leaving needs no match test, as removing a non-member is a no-op.
void World::UpdateFiltersOnAdded(Entity entity, IPool& pool) {
    for (class Filter* filter : pool._includeFilters) {
        if (Matches(*filter, entity, &pool)) {
            filter->Add(entity);
        }
    }
    for (class Filter* filter : pool._excludeFilters) {
        filter->Remove(entity);
    }
}

// The mirror image.
void World::UpdateFiltersOnRemoving(Entity entity, IPool& pool) {
    for (class Filter* filter : pool._includeFilters) {
        filter->Remove(entity);
    }
    for (class Filter* filter : pool._excludeFilters) {
        if (Matches(*filter, entity, &pool)) {
            filter->Add(entity);
        }
    }
}

void World::FreeSlot(uint32_t index) {
    EntitySlot& slot = _slots[index];
    slot.componentCount = -1;
    // Generation 0 is kept for the null entity, so 4294967295 is followed by 1.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    _freeSlots.push_back(index);
    --_aliveCount;
}

// Passing the pool being changed as `ignored` gives the same answer whether or not its own table
// already shows the change: when B is removed, a filter for A without B checks only A.
bool World::Matches(const class Filter& filter, Entity entity, const IPool* ignored) {
    for (const IPool* pool : filter._includePools) {
        if (pool != ignored && !pool->Has(entity)) {
            return false;
        }
    }
    for (const IPool* pool : filter._excludePools) {
        if (pool != ignored && pool->Has(entity)) {
            return false;
        }
    }
    return true;
}

void IPool::GrowSparse(uint32_t index) {
    // Grow with the world's slot table (which grows geometrically), not one entry at a time.
    const size_t size = std::max<size_t>(_world._slots.capacity(), 64);
    // The new entries are 0, meaning absent. For an index within the world's capacity, a capacity
    // of 10 gives 64 entries and one of 200 gives 200.
    _sparse.resize(std::max<size_t>(index + 1, size), 0);
}

void IPool::ReserveIndex(size_t components) {
    _owners.reserve(components);
    // Entities index the sparse table, so it covers every slot the world has room for.
    const size_t slots = std::max(components, _world._slots.capacity());
    if (_sparse.size() < slots) {
        _sparse.resize(slots, 0);
    }
}

void IPool::ThrowDuplicate(Entity entity) const {
    throw EcsError("Entity " + reflect::EntityToString(entity) + " already has " + Name());
}

void IPool::RemoveAll() {
    // Taking the last component leaves no hole for another to be moved into.
    while (!_owners.empty()) {
        Del(_owners.back());
    }
}

class Filter& FilterBuilder::End() {
    return _world.GetFilter(std::move(_mask));
}

}  // namespace platform::ecs
