#pragma once

#include "arcade_mechanic/resources/resources_config.h"
#include "core/view_binding/view_component.h"
#include "platform/assets/object_template.h"
#include "platform/core/asset_ref.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

// A place that produces units of one kind when its zone fires.
struct ResourceSource {
    platform::AssetRef<platform::ObjectTemplate> SpawnedResourceTemplate;
    platform::Ref<platform::SceneObject> SpawnPosition;
    ResourceType SpawnedResourceTypeId = ResourceType::Money;
    bool AutoSpawnEnabled = false;
    // Gives one unit, then stops being a source.
    bool InteractAndDestroySource = false;

    template <class V>
    void Fields(V& v) {
        v("SpawnedResourceTemplate", SpawnedResourceTemplate);
        v("SpawnPosition", SpawnPosition);
        v("SpawnedResourceTypeId", SpawnedResourceTypeId);
        v("AutoSpawnEnabled", AutoSpawnEnabled);
        v("InteractAndDestroySource", InteractAndDestroySource);
    }
};

// The player and carriers may collect from this source directly.
struct DirectCollectionSourceTag {};

class ResourceSourceComponent final : public Core::ViewComponent {
public:
    ResourceType _spawnedResourceType = ResourceType::Supplies;
    platform::Ref<platform::SceneObject> spawnPosition;
    platform::AssetRef<ResourcesConfig> resourcesConfig;
    // Spawns resources over time by itself; needs a storage to spawn into.
    bool autoSpawnEnabled = false;
    // Employees can gather from this source on interaction.
    bool directCollectionIsEnabled = false;
    bool onceInteractive = false;

    template <class V>
    void Fields(V& v) {
        v("_spawnedResourceType", _spawnedResourceType);
        v("spawnPosition", spawnPosition);
        v("resourcesConfig", resourcesConfig);
        v("autoSpawnEnabled", autoSpawnEnabled);
        v("directCollectionIsEnabled", directCollectionIsEnabled);
        v("onceInteractive", onceInteractive);
    }

    int _spawnedResourceTypeId() const { return static_cast<int>(_spawnedResourceType); }
    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;
};

}  // namespace Modules::ArcadeIdleMechanic
