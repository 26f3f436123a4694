/*
 * Passes a storage while at least one more unit of the kind fits.
 */
#include "arcade_mechanic/npc/carriers/carrier_targeted_storing_storage_became_full.h"

namespace Modules::ArcadeIdleMechanic {

bool HasRoomForOneUnitOf(const InventoryComponent& storage, int typeId) {
    return storage.HasSpaceFor(typeId, 1);
}

}  // namespace Modules::ArcadeIdleMechanic
