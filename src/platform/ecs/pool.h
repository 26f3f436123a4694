#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/type_name.h"
#include "platform/ecs/ecs_error.h"
#include "platform/ecs/entity.h"
#include "platform/reflect/json_writer.h"

namespace platform::ecs {

class World;
class Filter;

// A component type may declare a reset hook as a free function found by argument-dependent
// lookup:  void ResetComponent(MyComponent& c);
// It runs when the component is removed (also when its entity is destroyed) and when a fresh
// slot is prepared for it.
template <class T>
concept HasResetHook = requires(T& component) {
    ResetComponent(component);
};

// Type-independent part of a component pool: a sparse set from entity index to dense slot.
class IPool {
public:
    IPool(World& world, int id, std::string name)
        : _world(world), _id(id), _name(std::move(name)) {}
    virtual ~IPool() = default;
    IPool(const IPool&) = delete;
    IPool& operator=(const IPool&) = delete;

    int Id() const { return _id; }
    const std::string& Name() const { return _name; }
    size_t Count() const { return _owners.size(); }

    bool Has(Entity entity) const {
        return entity.index < _sparse.size() && _sparse[entity.index] != 0;
    }
    // Entities that hold this component, in slot order.
    const std::vector<Entity>& Entities() const { return _owners; }

    virtual void Del(Entity entity) = 0;
    // Removes the component from every entity that has it.
    void RemoveAll();
    // The declared fields of the entity's component (an empty object when none are declared).
    virtual nlohmann::json Dump(Entity entity) const = 0;

protected:
    friend class World;
    friend class Filter;

    void GrowSparse(uint32_t index);
    void ReserveIndex(size_t components);
    [[noreturn]] void ThrowDuplicate(Entity entity) const;
    // Whether any filter depends on this component.
    bool IsWatched() const { return !_includeFilters.empty() || !_excludeFilters.empty(); }

    World& _world;
    int _id;
    std::string _name;
    std::vector<uint32_t> _sparse;  // entity index -> dense slot + 1 (0: absent)
    std::vector<Entity> _owners;    // dense slot -> entity
    std::vector<Filter*> _includeFilters;
    std::vector<Filter*> _excludeFilters;
    // Grows with every removal, which moves the last component into the hole; adds only append,
    // so they leave every other component where it was.
    uint64_t _removals = 0;
};

// Dense storage of one component type. References returned by Add/Get stay valid until the
// next add to or removal from the same pool.
template <class T>
class Pool final : public IPool {
public:
    Pool(World& world, int id) : IPool(world, id, QualifiedTypeName<T>()) {}

    T& Add(Entity entity);
    T& Get(Entity entity) {
        if (!Has(entity)) {
            ThrowMissing(entity);
        }
        return _items[_sparse[entity.index] - 1];
    }
    const T& Get(Entity entity) const { return const_cast<Pool*>(this)->Get(entity); }
    T& GetOrAdd(Entity entity) { return Has(entity) ? Get(entity) : Add(entity); }
    void Del(Entity entity) override;
    // Makes room for `components` components in all, so adding that many (to entities within
    // the world's reserved slots) allocates nothing.
    void Reserve(size_t components) {
        ReserveIndex(components);
        _items.reserve(components);
    }

    nlohmann::json Dump(Entity entity) const override {
        if constexpr (reflect::HasFields<T>) {
            return reflect::JsonWriter::FieldsToJson(Get(entity));
        } else {
            return nlohmann::json::object();
        }
    }

private:
    friend class Filter;

    [[noreturn]] void ThrowMissing(Entity entity) const;

    std::vector<T> _items;
};

}  // namespace platform::ecs
