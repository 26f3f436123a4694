/*
 * Enters the mechanic's configs, its provider and its components in the type registry, each under
 * a string that repeats the class name. The work is one flat run of Register calls, grouped by
 * role, with no state kept here. Code that looks a class up by type, as the world dump does to
 * write a component's fields, finds these entries only after the function has run. Systems and
 * one-frame signals are not in the list; the provider keeps those in tables of its own.
 */
#include "arcade_mechanic/arcade_types.h"

#include "arcade_mechanic/composition/arcade_idle_mechanic_provider.h"
#include "arcade_mechanic/interactive_zones/interactive_zone_template.h"
#include "arcade_mechanic/interactive_zones/interactive_zones_config.h"
#include "arcade_mechanic/interactive_zones/progress_bar.h"
#include "arcade_mechanic/interactive_zones/unlockables_config.h"
#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/npc/carriers/carrier_component.h"
#include "arcade_mechanic/npc/carriers/carrier_spawner_component.h"
#include "arcade_mechanic/npc/client_spawner_component.h"
#include "arcade_mechanic/npc/clients/clients_config.h"
#include "arcade_mechanic/npc/navigation_component.h"
#include "arcade_mechanic/npc/navigation_config.h"
#include "arcade_mechanic/npc/navigation_mesh_baker.h"
#include "arcade_mechanic/npc/npc_scene_components.h"
#include "arcade_mechanic/npc/waiting_line_component.h"
#include "arcade_mechanic/player/moving_unit.h"
#include "arcade_mechanic/resources/inventory_component.h"
#include "arcade_mechanic/resources/pile_storage_visualization.h"
#include "arcade_mechanic/resources/resource_counters.h"
#include "arcade_mechanic/resources/resource_storage.h"
#include "arcade_mechanic/resources/resource_unit_template.h"
#include "arcade_mechanic/resources/resources_config.h"
#include "arcade_mechanic/resources/role_components.h"
#include "arcade_mechanic/sources/resource_source.h"
#include "arcade_mechanic/upgrades/upgrade_button_component.h"
#include "arcade_mechanic/upgrades/upgrade_components.h"
#include "arcade_mechanic/upgrades/upgrades_config.h"
#include "arcade_mechanic/view/gain_pop_label.h"
#include "arcade_mechanic/view/pile_sway.h"
#include "arcade_mechanic/view/rotate_towards_camera.h"
#include "arcade_mechanic/view/stack_full_label.h"
#include "platform/reflect/type_registry.h"

namespace Modules::ArcadeIdleMechanic {

// A new placeable class needs its header included above and one line here. The template argument
// and the string are independent, so the compiler does not notice when they disagree: a class
// renamed in code keeps its old registered name until the string is edited too. Without a line
// here, the world dump still lists a component's type name but writes an empty object for its
// fields.
void RegisterArcadeTypes() {
    using platform::reflect::TypeRegistry;
    // Configs and the provider.
    TypeRegistry::Register<ResourcesConfig>("ResourcesConfig");
    // The provider hands this config and UpgradesConfig to the loading system as pointers that may
    // be null. ResourcesConfig and ClientsConfig are replaced by empty ones when they are not set.
    TypeRegistry::Register<UnlockablesConfig>("UnlockablesConfig");
    TypeRegistry::Register<InteractiveZonesConfig>("InteractiveZonesConfig");
    TypeRegistry::Register<UpgradesConfig>("UpgradesConfig");
    TypeRegistry::Register<MovingUnitConfig>("MovingUnitConfig");
    TypeRegistry::Register<ClientsConfig>("ClientsConfig");
    TypeRegistry::Register<NavigationConfig>("NavigationConfig");
    // Registered beside the configs because it refers to several of them and reads them when it
    // builds the systems.
    TypeRegistry::Register<ArcadeIdleMechanicProvider>("ArcadeIdleMechanicProvider");
    // Holders of resources.
    TypeRegistry::Register<InventoryComponent>("InventoryComponent");
    TypeRegistry::Register<StackResourceStorage>("StackResourceStorage");
    TypeRegistry::Register<PileResourceStorageVisualizationComponent>(
        "PileResourceStorageVisualizationComponent");
    TypeRegistry::Register<ResourceUnitTemplate>("ResourceUnitTemplate");
    TypeRegistry::Register<ResourceSourceComponent>("ResourceSourceComponent");
    TypeRegistry::Register<InventoryResourceCounterComponent>("InventoryResourceCounterComponent");
    TypeRegistry::Register<OrderResourceCounterComponent>("OrderResourceCounterComponent");
    // Role markers.
    TypeRegistry::Register<ResourceStorageForClientsComponent>(
        "ResourceStorageForClientsComponent");
    // The storages for clients and for employees are marked by two separate classes, so each needs
    // its own entry.
    TypeRegistry::Register<ResourceStorageForEmployeesComponent>(
        "ResourceStorageForEmployeesComponent");
    TypeRegistry::Register<GarbageCollectorComponent>("GarbageCollectorComponent");
    TypeRegistry::Register<InfiniteResourcesComponent>("InfiniteResourcesComponent");
    TypeRegistry::Register<ReferenceToMoneyStorageComponent>("ReferenceToMoneyStorageComponent");
    TypeRegistry::Register<ReferenceToResourceStorageComponent>(
        "ReferenceToResourceStorageComponent");
    TypeRegistry::Register<ResourceTakingParametersComponent>("ResourceTakingParametersComponent");
    // Interactors.
    TypeRegistry::Register<ZoneInteractorComponent>("ZoneInteractorComponent");
    // The world dump looks up a std::type_index, which stands for one exact class. An entry for
    // one interactor therefore does not serve another, whatever base they may share, and each
    // variant has to be listed.
    TypeRegistry::Register<PlayerInteractorComponent>("PlayerInteractorComponent");
    TypeRegistry::Register<EmployeeZoneInteractorComponent>("EmployeeZoneInteractorComponent");
    TypeRegistry::Register<ClientZoneInteractorComponent>("ClientZoneInteractorComponent");
    // Zones.
    TypeRegistry::Register<InteractiveZoneTemplate>("InteractiveZoneTemplate");
    TypeRegistry::Register<ProgressBar>("ProgressBar");
    // The upgrades store.
    TypeRegistry::Register<UpgradesStoreComponent>("UpgradesStoreComponent");
    TypeRegistry::Register<UpgradeButtonComponent>("UpgradeButtonComponent");
    // Movement and views.
    TypeRegistry::Register<MovingUnitComponent>("MovingUnitComponent");
    TypeRegistry::Register<ColliderRef>("ColliderRef");
    TypeRegistry::Register<RotateTowardsCamera>("RotateTowardsCamera");
    // A class of its own rather than a setting of RotateTowardsCamera, so it is registered under
    // its own name.
    TypeRegistry::Register<RotateTowardsCameraAroundPoint>("RotateTowardsCameraAroundPoint");
    TypeRegistry::Register<PileSway>("PileSway");
    TypeRegistry::Register<StackFullLabel>("StackFullLabel");
    TypeRegistry::Register<GainPopLabel>("GainPopLabel");
    // NPCs: clients, cashiers and the pieces they use.
    TypeRegistry::Register<NavigationComponent>("NavigationComponent");
    TypeRegistry::Register<NavigationMeshBaker>("NavigationMeshBaker");
    TypeRegistry::Register<MovementTargetsForNPCComponent>("MovementTargetsForNPCComponent");
    TypeRegistry::Register<WaitingLineComponent>("WaitingLineComponent");
    TypeRegistry::Register<ClientComponent>("ClientComponent");
    TypeRegistry::Register<CashierComponent>("CashierComponent");
    TypeRegistry::Register<CashRegisterComponent>("CashRegisterComponent");
    TypeRegistry::Register<ClientExitComponent>("ClientExitComponent");
    TypeRegistry::Register<ClientSpawnerComponent>("ClientSpawnerComponent");
    // Carriers follow the same pattern as clients: one entry for the unit's component and one for
    // its spawner.
    TypeRegistry::Register<CarrierComponent>("CarrierComponent");
    TypeRegistry::Register<CarrierSpawnerComponent>("CarrierSpawnerComponent");
}

}  // namespace Modules::ArcadeIdleMechanic
