/*
 * Bindings sit in a flat list searched by type, and a miss goes on to the top container, so a
 * local binding hides one of the same type further up. Init installs if needed, fills the injected
 * fields of the bound objects and then runs the initializables, which can therefore use those
 * fields in their own Init. Install and Init each complete once, guarded by flags that are set at
 * the end.
 */
#include "core/container/container.h"

#include <algorithm>

#include "core/container/installers.h"

namespace Modules::Core {

void Container::Install() {
    if (_installed) {
        return;
    }
    for (IInstaller* installer : _installers) {
        installer->Install(*this);
    }
    _installed = true;
}

void Container::Init() {
    if (!_installed) {
        Install();
    }
    if (_initialized) {
        return;
    }
    // Copy: injecting may bind more objects.
    std::vector<IInjectable*> injectables;
    for (const Binding& binding : _components) {
        if (binding.injectable != nullptr) {
            injectables.push_back(binding.injectable);
        }
    }
    for (IInjectable* object : injectables) {
        IContainer::Inject(*object);
    }
    // Also a copy, because an Init may register more initializables and so reallocate the list;
    // those added now are not run by this pass.
    std::vector<IInitializable*> initializables = _initializables;
    for (IInitializable* initializable : initializables) {
        initializable->Init();
    }
    _initialized = true;
}

IContainer* Container::TopContainer() const {
    // The guard turns empty when the engine object dies, while the raw pointer would dangle. A top
    // container that is not an engine object has no guard and must outlive this one.
    if (_topIsObject && !_topGuard) {
        return nullptr;  // the top container was destroyed
    }
    return _topContainer;
}

void* Container::TryComponent(std::type_index type) {
    for (const Binding& binding : _components) {
        if (binding.type == type) {
            return binding.object;
        }
    }
    IContainer* top = TopContainer();
    return top ? top->TryComponent(type) : nullptr;
}

void* Container::Component(std::type_index type) {
    for (const Binding& binding : _components) {
        if (binding.type == type) {
            return binding.object;
        }
    }
    if (IContainer* top = TopContainer()) {
        return top->Component(type);
    }
    throw InjectorException(platform::DemangleTypeName(type.name()) + " is not at container");
}

void Container::BindRaw(std::type_index type, void* object, IInjectable* injectable,
                        std::shared_ptr<void> owner) {
    for (Binding& binding : _components) {
        if (binding.type == type) {
            // Overwriting in place keeps the type's position, which is also its turn for
            // injection: binding A, B and then A again leaves A first. The previous owner is
            // released here.
            binding = Binding{type, object, injectable, std::move(owner)};
            return;
        }
    }
    _components.push_back(Binding{type, object, injectable, std::move(owner)});
}

void Container::RegisterInitializable(IInitializable& initializable) {
    _initializables.push_back(&initializable);
}

void Container::SetTopContainer(IContainer* container) {
    _topContainer = container;
    // A null container gives a null object, so _topIsObject stays false and lookups end in this
    // container.
    auto* object = dynamic_cast<platform::Object*>(container);
    _topIsObject = object != nullptr;
    _topGuard = platform::Ref<platform::Object>(object);
}

}  // namespace Modules::Core
