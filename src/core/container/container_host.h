#pragma once

#include <memory>
#include <vector>

#include "core/container/container.h"
#include "core/container/installers.h"
#include "platform/core/asset_ref.h"
#include "platform/scene/scene_component.h"

namespace Modules::Core {

// A container placed in a scene: its installers fill it when it is installed, and every
// container operation but Install and Init goes to the inner container that Install creates.
class ContainerHost : public platform::SceneComponent, public IContainer {
public:
    std::vector<platform::Ref<AComponentInstaller>> _componentInstallers;
    std::vector<platform::AssetRef<AAssetInstaller>> _assetInstallers;
    bool _useCustomTopContainer = false;
    platform::Ref<ContainerHost> _topContainer;

    template <class V>
    void Fields(V& v) {
        v("_componentInstallers", _componentInstallers);
        v("_assetInstallers", _assetInstallers);
        v("_useCustomTopContainer", _useCustomTopContainer);
        v("_topContainer", _topContainer);
    }

    std::vector<platform::Ref<AComponentInstaller>>& ComponentInstallers() {
        return _componentInstallers;
    }
    bool UseCustomTopContainer() const { return _useCustomTopContainer; }
    bool IsInstalled() const { return _installed; }

    void Install() override;
    void Init() override;
    void* Component(std::type_index type) override;
    void* TryComponent(std::type_index type) override;
    void BindRaw(std::type_index type, void* object, IInjectable* injectable,
                 std::shared_ptr<void> owner) override;
    void RegisterInitializable(IInitializable& initializable) override;
    void SetTopContainer(IContainer* container) override;

    using IContainer::Component;

protected:
    // The top container the inner container falls back to.
    virtual IContainer* ChooseTopContainer();
    void InstallHost();
    IContainer& Inner();

private:
    std::unique_ptr<Container> _container;
    bool _installed = false;
};

// The application container: created in the boot scene, kept across scene loads.
class AppContainer final : public ContainerHost {
public:
    static AppContainer* Instance() { return s_instance.Get(); }
    static void ResetInstance() { s_instance = nullptr; }
    void Install() override;

protected:
    IContainer* ChooseTopContainer() override;

private:
    static inline platform::Ref<AppContainer> s_instance;
};

// The container of the current game scene; falls back to the application container.
class SceneContainer final : public ContainerHost {
public:
    static SceneContainer* Instance() { return s_instance.Get(); }
    static void ResetInstance() { s_instance = nullptr; }
    void Install() override;

protected:
    IContainer* ChooseTopContainer() override;

private:
    static inline platform::Ref<SceneContainer> s_instance;
};

}  // namespace Modules::Core
