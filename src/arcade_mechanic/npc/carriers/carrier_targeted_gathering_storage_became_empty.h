#pragma once

#include "arcade_mechanic/npc/carriers/carrier_retarget_on_storage_change.h"

namespace Modules::ArcadeIdleMechanic {

// A storage for employees still serves a gatherer while it holds a unit of the task's kind:
// one left with other kinds only does not keep the carrier waiting while another has the kind.
bool HoldsOneUnitOf(const InventoryComponent& storage, int typeId);

// In a frame in which some storage for employees lost goods, a gathering carrier whose target is
// gone or no longer holds the task's kind looks for another.
class CarrierTargetedGatheringStorageBecameEmpty final
    : public CarrierRetargetOnStorageChange<CarrierHasGatherTask, ResourceStorageForEmployeesTag,
                                            LostResourceSignal, CarrierSearchForGatherTargetSignal,
                                            &HoldsOneUnitOf> {};

}  // namespace Modules::ArcadeIdleMechanic
