/*
 * Runs the spawners' countdowns, where having a SpawnCooldown means the wait is still on and
 * removing it ends the wait.
 */
#include "arcade_mechanic/npc/spawn_cooldown_processing.h"

#include <limits>

#include "arcade_mechanic/npc/client_spawner_component.h"
#include "arcade_mechanic/npc/npc_components.h"

namespace Modules::ArcadeIdleMechanic {

void SpawnCooldownProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _spawners =
        &resolver.Filter<ClientSpawnerTag>().Inc<ClientSpawner>().Inc<SpawnCooldown>().End();
    _time = &resolver.Inject<Core::TimeService>();
}

void SpawnCooldownProcessing::Run() {
    for (platform::ecs::Entity spawner : *_spawners) {
        SpawnCooldown& cooldown = _world->Get<SpawnCooldown>(spawner);
        cooldown.RemainingTime -= _time->DeltaTime;
        // The limit is the smallest positive float, so in effect this tests for zero or below:
        // 0.02 left minus a 0.03 frame gives -0.01.
        if (cooldown.RemainingTime <= std::numeric_limits<float>::denorm_min()) {
            _world->Del<SpawnCooldown>(spawner);
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
