#pragma once

#include <string>

#include "arcade_mechanic/resources/resources_config.h"
#include "core/view_binding/view_component.h"
#include "game/progress/player_progress.h"
#include "platform/core/asset_ref.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV {

// A one-shot pick-up of a level (a chest): walking into it releases one unit of its kind, which
// flies to the player; it then keeps its empty look for good, because its UID is stored at once
// in the level's record of opened chests.
class ItemSourceComponent final : public Core::ViewComponent {
public:
    std::string UID;
    ArcadeIdleMechanic::ResourceType _spawnedResourceType = ArcadeIdleMechanic::ResourceType::Money;
    platform::AssetRef<ArcadeIdleMechanic::ResourcesConfig> _resourcesConfig;
    platform::Ref<platform::SceneObject> _spawnPosition;
    platform::Ref<platform::SceneObject> _visualFull;
    platform::Ref<platform::SceneObject> _visualEmpty;

    template <class V>
    void Fields(V& v) {
        v("UID", UID);
        v("_spawnedResourceType", _spawnedResourceType);
        v("_resourcesConfig", _resourcesConfig);
        v("_spawnPosition", _spawnPosition);
        v("_visualFull", _visualFull);
        v("_visualEmpty", _visualEmpty);
        v.State("_isEmpty", _isEmpty);
    }

    void EntityInit(platform::ecs::Entity ecsEntity, platform::ecs::World& ecsWorld,
                    bool parentOnScene) override;
    // Empty when the level's record lists the UID, full otherwise.
    void LoadState();
    // The empty look, no pointer; with `needSave` the UID is stored and the record saved.
    void SetStateEmpty(bool needSave);
    void SetStateFull();
    // For designer-wired events: empties a full item source.
    void Collect();
    bool IsFull() const { return !_isEmpty; }
    int SpawnedResourceTypeId() const { return static_cast<int>(_spawnedResourceType); }
    void GenerateUID();

private:
    bool Opened() const;

    bool _isEmpty = false;
    PlayerProgress* _playerProgress = nullptr;
    platform::ecs::Entity _ecsEntity;
    platform::ecs::World* _world = nullptr;
};

}  // namespace Modules::MV
