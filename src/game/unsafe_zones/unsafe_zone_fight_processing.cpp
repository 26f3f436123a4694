#include "game/unsafe_zones/unsafe_zone_fight_processing.h"

#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/player/player_components.h"
#include "game/unsafe_zones/unsafe_zone_components.h"
#include "game/unsafe_zones/unsafe_zone_fight_prepare_processing.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"

namespace Modules::MV::UnsafeZones {

void UnsafeZoneFightProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _fighting = &resolver.Filter<Player::Player>()
                     .Inc<UnsafeZoneFightStarted>()
                     .Inc<Core::SceneView>()
                     .End();
    _spawners = &resolver.Filter<UnsafeEnemySpawner>().End();
    _time = &resolver.Inject<Core::TimeService>();
}

void UnsafeZoneFightProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity player : *_fighting) {
        platform::Log::Info("Danger Fight signal!");
        if (const platform::SceneObject* object =
                _world->Get<Core::SceneView>(player).SceneObject.Get()) {
            Feed(object->GetTransform().Position());
        }
    }
}

void UnsafeZoneFightProcessing::Feed(const glm::vec3& player) {
    platform::Random& random = platform::Runtime::Current().GetRandom();
    for (platform::ecs::Entity entity : *_spawners) {
        UnsafeEnemySpawner& spawner = _world->Get<UnsafeEnemySpawner>(entity);
        const float distance = glm::distance(spawner.Position, player);
        if (distance < SPAWN_DISTANCE_MIN || distance > SPAWN_DISTANCE_MAX ||
            spawner.EnemyTypes.empty()) {
            continue;
        }
        spawner.SpawnDelayCountdown -= _time->DeltaTime;
        if (spawner.SpawnDelayCountdown > 0.0f) {
            continue;
        }
        spawner.SpawnDelayCountdown = spawner.SpawnDelay;
        const auto type = spawner.EnemyTypes[static_cast<size_t>(
            random.Range(0, static_cast<int>(spawner.EnemyTypes.size())))];
        RequestFightEnemy(*_world, static_cast<int>(type), spawner.Position, 0.0f, false);
    }
}

}  // namespace Modules::MV::UnsafeZones
