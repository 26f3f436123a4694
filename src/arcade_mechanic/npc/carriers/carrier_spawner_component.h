#pragma once

#include <string>

#include "core/view_binding/view_component.h"
#include "platform/assets/object_template.h"
#include "platform/core/asset_ref.h"

namespace Modules::ArcadeIdleMechanic {

// Creates the carriers the player has hired (the value of the carrier-count upgrade) around its
// position, and gives each one the inventory id its stack is saved under: the spawner's id key
// followed by the carrier's number, so the n-th carrier gets back what it carried.
class CarrierSpawnerComponent final : public Core::ViewComponent {
public:
    static constexpr const char* SpawnerIdHelp =
        "All carriers spawned with this spawner will have the same prefix. Different spawners "
        "should have different prefixes!";
    // More carriers than this from one spawner would only be a damaged config or save.
    static constexpr int MostCarriersPerSpawner = 64;

    platform::AssetRef<platform::ObjectTemplate> carrierTemplate;
    // See SpawnerIdHelp.
    std::string spawnerId;

    template <class V>
    void Fields(V& v) {
        v("carrierTemplate", carrierTemplate);
        v("spawnerId", spawnerId);
        v.State("_numberOfSpawnedCarriers", _numberOfSpawnedCarriers);
    }

    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;

    bool CanSpawn() const;
    // The number of carriers bought, within 0 and MostCarriersPerSpawner.
    int MaxCarrierCount() const;
    void SpawnCarriers();
    void SpawnCarrier();
    int NumberOfSpawnedCarriers() const { return _numberOfSpawnedCarriers; }
    std::string GenerateCarrierInventoryId() const;

private:
    void InitAndLoadCarrierInventory(platform::ecs::Entity carrierEntity);
    void ReportOnce(const std::string& problem);

    platform::ecs::World* _world = nullptr;
    int _numberOfSpawnedCarriers = 0;
    bool _reported = false;
};

}  // namespace Modules::ArcadeIdleMechanic
