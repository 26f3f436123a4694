/*
 * Each host wraps an inner Container that is created at installation with a top container to fall
 * back on. By default a plain host falls back to the current scene's container and that one to the
 * application's, so a lookup that misses climbs from the local host to the whole application.
 * Installation binds the host's own scene object, then runs the component installers and after
 * them the asset installers, and a later binding replaces an earlier one of the same type.
 */
#include "core/container/container_host.h"

#include <stdexcept>

#include "platform/app/runtime.h"
#include "platform/scene/scene_object.h"

namespace Modules::Core {

IContainer& ContainerHost::Inner() {
    if (!_container) {
        throw std::logic_error("Container on " + GetObject().Path() + " is not installed");
    }
    return *_container;
}

IContainer* ContainerHost::ChooseTopContainer() {
    // With the flag set, an empty reference yields null and the chain ends at this host.
    if (_useCustomTopContainer) {
        return _topContainer.Get();
    }
    return SceneContainer::Instance();
}

void ContainerHost::Install() {
    InstallHost();
}

void ContainerHost::InstallHost() {
    if (_installed) {
        return;
    }
    // This has to exist before the installers run, since they bind through this host and Inner
    // throws until then.
    _container = std::make_unique<Container>(ChooseTopContainer());
    _container->Bind<platform::SceneObject>(GetObject());
    for (const auto& installer : _componentInstallers) {
        if (AComponentInstaller* entry = installer.Get()) {
            entry->Install(*this);
        }
    }
    for (const auto& installer : _assetInstallers) {
        if (AAssetInstaller* entry = installer.Get()) {
            entry->Install(*this);
        }
    }
    // The inner container was given no installers of its own, so this call just marks it as
    // installed.
    _container->Install();
    _installed = true;
}

void ContainerHost::Init() {
    if (!_installed) {
        Install();
    }
    _container->Init();
}

void* ContainerHost::Component(std::type_index type) {
    return Inner().Component(type);
}
void* ContainerHost::TryComponent(std::type_index type) {
    return Inner().TryComponent(type);
}

void ContainerHost::BindRaw(std::type_index type, void* object, IInjectable* injectable,
                            std::shared_ptr<void> owner) {
    Inner().BindRaw(type, object, injectable, std::move(owner));
}

void ContainerHost::RegisterInitializable(IInitializable& initializable) {
    Inner().RegisterInitializable(initializable);
}

void ContainerHost::SetTopContainer(IContainer* container) {
    Inner().SetTopContainer(container);
}

void AppContainer::Install() {
    if (IsInstalled()) {
        return;
    }
    // Set before the installers run, so Instance already finds this container while they work.
    s_instance = this;
    if (platform::Runtime* runtime = platform::Runtime::TryCurrent()) {
        runtime->Scenes().DontDestroyOnLoad(GetObject());
    }
    InstallHost();
}

IContainer* AppContainer::ChooseTopContainer() {
    // The custom flag is not consulted here; without a reference the chain ends at the application
    // container.
    return _topContainer.Get();
}

void SceneContainer::Install() {
    if (IsInstalled()) {
        return;
    }
    // A plain host picks its top container when it is installed, so the scene's container has to
    // be installed before the hosts that rely on it.
    s_instance = this;
    InstallHost();
}

IContainer* SceneContainer::ChooseTopContainer() {
    if (_useCustomTopContainer) {
        return _topContainer.Get();
    }
    return AppContainer::Instance();
}

}  // namespace Modules::Core
