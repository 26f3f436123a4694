#pragma once

#include <stdexcept>
#include <vector>

#include "core/container/container.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"
#include "platform/scene/scene_component.h"

namespace Modules::Core {

// Fills a container during its installation.
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void Install(IContainer& container) = 0;
};

// An object that binds itself (or something it makes) into a container.
class IComponent {
public:
    virtual ~IComponent() = default;
    virtual void Register(IContainer& container) = 0;
};

// Raised when an installer's entry cannot serve as an IComponent.
class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AComponentInstaller : public platform::SceneComponent, public IInstaller {};
class AAssetInstaller : public platform::Object, public IInstaller {};

// Registers the listed scene components, then the listed config assets.
class ComponentInstaller final : public AComponentInstaller {
public:
    std::vector<platform::Ref<platform::SceneComponent>> _sceneComponents;
    std::vector<platform::AssetRef<platform::Object>> _configAssets;

    template <class V>
    void Fields(V& v) {
        v("_sceneComponents", _sceneComponents);
        v("_configAssets", _configAssets);
    }
    void Install(IContainer& container) override;
};

// Registers the listed config assets.
class AssetInstaller final : public AAssetInstaller {
public:
    std::vector<platform::AssetRef<platform::Object>> _components;

    template <class V>
    void Fields(V& v) {
        v("_components", _components);
    }
    void Install(IContainer& container) override;
};

// Calls Register on `entry`, which must implement IComponent.
void RegisterEntry(platform::Object* entry, IContainer& container);

}  // namespace Modules::Core
