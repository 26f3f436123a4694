/*
 * Passes a storage while it holds at least one unit of the given kind.
 */
#include "arcade_mechanic/npc/carriers/carrier_targeted_gathering_storage_became_empty.h"

namespace Modules::ArcadeIdleMechanic {

bool HoldsOneUnitOf(const InventoryComponent& storage, int typeId) {
    return storage.Has(typeId, 1);
}

}  // namespace Modules::ArcadeIdleMechanic
