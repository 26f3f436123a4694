#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/type_name.h"
#include "platform/ecs/ecs_error.h"
#include "platform/ecs/world.h"

namespace platform::ecs {

class Systems;

// What a system may ask for when its group is initialised: the world, pools, filters and the
// objects injected into its group or any group that contains it. Systems ask in Resolve, the
// one place where their member fields are filled.
class Resolver {
public:
    Resolver(World& world, const Systems& group) : _world(world), _group(group) {}

    World& GetWorld() const { return _world; }
    template <class T>
    Pool<T>& GetPool() const {
        return _world.GetPool<T>();
    }
    template <class T>
    FilterBuilder Filter() const {
        return _world.Filter<T>();
    }
    // The injected object of type T; raises EcsError when none is injected.
    template <class T>
    T& Inject() const;
    // The injected object of type T, or null.
    template <class T>
    T* TryInject() const;

private:
    World& _world;
    const Systems& _group;
};

// Base of all systems. A system fills its filters, pools and injected services in Resolve.
class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void Resolve(Resolver&) {}
    // Label used in listings of a group's order.
    virtual std::string Label() const { return ShortTypeName(typeid(*this)); }
};

class IInitSystem : public virtual ISystem {
public:
    virtual void Init() = 0;
};

class IRunSystem : public virtual ISystem {
public:
    virtual void Run() = 0;
};

class IDestroySystem : public virtual ISystem {
public:
    virtual void Destroy() = 0;
};

// Removes one component type from every entity that has it: a one-frame registration.
template <class T>
class OneFrameSystem final : public IRunSystem {
public:
    void Resolve(Resolver& resolver) override { _pool = &resolver.GetPool<T>(); }
    void Run() override { _pool->RemoveAll(); }
    std::string Label() const override { return "OneFrame<" + ShortTypeName<T>() + ">"; }

private:
    Pool<T>* _pool = nullptr;
};

// An ordered group of systems and nested groups. Init and Run visit members in insertion
// order, Destroy in reverse; nested groups are visited the same way at their position.
// Injected objects reach the systems of this group and of every group nested in it (also
// groups added after the injection); fields are filled when the outermost group is initialised.
class Systems final : public IInitSystem, public IRunSystem, public IDestroySystem {
public:
    Systems(World& world, std::string name);
    ~Systems() override;

    World& GetWorld() const { return _world; }
    const std::string& Name() const { return _name; }
    std::string Label() const override { return _name; }

    Systems& Add(std::unique_ptr<ISystem> system);
    template <class T, class... Args>
    Systems& Add(Args&&... args) {
        return Add(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Adds, at this position, a step that removes T from every entity.
    template <class T>
    Systems& OneFrame() {
        return Add(std::make_unique<OneFrameSystem<T>>());
    }
    // Makes `object` available by its type T to systems of this group and nested groups.
    // The group does not own it.
    template <class T>
    Systems& Inject(T& object) {
        _injected[std::type_index(typeid(T))] = &object;
        return *this;
    }
    // Injects `object` and keeps it alive as long as the group (and its systems) exist, for
    // objects made for one build of the group.
    template <class T>
    Systems& InjectOwned(std::shared_ptr<T> object) {
        Inject(*object);
        _owned.push_back(std::move(object));
        return *this;
    }

    void Init() override;
    void Run() override;
    void Destroy() override;

    bool IsInitialized() const { return _initialized; }
    bool IsDestroyed() const { return _destroyed; }
    const Systems* Parent() const { return _parent; }
    // Direct members' labels in order.
    std::vector<std::string> MemberLabels() const;
    // Every system and group label, depth first, nested groups' names followed by their members.
    std::vector<std::string> FlattenedLabels() const;
    void* FindInjected(std::type_index type) const;
    // The nested group of that name at any depth, or null.
    Systems* FindGroup(const std::string& name);
    // Wall time of the last Run, in seconds (for profiling and benchmarks).
    double LastRunSeconds() const { return _lastRunSeconds; }

    // Whether every group also times each of its members' Run (the inspector, while it is open).
    // Off, a group's run costs one pair of clock reads as before.
    static void SetMemberTiming(bool on);
    static bool MemberTiming();
    // A member's wall time of its last timed Run; a nested group's is its own LastRunSeconds.
    struct TimingRow {
        std::string label;
        int depth = 0;
        double seconds = 0.0;
        bool group = false;
    };
    // This group's row, then its members' at `depth` + 1, depth first.
    void AppendTimings(std::vector<TimingRow>& rows, int depth = 0) const;
    // Groups that exist and are nested in no other, oldest first.
    static std::vector<const Systems*> Roots();

private:
    struct Member {
        std::unique_ptr<ISystem> system;
        IInitSystem* init = nullptr;
        IRunSystem* run = nullptr;
        IDestroySystem* destroy = nullptr;
        Systems* group = nullptr;
        double lastRunSeconds = 0.0;  // while member timing is on
    };

    void ResolveAll();
    void InitAll();

    World& _world;
    std::string _name;
    std::vector<std::shared_ptr<void>> _owned;  // declared before the members: outlives them
    std::vector<Member> _members;
    std::unordered_map<std::type_index, void*> _injected;
    double _lastRunSeconds = 0.0;
    Systems* _parent = nullptr;
    bool _initialized = false;
    bool _destroyed = false;
};

template <class T>
T* Resolver::TryInject() const {
    return static_cast<T*>(_group.FindInjected(std::type_index(typeid(T))));
}

template <class T>
T& Resolver::Inject() const {
    if (T* object = TryInject<T>()) {
        return *object;
    }
    throw EcsError(QualifiedTypeName<T>() + " is not injected into group " + _group.Name());
}

}  // namespace platform::ecs
