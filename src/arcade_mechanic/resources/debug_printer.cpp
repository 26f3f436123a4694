/*
 * Formats and writes log lines about wallets, inventories and completed steps, plus errors about
 * unknown resource kinds. The Print methods share one static switch and test it before any text is
 * built, so they do little while it is off. Received and lost lines go through one formatter,
 * which keeps their wording the same. Reports of missing kinds ignore the switch and are instead
 * limited by a set kept in the runtime's run state.
 */
#include "arcade_mechanic/resources/debug_printer.h"

#include <set>
#include <utility>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/resources/inventory_component.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "shared/currency/wallet.h"

namespace Modules::ArcadeIdleMechanic {
namespace {

// A kind the config does not describe prints as "?", so a log line is still written for it.
std::string NameOf(int typeId, const ResourcesConfig& config) {
    const ResourceParameters* parameters = config.GetResourceParameters(typeId);
    return parameters != nullptr ? parameters->resourceName : "?";
}

}  // namespace

// The verb must bring its own trailing space, because the quoted amount follows it directly. The
// amount keeps its sign: a loss passed as -3 is printed as -3.
std::string ArcadeIdleMechanicDebugPrinter::ResourceChangeLine(const char* verb, int typeId,
                                                               int amount,
                                                               const std::string& inventoryId,
                                                               const std::string& resourceName) {
    return "<color=green>(inventory ID: " + inventoryId + ") " + verb + "`" +
           std::to_string(amount) + "` of " + resourceName +
           " (resource ID: " + std::to_string(typeId) + ")</color>";
}

void ArcadeIdleMechanicDebugPrinter::PrintPlayerMoneyAmount(Shared::WalletsFacade& wallets) {
    if (!_isDebugEnabled) {
        return;
    }
    platform::Log::Info("Player's wallet update! Money amount in the player's wallet: " +
                        std::to_string(wallets.Player().Amount()));
}

void ArcadeIdleMechanicDebugPrinter::PrintInventory(const InventoryComponent& inventory,
                                                    const ResourcesConfig& config,
                                                    platform::ecs::Entity entity,
                                                    platform::ecs::World& world) {
    if (!_isDebugEnabled) {
        return;
    }
    // The entity may already be gone, so it is checked for life before its tag is read; a dead one
    // is treated as not the player.
    const bool isPlayer = world.IsAlive(entity) && world.Has<PlayerInteractorTag>(entity);
    std::string line =
        "(inventory ID: " + inventory.InventoryId() + ") update! Click to view inventory info.";
    for (const auto& [typeId, count] : inventory.GetResources()) {
        const ResourceParameters* parameters = config.GetResourceParameters(typeId);
        // The player's money is left out here, as PrintPlayerMoneyAmount reports it from the
        // wallet. Other holders have their money listed like any other kind.
        if (isPlayer && parameters != nullptr && parameters->isMoney) {
            continue;
        }
        // Kinds whose count has dropped to 0 are listed too, since the ledger keeps their entries.
        line += "\n-> " + std::to_string(count) + " of " + NameOf(typeId, config) +
                " (resource ID: " + std::to_string(typeId) + ") ";
    }
    platform::Log::Info(line);
}

void ArcadeIdleMechanicDebugPrinter::PrintReceivedResource(int typeId, int amount,
                                                           const InventoryComponent& inventory,
                                                           const ResourcesConfig& config) {
    if (_isDebugEnabled) {
        platform::Log::Info(ResourceChangeLine("received ", typeId, amount, inventory.InventoryId(),
                                               NameOf(typeId, config)));
    }
}

void ArcadeIdleMechanicDebugPrinter::PrintLostResource(int typeId, int amount,
                                                       const InventoryComponent& inventory,
                                                       const ResourcesConfig& config) {
    if (_isDebugEnabled) {
        platform::Log::Info(ResourceChangeLine("lost ", typeId, amount, inventory.InventoryId(),
                                               NameOf(typeId, config)));
    }
}

void ArcadeIdleMechanicDebugPrinter::PrintGatheringStepComplete(
    const InventoryComponent& inventory) {
    if (_isDebugEnabled) {
        platform::Log::Info("(inventory ID: " + inventory.InventoryId() +
                            ") completed gathering step!");
    }
}

void ArcadeIdleMechanicDebugPrinter::PrintRewardStepComplete(const InventoryComponent& inventory) {
    if (_isDebugEnabled) {
        platform::Log::Info("(inventory ID: " + inventory.InventoryId() +
                            ") completed reward step!");
    }
}

namespace {

// The (holder, kind) pairs reported in this run.
struct MissingKindReports {
    std::set<std::pair<std::string, int>> reported;
};

}  // namespace

void ReportMissingResourceKind(int typeId, const std::string& holder) {
    std::set<std::pair<std::string, int>>& reported =
        platform::Runtime::Current().RunState<MissingKindReports>().reported;
    // The insert fails when the pair is already known, which ends the repeat. Kind 7 missing twice
    // for holder "shop" logs one error; kind 7 for holder "cart" logs another.
    if (!reported.insert({holder, typeId}).second) {
        return;
    }
    platform::Log::Error("Resource kind " + std::to_string(typeId) +
                         " is not described in the resources config (holder: " + holder + ")");
}

}  // namespace Modules::ArcadeIdleMechanic
