#pragma once

#include <string>

#include "arcade_mechanic/resources/resources_config.h"
#include "platform/ecs/world.h"

namespace Modules::Shared {
class WalletsFacade;
}

namespace Modules::ArcadeIdleMechanic {

class InventoryComponent;

// The economy's debug log lines; written only while switched on (by the save holder's first
// load from the resources config, or by SetActive).
class ArcadeIdleMechanicDebugPrinter {
public:
    static void SetActive(bool active) { _isDebugEnabled = active; }
    static bool IsActive() { return _isDebugEnabled; }

    static void PrintPlayerMoneyAmount(Shared::WalletsFacade& wallets);
    static void PrintInventory(const InventoryComponent& inventory, const ResourcesConfig& config,
                               platform::ecs::Entity entity, platform::ecs::World& world);
    static void PrintReceivedResource(int typeId, int amount, const InventoryComponent& inventory,
                                      const ResourcesConfig& config);
    static void PrintLostResource(int typeId, int amount, const InventoryComponent& inventory,
                                  const ResourcesConfig& config);
    static void PrintGatheringStepComplete(const InventoryComponent& inventory);
    static void PrintRewardStepComplete(const InventoryComponent& inventory);

    // The lines themselves, for the printer and its tests.
    static std::string ResourceChangeLine(const char* verb, int typeId, int amount,
                                          const std::string& inventoryId,
                                          const std::string& resourceName);

private:
    static inline bool _isDebugEnabled = false;
};

// Reports a resource kind that the resources config does not describe, once per holder and
// kind, as a configuration error.
void ReportMissingResourceKind(int typeId, const std::string& holder);

}  // namespace Modules::ArcadeIdleMechanic
