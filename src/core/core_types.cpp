/*
 * Enters the core's scene components and assets in the type registry, each under a text name that
 * here equals its class name. The same registry supplies the class name in the message
 * RegisterEntry raises for an entry that is not an IComponent.
 */
#include "core/core_types.h"

#include "core/boot/app_startup.h"
#include "core/boot/fps_locker.h"
#include "core/container/container_host.h"
#include "core/container/installers.h"
#include "core/ecs_host/ecs_startup.h"
#include "core/level_loading/level_loading_view.h"
#include "core/level_loading/level_spawner_provider.h"
#include "core/level_loading/levels_collection.h"
#include "core/level_loading/progression_info.h"
#include "core/physics_events/physics_events.h"
#include "core/view_binding/entity_ref.h"
#include "core/view_binding/view_element.h"
#include "core/view_binding/view_hub_provider.h"
#include "platform/reflect/type_registry.h"

namespace Modules::Core {

// The names are plain literals, so renaming a class leaves its registered name as it was until the
// text is edited too. A class added to the core needs its own line here to be registered with the
// rest.
void RegisterCoreTypes() {
    using platform::reflect::TypeRegistry;
    // ContainerHost is a concrete class, so it is registered itself beside its two subclasses.
    TypeRegistry::Register<ContainerHost>("ContainerHost");
    TypeRegistry::Register<AppContainer>("AppContainer");
    TypeRegistry::Register<SceneContainer>("SceneContainer");
    // ComponentInstaller fits a host's component installer list and AssetInstaller its asset
    // installer list. Their abstract bases, which give those lists their element types, are not
    // registered.
    TypeRegistry::Register<ComponentInstaller>("ComponentInstaller");
    TypeRegistry::Register<AssetInstaller>("AssetInstaller");
    TypeRegistry::Register<AppStartup>("AppStartup");
    TypeRegistry::Register<FPSLocker>("FPSLocker");
    TypeRegistry::Register<EcsStartup>("EcsStartup");
    TypeRegistry::Register<ViewElement>("ViewElement");
    TypeRegistry::Register<EntityRef>("EntityRef");
    TypeRegistry::Register<ViewHubProvider>("ViewHubProvider");
    TypeRegistry::Register<PhysicsBodyRef>("PhysicsBodyRef");
    TypeRegistry::Register<CollisionListener>("CollisionListener");
    TypeRegistry::Register<TriggerListener>("TriggerListener");
    TypeRegistry::Register<PhysicsEventsProvider>("PhysicsEventsProvider");
    TypeRegistry::Register<LevelsCollection>("LevelsCollection");
    TypeRegistry::Register<AdditiveSceneModeSpawnConfig>("AdditiveSceneModeSpawnConfig");
    TypeRegistry::Register<LevelSpawnerProvider>("LevelSpawnerProvider");
    TypeRegistry::Register<AnimatedLevelLoadingView>("AnimatedLevelLoadingView");
    TypeRegistry::Register<CurrentLevelPanel>("CurrentLevelPanel");
    TypeRegistry::Register<ProgressionInfoSaveDataLoader>("ProgressionInfoSaveDataLoader");
}

}  // namespace Modules::Core
