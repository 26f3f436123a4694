/*
 * Builds the ordered set of ECS systems that runs the arcade idle mechanic. Two constant tables
 * hold the order: kSystems pairs each system with a factory, and kOneFrames pairs each short-lived
 * component with a function that registers it. GetSystems settles which configs to use, then walks
 * both tables, filling a new group with the systems and the caller's endFrame group with the
 * one-frame components. SystemOrder and OneFrameOrder report the same tables without building
 * anything, so the listed order and the built order come from one source.
 */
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
#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/carriers/carrier_finish_garbage_dumping_step.h"
#include "arcade_mechanic/npc/carriers/carrier_finish_gather_step.h"
#include "arcade_mechanic/npc/carriers/carrier_finish_storing_step.h"
#include "arcade_mechanic/npc/carriers/carrier_forget_locked_target.h"
#include "arcade_mechanic/npc/carriers/carrier_schedule_garbage_dumping.h"
#include "arcade_mechanic/npc/carriers/carrier_schedule_resource_gathering.h"
#include "arcade_mechanic/npc/carriers/carrier_schedule_resource_storing.h"
#include "arcade_mechanic/npc/carriers/carrier_search_for_garbage_dumping_target.h"
#include "arcade_mechanic/npc/carriers/carrier_search_for_gather_target.h"
#include "arcade_mechanic/npc/carriers/carrier_search_for_storing_target.h"
#include "arcade_mechanic/npc/carriers/carrier_targeted_gathering_storage_became_empty.h"
#include "arcade_mechanic/npc/carriers/carrier_targeted_storing_storage_became_full.h"
#include "arcade_mechanic/npc/carriers/carrier_try_to_find_target_repeatedly.h"
#include "arcade_mechanic/npc/carriers/move_carrier_to_target.h"
#include "arcade_mechanic/npc/carriers/spawn_carriers.h"
#include "arcade_mechanic/npc/clients/check_if_cashier_on_place.h"
#include "arcade_mechanic/npc/clients/check_order_completion.h"
#include "arcade_mechanic/npc/clients/client_order_availability_tracker.h"
#include "arcade_mechanic/npc/clients/client_order_check_gather_step_completion.h"
#include "arcade_mechanic/npc/clients/client_order_check_reward_step_completion.h"
#include "arcade_mechanic/npc/clients/client_order_gather_step_scheduler.h"
#include "arcade_mechanic/npc/clients/client_order_reward_step_scheduler.h"
#include "arcade_mechanic/npc/clients/client_order_scheduler.h"
#include "arcade_mechanic/npc/clients/client_retarget_cooldown_processing.h"
#include "arcade_mechanic/npc/clients/client_retarget_when_other_storage_become_available.h"
#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/npc/clients/client_try_to_find_gather_target_repeatedly.h"
#include "arcade_mechanic/npc/clients/destroy_clients_at_exit.h"
#include "arcade_mechanic/npc/clients/move_client_to_target.h"
#include "arcade_mechanic/npc/clients/pay_to_cashier.h"
#include "arcade_mechanic/npc/clients/set_client_targets_post_order.h"
#include "arcade_mechanic/npc/clients/update_order_gathering_step_remaining_counters.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/npc/set_movement_target.h"
#include "arcade_mechanic/npc/spawn_cooldown_processing.h"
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
    // The first two are references because GetSystems puts an empty config in place of a missing
    // one, so a factory can pass them on without a null check.
    const ResourcesConfig& resources;
    const ClientsConfig& clients;
    // This pointer and the next may be null: GetSystems passes on whatever the provider holds and
    // makes no empty substitute. MakeLoadAndInitIdleGame is the one factory that reads them.
    const UnlockablesConfig* unlockables;
    const UpgradesConfig* upgrades;
};

using MakeSystem = std::unique_ptr<ISystem> (*)(const Configs&);
using RegisterOneFrame = void (*)(Systems&);

// The factories share one signature so that a table row can hold any of them as a plain function
// pointer. This one ignores the configs and needs T to be default-constructible.
template <class T>
std::unique_ptr<ISystem> Make(const Configs&) {
    return std::make_unique<T>();
}

// The config is forwarded as a const reference. A system that stores the reference, and not a
// copy, needs the config to outlive it.
template <class T>
std::unique_ptr<ISystem> WithResources(const Configs& configs) {
    return std::make_unique<T>(configs.resources);
}

// Same as WithResources, for systems built from the clients config alone. No factory here passes
// both configs; a system that needs both would need a factory of its own, as LoadAndInitIdleGame
// has.
template <class T>
std::unique_ptr<ISystem> WithClients(const Configs& configs) {
    return std::make_unique<T>(configs.clients);
}

// Has its own factory because this system takes three configs, two of them as pointers that may be
// null. The templates above each pass one config at most.
std::unique_ptr<ISystem> MakeLoadAndInitIdleGame(const Configs& configs) {
    return std::make_unique<LoadAndInitIdleGame>(configs.unlockables, configs.upgrades,
                                                 configs.resources);
}

// Wraps the member template in a free function so that its address fits in a table row. The
// component type is fixed by the template argument; the name string in the row plays no part in
// the registration.
template <class T>
void OneFrame(Systems& endFrame) {
    endFrame.OneFrame<T>();
}

// The position of a row in the table decides when its system is added; number and name are only
// copied out by SystemOrder. Moving a row therefore changes the order of the systems, while
// editing its number alone does not.
struct SystemRow {
    // Written by hand and equal to the row's position counted from 1: TransferResource has number
    // 17 and sits at index 16. A row inserted in the middle means renumbering all rows below it.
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
    {34, "SpawnCooldownProcessing", Make<SpawnCooldownProcessing>},
    {35, "ClientOrderAvailabilityTracker", WithClients<ClientOrderAvailabilityTracker>},
    {36, "ClientOrderScheduler", Make<ClientOrderScheduler>},
    {37, "ClientTryToFindGatherTargetRepeatedly", Make<ClientTryToFindGatherTargetRepeatedly>},
    {38, "ClientRetargetWhenOtherStorageBecomeAvailable",
     Make<ClientRetargetWhenOtherStorageBecomeAvailable>},
    {39, "ClientRetargetCooldownProcessing", Make<ClientRetargetCooldownProcessing>},
    {40, "ClientOrderGatherStepScheduler", WithClients<ClientOrderGatherStepScheduler>},
    {41, "ClientOrderCheckGatherStepCompletion", Make<ClientOrderCheckGatherStepCompletion>},
    {42, "ClientOrderRewardStepScheduler", WithClients<ClientOrderRewardStepScheduler>},
    {43, "ClientOrderCheckRewardStepCompletion", Make<ClientOrderCheckRewardStepCompletion>},
    {44, "CheckOrderCompletion", WithClients<CheckOrderCompletion>},
    {45, "SetClientTargetsPostOrder", Make<SetClientTargetsPostOrder>},
    {46, "CheckIfCashierOnPlace", WithClients<CheckIfCashierOnPlace>},
    {47, "PayToCashier", WithClients<PayToCashier>},
    {48, "UpdateOrderGatheringStepRemainingCounters",
     Make<UpdateOrderGatheringStepRemainingCounters>},
    {49, "DestroyClientsAtExit", Make<DestroyClientsAtExit>},
    {50, "CarrierScheduleGarbageDumping", Make<CarrierScheduleGarbageDumping>},
    {51, "CarrierScheduleResourceGathering", WithResources<CarrierScheduleResourceGathering>},
    {52, "CarrierScheduleResourceStoring", Make<CarrierScheduleResourceStoring>},
    {53, "CarrierForgetLockedTarget", Make<CarrierForgetLockedTarget>},
    {54, "CarrierTryToFindTargetRepeatedly", Make<CarrierTryToFindTargetRepeatedly>},
    {55, "CarrierTargetedGatheringStorageBecameEmpty",
     Make<CarrierTargetedGatheringStorageBecameEmpty>},
    {56, "CarrierTargetedStoringStorageBecameFull", Make<CarrierTargetedStoringStorageBecameFull>},
    {57, "CarrierFinishGatherStep", Make<CarrierFinishGatherStep>},
    {58, "CarrierFinishStoringStep", Make<CarrierFinishStoringStep>},
    {59, "CarrierFinishGarbageDumpingStep", Make<CarrierFinishGarbageDumpingStep>},
    {60, "CarrierSearchForGatherTarget", Make<CarrierSearchForGatherTarget>},
    {61, "CarrierSearchForStoringTarget", Make<CarrierSearchForStoringTarget>},
    {62, "CarrierSearchForGarbageDumpingTarget", Make<CarrierSearchForGarbageDumpingTarget>},
    {63, "SetMovementTarget", Make<SetMovementTarget>},
    {64, "MoveClientToTarget", WithClients<MoveClientToTarget>},
    {65, "MoveCarrierToTarget", Make<MoveCarrierToTarget>},
    {66, "SpawnCarriers", Make<SpawnCarriers>},
    {67, "SaveIdleGame", Make<SaveIdleGame>},
};

// Because these components are gone by the next frame, the place of a system in kSystems decides
// which signals it can see. A signal raised by system 20 can reach systems 21 to 67 in the same
// frame, but not systems 1 to 19, which have already run. A system that reads a signal therefore
// belongs below the one that raises it.
struct OneFrameRow {
    int number;
    const char* name;
    // Unlike a system factory it returns nothing, since it registers the component with a group
    // that already exists.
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
    {11, "ResourceGatherStepCompletedSignal", OneFrame<ResourceGatherStepCompletedSignal>},
    {12, "ResourceRewardStepCompletedSignal", OneFrame<ResourceRewardStepCompletedSignal>},
    {13, "ClientSearchForGatherTargetSignal", OneFrame<ClientSearchForGatherTargetSignal>},
    {14, "CarrierSearchForGatherTargetSignal", OneFrame<CarrierSearchForGatherTargetSignal>},
    {15, "CarrierSearchForStorageTargetSignal", OneFrame<CarrierSearchForStorageTargetSignal>},
    {16, "CarrierSearchForGarbageDumpingTargetSignal",
     OneFrame<CarrierSearchForGarbageDumpingTargetSignal>},
    {17, "SetMovementTargetSignal", OneFrame<SetMovementTargetSignal>},
    {18, "MakeUpgradeSignal", OneFrame<MakeUpgradeSignal>},
    {19, "UpgradeCompletedSignal", OneFrame<UpgradeCompletedSignal>},
    {20, "OpenedShopSignal", OneFrame<OpenedShopSignal>},
    {21, "ClosedShopSignal", OneFrame<ClosedShopSignal>},
};

// Systems read the resources config for as long as they live; without one they see no kinds.
const ResourcesConfig& EmptyResourcesConfig() {
    // A function-local static is built on the first call and lasts until the program ends, so
    // systems may keep a reference to it. A config local to GetSystems would be gone as soon as
    // that function returned.
    static const ResourcesConfig empty;
    return empty;
}

// Without a clients config no order is offered and clients only come and leave.
const ClientsConfig& EmptyClientsConfig() {
    // Static for the same reason as the empty resources config. Providers without a clients config
    // share this one object, and const keeps one user from changing it for the others.
    static const ClientsConfig empty;
    return empty;
}

}  // namespace

// Reads only the table, so it gives the full order even when no config is set. Each call returns a
// new vector that the caller may change freely.
std::vector<ArcadeIdleMechanicProvider::Row> ArcadeIdleMechanicProvider::SystemOrder() {
    std::vector<Row> rows;
    for (const SystemRow& row : kSystems) {
        // A row without a factory is still reported, with false as its third value, so the
        // numbering stays complete and a caller can tell the built systems from the rest.
        rows.push_back({row.number, row.name, row.make != nullptr});
    }
    return rows;
}

std::vector<ArcadeIdleMechanicProvider::Row> ArcadeIdleMechanicProvider::OneFrameOrder() {
    std::vector<Row> rows;
    for (const OneFrameRow& row : kOneFrames) {
        // The flag has the same meaning as in SystemOrder: true when GetSystems will register this
        // component.
        rows.push_back({row.number, row.name, row.add != nullptr});
    }
    return rows;
}

// The caller owns the returned group, while the one-frame components go into endFrame, which has
// to run after this group or the signals would vanish before the later systems read them. Each
// call makes new systems and registers the components again, so call it once for each endFrame.
// The last group is left unnamed because nothing is added to it.
std::unique_ptr<Systems> ArcadeIdleMechanicProvider::GetSystems(platform::ecs::World& world,
                                                                Systems& endFrame, Systems&) {
    auto group = std::make_unique<Systems>(world, "ArcadeIdleMechanicSystems");
    const ResourcesConfig* resources = resourcesConfig.Get();
    if (resources == nullptr) {
        platform::Log::Error("ArcadeIdleMechanicProvider " + Name() +
                             ": no resources config is set");
        // The error does not stop the build. The systems are still made, with no resource kinds to
        // work on, and the dereference below has a valid object.
        resources = &EmptyResourcesConfig();
    }
    const ClientsConfig* clients = clientsConfig.Get();
    // A missing clients config is replaced without a log entry, unlike a missing resources config.
    if (clients == nullptr) {
        clients = &EmptyClientsConfig();
    }
    // This struct lives only until the function returns. A factory may pass on the configs it
    // refers to, but a system must not keep a reference to the struct itself.
    const Configs configs{*resources, *clients, unlockablesConfig.Get(), upgradesConfig.Get()};
    for (const SystemRow& row : kSystems) {
        // A null factory is skipped without a gap: the systems after it move up in the group,
        // while their numbers in the table stay the same.
        if (row.make != nullptr) {
            group->Add(row.make(configs));
        }
    }
    // These go into a different group from the systems, so it does not matter which of the two
    // loops runs first. The order of the rows within each table does.
    for (const OneFrameRow& row : kOneFrames) {
        if (row.add != nullptr) {
            row.add(endFrame);
        }
    }
    return group;
}

}  // namespace Modules::ArcadeIdleMechanic
