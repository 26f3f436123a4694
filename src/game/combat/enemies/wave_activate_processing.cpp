#include "game/combat/enemies/wave_activate_processing.h"

#include "core/boot/sdk_wrapper.h"
#include "core/game_states/game_states.h"
#include "core/level_loading/level_components.h"
#include "core/physics_events/physics_events.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/enemies/enemy_views.h"
#include "game/combat/player/player_components.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"

namespace Modules::MV::Enemies {

void WaveActivateProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _entered = &resolver.Filter<Core::Triggered>().Inc<Wave>().Exc<WaveRunningTag>().End();
}

void WaveActivateProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity entity : *_entered) {
        const platform::ecs::Entity other = _world->Get<Core::Triggered>(entity).Other;
        if (_world->IsAlive(other) && _world->Has<Player::Player>(other)) {
            Activate(entity);
        }
    }
}

void WaveActivateProcessing::Activate(platform::ecs::Entity waveEntity) {
    _world->Add<WaveRunningTag>(waveEntity);
    Wave& wave = _world->Get<Wave>(waveEntity);
    int total = static_cast<int>(wave.PreSpawnEnemies.size());
    for (const WaveParameter& group : wave.Waves) {
        total += static_cast<int>(group.enemies.size());
    }
    wave.EnemiesTotalCount = total;
    wave.EnemiesKilledCount = 0;
    // A level entity: a hold left by a level that ends mid-fight goes with that level.
    const platform::ecs::Entity hold = _world->NewEntity();
    _world->Add<Player::MovingDisabled>(hold);
    _world->Add<Core::LevelEntityTag>(hold);
    Core::SDKWrapper::WaveStart(wave.UID);
    WakePrespawned(wave);
    _world->Add<WaveStartSignal>(_world->NewEntity());
    platform::Log::Info("Wave> Activate.Groups: " + std::to_string(wave.Waves.size()) +
                        ". Enemy in wave: " + std::to_string(total));
}

// Each prespawned enemy is bound to an entity of its own after a random moment of real time,
// so they do not all rise in the same frame and the start banner's pause does not hold them.
void WaveActivateProcessing::WakePrespawned(Wave& wave) {
    platform::Runtime& runtime = platform::Runtime::Current();
    platform::ecs::World* world = _world;
    for (const platform::Ref<EnemyTemplate>& enemy : wave.PreSpawnEnemies) {
        const float delay = runtime.GetRandom().Range(0.0f, PRESPAWN_DELAY_MAX);
        runtime.GetTweens().DelayedCall(
            delay,
            [enemy, world] {
                EnemyTemplate* element = enemy.Get();
                if (element == nullptr || !platform::ecs::World::Exists(world)) {
                    return;
                }
                // It leaves the wave's object, which goes when the wave is won, for the level.
                platform::SceneObject& object = element->GetObject();
                if (platform::SceneObject* wave = object.Parent()) {
                    object.SetParent(wave->Parent(), true);
                }
                const platform::ecs::Entity entity = world->NewEntity();
                world->Add<Core::LevelEntityTag>(entity);
                element->Spawn(entity, *world);
            },
            true);
    }
}

}  // namespace Modules::MV::Enemies
