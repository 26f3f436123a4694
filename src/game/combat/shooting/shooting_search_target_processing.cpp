/*
 * While a GamePlayState exists, compares each shooter with each enemy, stores the closest one in
 * ShootingUnit::TargetEnemy and rotates the shooter's transform part of the way towards it. The
 * result is passed on through components: TargetEnemy says whom to shoot, and UnitIsAimed lets
 * UnitTryToShootProcessing select the shooter. Init must run before Run, because the turning speed
 * is read from the config once and kept.
 */
#include "game/combat/shooting/shooting_search_target_processing.h"

#include <algorithm>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/health/health_components.h"
#include "game/combat/shooting/aim_math.h"
#include "game/combat/shooting/shooting_components.h"

namespace Modules::MV::Shooting {
namespace {

constexpr float kAimedWithinDegrees = 1.0f;

// The entity must have a SceneView with a Transform; both filters that feed this require the
// SceneView.
glm::vec3 PositionOf(platform::ecs::World& world, platform::ecs::Entity entity) {
    return world.Get<Core::SceneView>(entity).Transform->Position();
}

}  // namespace

void ShootingSearchTargetProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _shooters = &resolver.Filter<ShootingUnit>()
                     .Inc<Core::SceneView>()
                     .Exc<Health::IsDead>()
                     .Exc<ArcadeIdleMechanic::LockedTag>()
                     .End();
    _enemies =
        &resolver.Filter<Enemies::Enemy>().Inc<Core::SceneView>().Exc<Health::IsDead>().End();
    _time = &resolver.Inject<Core::TimeService>();
    _config = &resolver.Inject<GameConfig>();
}

void ShootingSearchTargetProcessing::Init() {
    const Player::PlayerConfig* player = _config->playerConfig();
    // Without a player config the speed is 0, so shooters keep their rotation and count as aimed
    // only if they already face the target.
    _aimRotateSpeed = player != nullptr ? player->aimRotateSpeed() : 0.0f;
}

void ShootingSearchTargetProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity shooter : *_shooters) {
        ShootingUnit& unit = _world->Get<ShootingUnit>(shooter);
        const glm::vec3 from = PositionOf(*_world, shooter);
        // Starting from the squared reach makes one comparison do both jobs, range check and
        // nearest search. With a reach of 6.5 the limit is 42.25, and an enemy exactly at that
        // distance still counts.
        float bestSquared = unit.AttackDistance * unit.AttackDistance;
        platform::ecs::Entity best;
        glm::vec3 direction(0.0f);
        for (platform::ecs::Entity enemy : *_enemies) {
            const glm::vec3 offset = PositionOf(*_world, enemy) - from;
            const float squared = glm::dot(offset, offset);
            // At equal distances the last enemy met wins.
            if (squared <= bestSquared) {
                bestSquared = squared;
                best = enemy;
                direction = offset;
            }
        }
        if (!_world->IsAlive(best)) {
            continue;  // nobody in reach: the old target and aim stay
        }
        unit.TargetEnemy = best;
        if (TurnTowards(shooter, direction)) {
            _world->GetOrAdd<UnitIsAimed>(shooter);
        } else {
            _world->Del<UnitIsAimed>(shooter);
        }
    }
}

bool ShootingSearchTargetProcessing::TurnTowards(platform::ecs::Entity shooter,
                                                 const glm::vec3& direction) {
    // Height is dropped so that the shooter turns only about the vertical axis, although the
    // search measured the distance in all three dimensions.
    const glm::vec3 flat(direction.x, 0.0f, direction.z);
    if (glm::dot(flat, flat) < 1e-10f) {
        return false;  // standing on the target: no way to face it
    }
    platform::Transform& transform = *_world->Get<Core::SceneView>(shooter).Transform;
    const glm::quat wanted = LookRotation(flat);
    const glm::quat before = transform.Rotation();
    // The share is of the angle still left, so the turn slows as it closes in: at a speed of 10
    // and a DeltaTime of 0.02 it covers a fifth each frame. The clamp keeps a long frame from
    // turning past the target.
    const float share = std::clamp(_time->DeltaTime * _aimRotateSpeed, 0.0f, 1.0f);
    transform.SetRotation(glm::slerp(before, wanted, share));
    return AngleDegrees(wanted, before) < kAimedWithinDegrees;
}

}  // namespace Modules::MV::Shooting
