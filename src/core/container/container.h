#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/container/injection.h"
#include "platform/core/object.h"

namespace Modules::Core {

class IInstaller;

// Objects that run once when their container is initialised.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Init() = 0;
};

// A small type-keyed service container. Lookups that miss ask the top container.
class IContainer {
public:
    virtual ~IContainer() = default;

    virtual void Install() = 0;
    virtual void Init() = 0;
    // The object bound under `type` here or up the chain; raises InjectorException.
    virtual void* Component(std::type_index type) = 0;
    virtual void* TryComponent(std::type_index type) = 0;
    // Binds under `type` (replacing an earlier binding). `injectable` is the object as an
    // IInjectable when it is one; `owner` keeps an owned object alive (may be empty).
    virtual void BindRaw(std::type_index type, void* object, IInjectable* injectable,
                         std::shared_ptr<void> owner) = 0;
    virtual void RegisterInitializable(IInitializable& initializable) = 0;
    virtual void SetTopContainer(IContainer* container) = 0;

    template <class T>
    T& Component() {
        return *static_cast<T*>(Component(std::type_index(typeid(T))));
    }
    // Like Component<T> but reports a miss as false and a null result instead of raising.
    template <class T>
    bool SafeGetComponent(T*& component) {
        component = static_cast<T*>(TryComponent(std::type_index(typeid(T))));
        return component != nullptr;
    }
    // Binds under T, the type the caller names (not the object's run-time class).
    template <class T>
    void Bind(T& component) {
        BindRaw(std::type_index(typeid(T)), &component, AsInjectable(component), nullptr);
    }
    // Binds an object the container keeps alive.
    template <class T>
    void Bind(std::shared_ptr<T> component) {
        T& object = *component;
        BindRaw(std::type_index(typeid(T)), &object, AsInjectable(object), std::move(component));
    }
    // Fills the Inject fields of the object's run-time class.
    void Inject(IInjectable& object) {
        Injector injector(*this);
        object.InjectFields(injector);
    }
    // Fills the Inject fields that T itself lists (not those of a more derived class).
    template <class T>
    void Inject(T& object) {
        Injector injector(*this);
        object.T::InjectFields(injector);
    }

private:
    template <class T>
    static IInjectable* AsInjectable(T& object) {
        if constexpr (std::is_base_of_v<IInjectable, T>) {
            return &object;
        } else if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<IInjectable*>(&object);
        } else {
            return nullptr;
        }
    }
};

template <class T>
Injector& Injector::operator()(Inject<T>& field) {
    field._value = &_container.Component<T>();
    return *this;
}

// The plain container: bindings in the order they were first made, installers, initializables.
class Container final : public IContainer {
public:
    Container() = default;
    explicit Container(std::vector<IInstaller*> installers) : _installers(std::move(installers)) {}
    explicit Container(IContainer* topContainer) { SetTopContainer(topContainer); }

    using IContainer::Component;

    void Install() override;
    void Init() override;
    void* Component(std::type_index type) override;
    void* TryComponent(std::type_index type) override;
    void BindRaw(std::type_index type, void* object, IInjectable* injectable,
                 std::shared_ptr<void> owner) override;
    void RegisterInitializable(IInitializable& initializable) override;
    void SetTopContainer(IContainer* container) override;

    bool IsInstalled() const { return _installed; }
    bool IsInitialized() const { return _initialized; }

private:
    struct Binding {
        std::type_index type;
        void* object;
        IInjectable* injectable;
        std::shared_ptr<void> owner;
    };

    IContainer* TopContainer() const;

    std::vector<Binding> _components;  // at most one per type
    std::vector<IInstaller*> _installers;
    std::vector<IInitializable*> _initializables;
    bool _installed = false;
    bool _initialized = false;
    IContainer* _topContainer = nullptr;
    platform::Ref<platform::Object> _topGuard;  // set when the top container is an engine object
    bool _topIsObject = false;
};

}  // namespace Modules::Core
