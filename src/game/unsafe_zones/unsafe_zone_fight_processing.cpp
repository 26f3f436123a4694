/*
 * Carries a started fight to its end. Each run in play first adds the enemies that have just
 * fallen to the Kills of the fighting players, then for each such player either ends the fight or
 * lets the spawners in range send more. Win undoes what the fight's start set up, unless a wave is
 * running, and Feed files its enemies through RequestFightEnemy. The kill count relies on this
 * system running after enemies are marked dead and before they get their DestroyTag.
 */
#include "game/unsafe_zones/unsafe_zone_fight_processing.h"

#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/health/health_components.h"
#include "game/combat/player/player_components.h"
#include "game/unsafe_zones/danger_zone_mask_ui.h"
#include "game/unsafe_zones/unsafe_zone_components.h"
#include "game/unsafe_zones/unsafe_zone_fight_prepare_processing.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "shared/utils/utils.h"

namespace Modules::MV::UnsafeZones {

void UnsafeZoneFightProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _fighting = &resolver.Filter<Player::Player>()
                     .Inc<UnsafeZoneFightStarted>()
                     .Inc<Core::SceneView>()
                     .End();
    _spawners = &resolver.Filter<UnsafeEnemySpawner>().End();
    // Fallen this frame: the enemies' death system marks them for removal later in the frame.
    _fallen = &resolver.Filter<Enemies::Enemy>()
                   .Inc<Health::IsDead>()
                   .Inc<Core::SceneView>()
                   .Exc<Shared::DestroyTag>()
                   .End();
    _movingDisabled = &resolver.Filter<Player::MovingDisabled>().End();
    _runningWaves = &resolver.Filter<Enemies::Wave>().Inc<Enemies::WaveRunningTag>().End();
    _masks = &resolver.Filter<DangerZoneMaskView>().End();
    _time = &resolver.Inject<Core::TimeService>();
}

void UnsafeZoneFightProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    // Counting comes before the test below, so the ninth kill wins in the same run and no more
    // enemies are requested for that player.
    CountKills();
    // Win removes a component this filter requires, so the loop walks a snapshot, not the changing
    // filter.
    for (platform::ecs::Entity player : _fighting->Snapshot()) {
        if (_world->Get<UnsafeZoneFightStarted>(player).Kills >= KILLS_TO_WIN) {
            Win(player);
            continue;
        }
        platform::Log::Info("Danger Fight signal!");
        if (const platform::SceneObject* object =
                _world->Get<Core::SceneView>(player).SceneObject.Get()) {
            Feed(object->GetTransform().Position());
        }
    }
}

void UnsafeZoneFightProcessing::CountKills() {
    // A body must be in this filter for exactly one run: tagged for removal too early it is
    // missed, too late it counts twice. The filter asks for no link to the fight, so other fallen
    // enemies count as well.
    const int fallen = static_cast<int>(_fallen->Count());
    if (fallen == 0) {
        return;
    }
    for (platform::ecs::Entity player : *_fighting) {
        _world->Get<UnsafeZoneFightStarted>(player).Kills += fallen;
    }
}

void UnsafeZoneFightProcessing::Win(platform::ecs::Entity player) {
    platform::Log::Info("Dark fight won");
    _world->Del<UnsafeZoneFightStarted>(player);
    // Still out of the light: the entry system counts down afresh.
    _world->Del<UnsafeZone>(player);
    // The loop below clears every MovingDisabled in the world, not just this fight's, and would
    // also release a hold that belongs to the wave.
    if (!_runningWaves->Empty()) {
        return;  // a placed wave holds the player too; its end frees it
    }
    for (platform::ecs::Entity entity : _movingDisabled->Snapshot()) {
        _world->Del<Player::MovingDisabled>(entity);
    }
    for (platform::ecs::Entity mask : *_masks) {
        if (DangerZoneMaskUI* view = _world->Get<DangerZoneMaskView>(mask).View.Get()) {
            view->Hide();
        }
    }
}

void UnsafeZoneFightProcessing::Feed(const glm::vec3& player) {
    platform::Random& random = platform::Runtime::Current().GetRandom();
    for (platform::ecs::Entity entity : *_spawners) {
        UnsafeEnemySpawner& spawner = _world->Get<UnsafeEnemySpawner>(entity);
        const float distance = glm::distance(spawner.Position, player);
        // Both bounds are part of the range: spawners at exactly 8 and exactly 20 units take part.
        // Outside it a countdown is frozen, not reset, and goes on from the same value when the
        // player is in range again.
        if (distance < SPAWN_DISTANCE_MIN || distance > SPAWN_DISTANCE_MAX ||
            spawner.EnemyTypes.empty()) {
            continue;
        }
        spawner.SpawnDelayCountdown -= _time->DeltaTime;
        if (spawner.SpawnDelayCountdown > 0.0f) {
            continue;
        }
        // Restarts from the full delay and drops the overshoot: with a delay of 2, a countdown of
        // 0.01 less 0.05 becomes 2, not 1.96.
        spawner.SpawnDelayCountdown = spawner.SpawnDelay;
        // The upper bound has to be exclusive: three types give an index from 0 to 2. The list
        // cannot be empty here, as the check above skips such spawners.
        const auto type = spawner.EnemyTypes[static_cast<size_t>(
            random.Range(0, static_cast<int>(spawner.EnemyTypes.size())))];
        // The 0 asks for a random delay, which spreads out spawners that fire in the same frame.
        RequestFightEnemy(*_world, static_cast<int>(type), spawner.Position, 0.0f, false);
    }
}

}  // namespace Modules::MV::UnsafeZones
