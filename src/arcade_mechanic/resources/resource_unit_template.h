#pragma once

#include "arcade_mechanic/resources/resources_config.h"
#include "core/view_binding/view_element.h"
#include "platform/core/asset_ref.h"

namespace Modules::ArcadeIdleMechanic {

// On every unit template: binding a unit gives it a ResourceUnit with a process-wide unique
// GUID (the first unit of a run gets 1; the numbering never restarts while the process runs).
// Unit templates named by the resources config itself leave `resourceConfig` unset (a config
// cannot refer back to itself); the spawner then tells the unit which config made it.
class ResourceUnitTemplate final : public Core::ViewElement {
public:
    platform::AssetRef<ResourcesConfig> resourceConfig;
    ResourceType resourceTypeId = ResourceType::Money;

    template <class V>
    void Fields(V& v) {
        ViewElement::Fields(v);
        v("resourceConfig", resourceConfig);
        v("resourceTypeId", resourceTypeId);
    }

    static int LastResourceGuid() { return _nextResourceGuid; }
    // The config to use when `resourceConfig` is unset; must outlive the spawn.
    void SetSpawningConfig(const ResourcesConfig* config) { _spawningConfig = config; }

protected:
    void OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) override;

private:
    const ResourcesConfig* _spawningConfig = nullptr;
    static inline int _nextResourceGuid = 0;
};

}  // namespace Modules::ArcadeIdleMechanic
