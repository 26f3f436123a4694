/*
 * Has the carrier spawners fill up in frames where the number of carriers may have changed. Run
 * looks for the trigger signals, and TrySpawnCarriers then asks each spawner that still exists
 * whether it can spawn before telling it to.
 */
#include "arcade_mechanic/npc/carriers/spawn_carriers.h"

#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/carriers/carrier_spawner_component.h"
#include "arcade_mechanic/upgrades/upgrade_components.h"
#include "core/game_states/game_states.h"
#include "core/level_loading/level_components.h"

namespace Modules::ArcadeIdleMechanic {

void SpawnCarriers::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _spawners = &resolver.Filter<CarrierSpawner>().End();
    _levelSpawned = &resolver.Filter<Core::LevelSpawnedSignal>().End();
    _nextLevel = &resolver.Filter<Core::NextLevelState>().End();
    _completed = &resolver.Filter<UpgradeCompletedSignal>().End();
}

void SpawnCarriers::Run() {
    // The spawned signal alone is not enough; the next-level state has to exist in the same frame.
    const bool levelStarted = !_levelSpawned->Empty() && !_nextLevel->Empty();
    if (levelStarted || !_completed->Empty()) {
        TrySpawnCarriers();
    }
}

void SpawnCarriers::TrySpawnCarriers() {
    // Copied: a spawned carrier binds new entities while the spawners are walked.
    _members = _spawners->Snapshot();
    for (platform::ecs::Entity entity : _members) {
        // The copied list isn't updated while spawning runs, so an entity in it may have died or
        // lost its spawner since.
        if (!_world->IsAlive(entity) || !_world->Has<CarrierSpawner>(entity)) {
            continue;
        }
        CarrierSpawnerComponent* spawner = _world->Get<CarrierSpawner>(entity).Spawner.Get();
        if (spawner != nullptr && spawner->CanSpawn()) {
            spawner->SpawnCarriers();
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
