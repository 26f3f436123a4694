/*
 * Turns a spawner placed in the scene into an UnsafeEnemySpawner component when its entity spawns.
 * The fight system then works from that component alone.
 */
#include "game/unsafe_zones/unsafe_enemy_spawner_template.h"

#include <algorithm>
#include <cmath>

#include "game/unsafe_zones/unsafe_zone_components.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::UnsafeZones {

// The shortest delay a spawner may have: one enemy a frame would be no fight at all.
constexpr float kMinimumSpawnDelay = 0.1f;

void UnsafeEnemySpawnerTemplate::OnSpawn(platform::ecs::Entity entity,
                                         platform::ecs::World& world) {
    ViewElement::OnSpawn(entity, world);
    _entity = entity;
    float delay = _spawnDelay;
    // The finite test is needed because NaN compares false with the minimum and would slip
    // through, and an infinite delay would never run out.
    if (!std::isfinite(delay) || delay < kMinimumSpawnDelay) {
        platform::Log::Error("UnsafeEnemySpawnerTemplate on " + GetObject().Path() +
                             ": _spawnDelay " + std::to_string(_spawnDelay) +
                             " is below the minimum, " + std::to_string(kMinimumSpawnDelay) +
                             " is used");
        delay = kMinimumSpawnDelay;
    }
    UnsafeEnemySpawner& spawner = world.GetOrAdd<UnsafeEnemySpawner>(entity);
    spawner.Position = GetObject().GetTransform().Position();
    spawner.EnemyTypes = _enemies;
    spawner.SpawnDelay = delay;
    // Starts full, so the first enemy takes a whole delay of fighting within range: with 2.0, two
    // seconds, not at once.
    spawner.SpawnDelayCountdown = delay;
}

}  // namespace Modules::MV::UnsafeZones
