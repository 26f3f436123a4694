#include "arcade_mechanic/composition/arcade_idle_mechanic_provider.h"

#include "arcade_mechanic/interactive_zones/check_interaction_start_conditions.h"
#include "arcade_mechanic/interactive_zones/end_interaction.h"
#include "arcade_mechanic/interactive_zones/interaction_timer_processing.h"
#include "arcade_mechanic/interactive_zones/lock_inactive_zones.h"
#include "arcade_mechanic/interactive_zones/self_interaction_starter.h"
#include "arcade_mechanic/interactive_zones/start_interaction.h"
#include "arcade_mechanic/interactive_zones/unlock_processing.h"
#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/interactive_zones/zone_interaction.h"
#include "arcade_mechanic/persistence/save_systems.h"
#include "arcade_mechanic/player/player_joystick_movement.h"
#include "arcade_mechanic/resources/resource_components.h"
#include "arcade_mechanic/sources/activation_systems.h"
#include "arcade_mechanic/sources/collect_resource.h"
#include "arcade_mechanic/transfer/flight_systems.h"
#include "arcade_mechanic/transfer/spawn_resource_and_send_to_destination.h"
#include "arcade_mechanic/transfer/storage_view_systems.h"
#include "arcade_mechanic/transfer/transfer_components.h"
#include "arcade_mechanic/transfer/transfer_resource.h"
#include "arcade_mechanic/upgrades/check_upgrades_store_close.h"
#include "arcade_mechanic/upgrades/check_upgrades_store_open_interaction.h"
#include "arcade_mechanic/upgrades/close_upgrades_store.h"
#include "arcade_mechanic/upgrades/make_upgrades.h"
#include "arcade_mechanic/upgrades/open_upgrades_store.h"
#include "arcade_mechanic/upgrades/update_speed_of_upgraded_carrier.h"
#include "arcade_mechanic/upgrades/update_upgrade_button_views.h"
#include "arcade_mechanic/upgrades/upgrade_components.h"
#include "platform/log/log.h"

namespace Modules::ArcadeIdleMechanic {
namespace {

using platform::ecs::ISystem;
using platform::ecs::Systems;

// What the systems are built with.
struct Configs {
    const ResourcesConfig& resources;
    const UnlockablesConfig* unlockables;
    const UpgradesConfig* upgrades;
};

using MakeSystem = std::unique_ptr<ISystem> (*)(const Configs&);
using RegisterOneFrame = void (*)(Systems&);

template <class T>
std::unique_ptr<ISystem> Make(const Configs&) {
    return std::make_unique<T>();
}

template <class T>
std::unique_ptr<ISystem> WithResources(const Configs& configs) {
    return std::make_unique<T>(configs.resources);
}

std::unique_ptr<ISystem> MakeLoadAndInitIdleGame(const Configs& configs) {
    return std::make_unique<LoadAndInitIdleGame>(configs.unlockables, configs.upgrades,
                                                 configs.resources);
}

template <class T>
void OneFrame(Systems& endFrame) {
    endFrame.OneFrame<T>();
}

struct SystemRow {
    int number;
    const char* name;
    MakeSystem make;  // null: the system of a feature not built yet
};

// The mechanic's system order. Each feature adds its systems at their rows.
const SystemRow kSystems[] = {
    {1, "PlayerJoystickMovement", Make<PlayerJoystickMovement>},
    {2, "LoadAndInitIdleGame", MakeLoadAndInitIdleGame},
    {3, "LoadInventories", Make<LoadInventories>},
    {4, "RespawnLoadedResourcesInInventories", WithResources<RespawnLoadedResourcesInInventories>},
    {5, "FirstStartGiveResources", WithResources<FirstStartGiveResources>},
    {6, "ZoneInteraction", Make<ZoneInteraction>},
    {7, "StartInteraction", Make<StartInteraction>},
    {8, "SelfInteractionStarter", Make<SelfInteractionStarter>},
    {9, "CheckInteractionStartConditions", Make<CheckInteractionStartConditions>},
    {10, "EndInteraction", Make<EndInteraction>},
    {11, "InteractionTimerProcessing", Make<InteractionTimerProcessing>},
    {12, "LockInactiveZones", Make<LockInactiveZones>},
    {13, "UnlockProcessing", Make<UnlockProcessing>},
    {14, "SpawnResourcesFromActivatedSource", Make<SpawnResourcesFromActivatedSource>},
    {15, "PutResourcesToActivatedResourceStorage", Make<PutResourcesToActivatedResourceStorage>},
    {16, "TakeResourcesFromActivatedStorage", Make<TakeResourcesFromActivatedStorage>},
    {17, "TransferResource", WithResources<TransferResource>},
    {18, "SpawnResourceAndSendToDestination", WithResources<SpawnResourceAndSendToDestination>},
    {19, "SendResourceToInventory", Make<SendResourceToInventory>},
    {20, "AnimateFlight", WithResources<AnimateFlight>},
    {21, "FinishFlight", WithResources<FinishFlight>},
    {22, "SnapResourceToDestination", Make<SnapResourceToDestination>},
    {23, "CollectResource", WithResources<CollectResource>},
    {24, "UpdateStorageVisualizationOnResourceLoss",
     Make<UpdateStorageVisualizationOnResourceLoss>},
    {25, "UpdateResourcesViews", Make<UpdateResourcesViews>},
    {26, "SaveResources", WithResources<SaveResources>},
    {27, "CheckUpgradesStoreOpenInteraction", Make<CheckUpgradesStoreOpenInteraction>},
    {28, "OpenUpgradesStore", Make<OpenUpgradesStore>},
    {29, "CheckUpgradesStoreClose", Make<CheckUpgradesStoreClose>},
    {30, "CloseUpgradesStore", Make<CloseUpgradesStore>},
    {31, "MakeUpgrades", Make<MakeUpgrades>},
    {32, "UpdateUpgradeButtonViews", Make<UpdateUpgradeButtonViews>},
    {33, "UpdateSpeedOfUpgradedCarrier", Make<UpdateSpeedOfUpgradedCarrier>},
    {34, "SpawnCooldownProcessing", nullptr},
    {35, "ClientOrderAvailabilityTracker", nullptr},
    {36, "ClientOrderScheduler", nullptr},
    {37, "ClientTryToFindGatherTargetRepeatedly", nullptr},
    {38, "ClientRetargetWhenOtherStorageBecomeAvailable", nullptr},
    {39, "ClientRetargetCooldownProcessing", nullptr},
    {40, "ClientOrderGatherStepScheduler", nullptr},
    {41, "ClientOrderCheckGatherStepCompletion", nullptr},
    {42, "ClientOrderRewardStepScheduler", nullptr},
    {43, "ClientOrderCheckRewardStepCompletion", nullptr},
    {44, "CheckOrderCompletion", nullptr},
    {45, "SetClientTargetsPostOrder", nullptr},
    {46, "CheckIfCashierOnPlace", nullptr},
    {47, "PayToCashier", nullptr},
    {48, "UpdateOrderGatheringStepRemainingCounters", nullptr},
    {49, "DestroyClientsAtExit", nullptr},
    {50, "CarrierScheduleGarbageDumping", nullptr},
    {51, "CarrierScheduleResourceGathering", nullptr},
    {52, "CarrierScheduleResourceStoring", nullptr},
    {53, "CarrierForgetLockedTarget", nullptr},
    {54, "CarrierTryToFindTargetRepeatedly", nullptr},
    {55, "CarrierTargetedGatheringStorageBecameEmpty", nullptr},
    {56, "CarrierTargetedStoringStorageBecameFull", nullptr},
    {57, "CarrierFinishGatherStep", nullptr},
    {58, "CarrierFinishStoringStep", nullptr},
    {59, "CarrierFinishGarbageDumpingStep", nullptr},
    {60, "CarrierSearchForGatherTarget", nullptr},
    {61, "CarrierSearchForStoringTarget", nullptr},
    {62, "CarrierSearchForGarbageDumpingTarget", nullptr},
    {63, "SetMovementTarget", nullptr},
    {64, "MoveClientToTarget", nullptr},
    {65, "MoveCarrierToTarget", nullptr},
    {66, "SpawnCarriers", nullptr},
    {67, "SaveIdleGame", Make<SaveIdleGame>},
};

struct OneFrameRow {
    int number;
    const char* name;
    RegisterOneFrame add;  // null: a component of a feature not built yet
};

// The one-frame components, removed at the end of the frame, in this order.
const OneFrameRow kOneFrames[] = {
    {1, "StartInteractionSignal", OneFrame<StartInteractionSignal>},
    {2, "EndInteractionSignal", OneFrame<EndInteractionSignal>},
    {3, "ActivateZoneSignal", OneFrame<ActivateZoneSignal>},
    {4, "ZoneConditionsNotMetSignal", OneFrame<ZoneConditionsNotMetSignal>},
    {5, "UnlockedSignal", OneFrame<UnlockedSignal>},
    {6, "CollectedResourceSignal", OneFrame<CollectedResourceSignal>},
    {7, "LostResourceSignal", OneFrame<LostResourceSignal>},
    {8, "InventoryUpdateSignal", OneFrame<InventoryUpdateSignal>},
    {9, "StartResourceFlightToStorageSignal", OneFrame<StartResourceFlightToStorageSignal>},
    {10, "TransferResourceSignal", OneFrame<TransferResourceSignal>},
    {11, "ResourceGatherStepCompletedSignal", nullptr},
    {12, "ResourceRewardStepCompletedSignal", nullptr},
    {13, "ClientSearchForGatherTargetSignal", nullptr},
    {14, "CarrierSearchForGatherTargetSignal", nullptr},
    {15, "CarrierSearchForStorageTargetSignal", nullptr},
    {16, "CarrierSearchForGarbageDumpingTargetSignal", nullptr},
    {17, "SetMovementTargetSignal", nullptr},
    {18, "MakeUpgradeSignal", OneFrame<MakeUpgradeSignal>},
    {19, "UpgradeCompletedSignal", OneFrame<UpgradeCompletedSignal>},
    {20, "OpenedShopSignal", OneFrame<OpenedShopSignal>},
    {21, "ClosedShopSignal", OneFrame<ClosedShopSignal>},
};

// Systems read the resources config for as long as they live; without one they see no kinds.
const ResourcesConfig& EmptyResourcesConfig() {
    static const ResourcesConfig empty;
    return empty;
}

}  // namespace

std::vector<ArcadeIdleMechanicProvider::Row> ArcadeIdleMechanicProvider::SystemOrder() {
    std::vector<Row> rows;
    for (const SystemRow& row : kSystems) {
        rows.push_back({row.number, row.name, row.make != nullptr});
    }
    return rows;
}

std::vector<ArcadeIdleMechanicProvider::Row> ArcadeIdleMechanicProvider::OneFrameOrder() {
    std::vector<Row> rows;
    for (const OneFrameRow& row : kOneFrames) {
        rows.push_back({row.number, row.name, row.add != nullptr});
    }
    return rows;
}

std::unique_ptr<Systems> ArcadeIdleMechanicProvider::GetSystems(platform::ecs::World& world,
                                                                Systems& endFrame, Systems&) {
    auto group = std::make_unique<Systems>(world, "ArcadeIdleMechanicSystems");
    const ResourcesConfig* resources = resourcesConfig.Get();
    if (resources == nullptr) {
        platform::Log::Error("ArcadeIdleMechanicProvider " + Name() +
                             ": no resources config is set");
        resources = &EmptyResourcesConfig();
    }
    const Configs configs{*resources, unlockablesConfig.Get(), upgradesConfig.Get()};
    for (const SystemRow& row : kSystems) {
        if (row.make != nullptr) {
            group->Add(row.make(configs));
        }
    }
    for (const OneFrameRow& row : kOneFrames) {
        if (row.add != nullptr) {
            row.add(endFrame);
        }
    }
    return group;
}

}  // namespace Modules::ArcadeIdleMechanic
