/*
 * Starts an attack for each aimed shooter that is not reloading and puts it into reloading at
 * once. The shot itself is a ShootSignal on a new entity, created either directly or later from
 * the attack animation's callback. ShootingReloadProcessing removes the reloading mark again,
 * which closes the cycle.
 */
#include "game/combat/shooting/unit_try_to_shoot_processing.h"

#include "core/game_states/game_states.h"
#include "game/combat/animations/unit_animations_component.h"
#include "game/combat/health/health_components.h"

namespace Modules::MV::Shooting {

void UnitTryToShootProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _shooters = &resolver.Filter<ShootingUnit>()
                     .Inc<UnitIsAimed>()
                     .Exc<ShootingIsReloading>()
                     .Exc<Health::IsDead>()
                     .End();
}

void UnitTryToShootProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity shooter : *_shooters) {
        const ShootingUnit& unit = _world->Get<ShootingUnit>(shooter);
        const platform::ecs::Entity target = unit.TargetEnemy;
        if (!_world->IsAlive(target)) {
            continue;
        }
        // A target can be at zero health before it is removed from the world, so being alive as an
        // entity is not enough.
        if (_world->Has<Health::Health>(target) &&
            _world->Get<Health::Health>(target).CurrentValue() <= 0.0f) {
            continue;
        }
        // The weapon as it is now: the bullet may leave a little later, at the shot event.
        const ShootingUnit shot = unit;
        if (Animations::UnitAnimationsComponent* animations =
                Animations::AnimationsOf(*_world, shooter)) {
            // The callback holds the world pointer and its own copy of the shot, not this system,
            // and checks that the world still exists before using it.
            platform::ecs::World* world = _world;
            animations->Attack([world, shot] {
                if (platform::ecs::World::Exists(world)) {
                    Fire(*world, shot);
                }
            });
        } else {
            Fire(*_world, shot);
        }
        // Reloading starts with the attack, not with the shot event, so the shooter leaves the
        // filter and cannot begin a second attack while the first animation is still playing.
        _world->GetOrAdd<ShootingIsReloading>(shooter).TimeRemaining = shot.ReloadTime;
    }
}

void UnitTryToShootProcessing::Fire(platform::ecs::World& world, const ShootingUnit& shot) {
    world.Add<ShootSignal>(world.NewEntity()).ShootingUnit = shot;
}

}  // namespace Modules::MV::Shooting
