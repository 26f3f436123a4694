/*
 * Installing goes through the entries in list order and lets each one bind itself. An empty or
 * unsuitable entry throws, which stops the installation there with the earlier entries already
 * bound.
 */
#include "core/container/installers.h"

#include "platform/reflect/type_registry.h"

namespace Modules::Core {

void RegisterEntry(platform::Object* entry, IContainer& container) {
    if (entry == nullptr) {
        throw InvalidCastError("Installer entry is empty; expected an IComponent");
    }
    auto* component = dynamic_cast<IComponent*>(entry);
    if (component == nullptr) {
        throw InvalidCastError(platform::reflect::TypeRegistry::NameOf(*entry) + " (" +
                               entry->Name() + ") is not an IComponent");
    }
    component->Register(container);
}

void ComponentInstaller::Install(IContainer& container) {
    for (const auto& entry : _sceneComponents) {
        RegisterEntry(entry.Get(), container);
    }
    // Assets come second, so one that binds a type already bound by a scene component replaces
    // that binding.
    for (const auto& entry : _configAssets) {
        RegisterEntry(entry.Get(), container);
    }
}

void AssetInstaller::Install(IContainer& container) {
    for (const auto& entry : _components) {
        RegisterEntry(entry.Get(), container);
    }
}

}  // namespace Modules::Core
