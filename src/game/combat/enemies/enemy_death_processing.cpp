/*
 * Handles enemies that have died but are not yet marked for removal. For each one Run first counts
 * the kill, then disables the body and sets its removal time, then requests the death effect. The
 * DestroyTag set by Fall takes the enemy out of the filter, which is what makes all this happen
 * once per death.
 */
#include "game/combat/enemies/enemy_death_processing.h"

#include "arcade_mechanic/player/moving_unit.h"
#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/animations/unit_animations_component.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/health/health_components.h"
#include "game/combat/navigation/navigation_components.h"
#include "game/combat/vfx/vfx_components.h"
#include "shared/utils/utils.h"

namespace Modules::MV::Enemies {

void EnemyDeathProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    // Without the DestroyTag exclusion a body waiting for removal would be counted as a new kill
    // on each frame.
    _dead = &resolver.Filter<Enemy>()
                 .Inc<Health::IsDead>()
                 .Inc<Core::SceneView>()
                 .Exc<Shared::DestroyTag>()
                 .End();
    _running = &resolver.Filter<Wave>().Inc<WaveRunningTag>().End();
}

void EnemyDeathProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity enemy : *_dead) {
        CountForWaves();
        Fall(enemy);
        RequestDeathEffect(enemy);
    }
}

// Enemies hold no link to a wave here, so one death adds a kill to each running wave: with two
// waves running, both counts go up by 1. Each also gets a progress signal on a new entity.
void EnemyDeathProcessing::CountForWaves() {
    for (platform::ecs::Entity wave : *_running) {
        ++_world->Get<Wave>(wave).EnemiesKilledCount;
        _world->Add<WaveProgressSignal>(_world->NewEntity());
    }
}

// The collider and the agent are switched off at once, while the object itself stays until its
// DestroyTime has passed.
void EnemyDeathProcessing::Fall(platform::ecs::Entity enemy) {
    if (_world->Has<ArcadeIdleMechanic::ColliderComponent>(enemy)) {
        if (platform::Collider* collider =
                _world->Get<ArcadeIdleMechanic::ColliderComponent>(enemy).Collider.Get()) {
            collider->SetEnabled(false);
        }
    }
    if (_world->Has<Navigations::Navigation>(enemy)) {
        if (platform::NavigationAgent* agent =
                _world->Get<Navigations::Navigation>(enemy).Agent.Get()) {
            agent->SetEnabled(false);
        }
    }
    // Stays 0 when there is no animation to wait for; otherwise the body is kept 4 s for the fall
    // to play.
    float delay = 0.0f;
    if (auto* animations = Animations::AnimationsOf(*_world, enemy)) {
        animations->Death(true, nullptr);
        delay = REMOVE_DELAY;
    }
    // This tag also keeps the enemy out of _dead from now on, so it must be set on each path
    // through the method.
    _world->GetOrAdd<Shared::DestroyTag>(enemy).DestroyTime = delay;
}

void EnemyDeathProcessing::RequestDeathEffect(platform::ecs::Entity enemy) {
    const EnemyParameter& parameters = _world->Get<Enemy>(enemy).EnemyParameter;
    const platform::SceneObject* body = _world->Get<Core::SceneView>(enemy).SceneObject.Get();
    if (parameters._deathVfxTemplate.Get() == nullptr || body == nullptr) {
        return;
    }
    // The request lives on its own entity, so it does not depend on the enemy's entity, which is
    // about to go.
    Vfx::VfxShowSignal& effect = _world->Add<Vfx::VfxShowSignal>(_world->NewEntity());
    effect.Template = parameters._deathVfxTemplate;
    // Worked out at the time of death, not when the effect shows: 0.4 above the body's position
    // and one forward vector ahead.
    effect.Position = body->GetTransform().Position() + glm::vec3(0.0f, 0.4f, 0.0f) +
                      body->GetTransform().Forward();
    effect.Delay = DEATH_VFX_DELAY;
}

}  // namespace Modules::MV::Enemies
