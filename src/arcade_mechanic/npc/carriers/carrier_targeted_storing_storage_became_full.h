#pragma once

#include "arcade_mechanic/npc/carriers/carrier_retarget_on_storage_change.h"

namespace Modules::ArcadeIdleMechanic {

// A storage for clients still serves a storer while it has room for a unit of the task's kind.
bool HasRoomForOneUnitOf(const InventoryComponent& storage, int typeId);

// In a frame in which some storage for clients received goods, a storing carrier whose target is
// gone or has no room for one more unit of the task's kind looks for another.
class CarrierTargetedStoringStorageBecameFull final
    : public CarrierRetargetOnStorageChange<
          CarrierHasStoringTask, ResourceStorageForClientsTag, CollectedResourceSignal,
          CarrierSearchForStorageTargetSignal, &HasRoomForOneUnitOf> {};

}  // namespace Modules::ArcadeIdleMechanic
