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

const std::vector<World*>& World::Live() { return LiveWorlds(); }

World::World(std::string name) : _name(std::move(name)) { LiveWorlds().push_back(this); }

World::~World() {
    Clear();
    auto& worlds = LiveWorlds();
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
}

Entity World::NewEntity() {
    uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = Capacity();
        _generations.push_back(1);
        _componentCounts.push_back(-1);
    }
    _componentCounts[index] = 0;
    ++_aliveCount;
    return Entity{index, _generations[index]};
}

void World::DelEntity(Entity entity) {
    if (!IsAlive(entity)) {
        return;
    }
    if (_componentCounts[entity.index] > 0) {
        // The last removal frees the slot.
        for (IPool* pool : _poolList) {
            if (pool->Has(entity)) {
                pool->Del(entity);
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
    return IsAlive(entity) ? _componentCounts[entity.index] : 0;
}

std::vector<Entity> World::AliveEntities() const {
    std::vector<Entity> result;
    result.reserve(_aliveCount);
    for (uint32_t i = 0; i < Capacity(); ++i) {
        if (_componentCounts[i] >= 0) {
            result.push_back(Entity{i, _generations[i]});
        }
    }
    return result;
}

void World::Clear() {
    for (Entity entity : AliveEntities()) {
        DelEntity(entity);
    }
}

class Filter& World::GetFilter(Mask mask) {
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
    }
    for (int id : mask.exclude) {
        _poolsById[id]->_excludeFilters.push_back(filter.get());
    }
    for (uint32_t i = 0; i < Capacity(); ++i) {
        Entity entity{i, _generations[i]};
        if (_componentCounts[i] > 0 && Matches(mask, entity)) {
            filter->AddNow(entity);
        }
    }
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

void World::CheckAlive(Entity entity, const char* operation) const {
    if (!IsAlive(entity)) {
        throw EcsError(std::string("Cannot ") + operation + " dead entity " +
                       reflect::EntityToString(entity));
    }
}

void World::OnAdded(Entity entity, IPool& pool) {
    ++_componentCounts[entity.index];
    for (class Filter* filter : pool._includeFilters) {
        if (Matches(filter->_mask, entity)) {
            filter->Add(entity);
        }
    }
    for (class Filter* filter : pool._excludeFilters) {
        if (MatchesWithout(filter->_mask, entity, pool._id)) {
            filter->Remove(entity);
        }
    }
}

void World::OnRemoving(Entity entity, IPool& pool) {
    for (class Filter* filter : pool._includeFilters) {
        if (Matches(filter->_mask, entity)) {
            filter->Remove(entity);
        }
    }
    for (class Filter* filter : pool._excludeFilters) {
        if (MatchesWithout(filter->_mask, entity, pool._id)) {
            filter->Add(entity);
        }
    }
}

void World::OnRemoved(Entity entity) {
    if (--_componentCounts[entity.index] == 0) {
        FreeSlot(entity.index);
    }
}

void World::FreeSlot(uint32_t index) {
    _componentCounts[index] = -1;
    uint32_t next = _generations[index] + 1;
    _generations[index] = next == 0 ? 1 : next;
    _freeSlots.push_back(index);
    --_aliveCount;
}

bool World::Matches(const Mask& mask, Entity entity) const {
    for (int id : mask.include) {
        if (!_poolsById[id]->Has(entity)) {
            return false;
        }
    }
    for (int id : mask.exclude) {
        if (_poolsById[id]->Has(entity)) {
            return false;
        }
    }
    return true;
}

bool World::MatchesWithout(const Mask& mask, Entity entity, int poolId) const {
    for (int id : mask.include) {
        if (id != poolId && !_poolsById[id]->Has(entity)) {
            return false;
        }
    }
    for (int id : mask.exclude) {
        if (id != poolId && _poolsById[id]->Has(entity)) {
            return false;
        }
    }
    return true;
}

void IPool::GrowSparse(uint32_t index) {
    if (index >= _sparse.size()) {
        _sparse.resize(std::max<size_t>(index + 1, std::max<size_t>(_world.Capacity(), 64)), 0);
    }
}

void IPool::RemoveAll() {
    while (!_owners.empty()) {
        Del(_owners.back());
    }
}

class Filter& FilterBuilder::End() { return _world.GetFilter(std::move(_mask)); }

}  // namespace platform::ecs
