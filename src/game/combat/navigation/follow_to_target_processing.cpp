/*
 * Steers units with a navigation agent towards their target entity while a play state exists. For
 * each unit, Follow refreshes the agent's distance and speed, then its destination, and calls
 * TurnTowards once the unit is both slow and near. Dead and paused units are left out by the
 * filter, so their agents keep the settings and destination they last had.
 */
#include "game/combat/navigation/follow_to_target_processing.h"

#include <algorithm>
#include <cmath>

#include "arcade_mechanic/upgrades/upgrade_values.h"
#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/health/health_components.h"
#include "game/combat/navigation/navigation_components.h"
#include "platform/core/math.h"

namespace Modules::MV::Navigations {

// The upgrade value counts as a percentage: 25 turns a speed of 4 into 4 * 1.25 = 5.
float FollowToTargetProcessing::MaxSpeedWithUpgrades(float speed) {
    using ArcadeIdleMechanic::UpgradeIds;
    using ArcadeIdleMechanic::UpgradeValues;
    return speed * (1.0f + 0.01f * UpgradeValues::Get(UpgradeIds::CarrierInteractionSpeed));
}

void FollowToTargetProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _units = &resolver.Filter<FollowToTarget>()
                  .Inc<Navigation>()
                  .Inc<Core::SceneView>()
                  .Exc<Health::IsDead>()
                  .Exc<FollowPauseTag>()
                  .End();
    _time = &resolver.Inject<Core::TimeService>();
}

void FollowToTargetProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity unit : *_units) {
        Follow(unit);
    }
}

void FollowToTargetProcessing::Follow(platform::ecs::Entity unit) {
    const Navigation& navigation = _world->Get<Navigation>(unit);
    platform::NavigationAgent* agent = navigation.Agent.Get();
    // NavigationComponent stores a null agent when it finds none, so the check is needed before
    // any use.
    if (agent == nullptr || !agent->IsOnMesh()) {
        return;
    }
    const FollowToTarget& follow = _world->Get<FollowToTarget>(unit);
    // Written every run and before the target is checked, so a new upgrade level also reaches a
    // unit still walking to the last place of a lost target.
    agent->stoppingDistance = navigation.StoppingDistance;
    agent->speed = MaxSpeedWithUpgrades(follow.Speed * navigation.ModSpeedWithoutUpgrades);
    const platform::ecs::Entity target = follow.TargetEntity;
    // The target is stored as an entity and may have been destroyed since, so its life is tested
    // before its components.
    if (!_world->IsAlive(target) || !_world->Has<Core::SceneView>(target)) {
        return;
    }
    const platform::SceneObject* targetObject =
        _world->Get<Core::SceneView>(target).SceneObject.Get();
    if (targetObject == nullptr) {
        return;
    }
    const glm::vec3 position = targetObject->GetTransform().Position();
    agent->SetDestination(position);
    // Both limits must hold: a unit that is slow but still far away, for instance when just
    // setting off, is not turned here.
    if (glm::length(agent->Velocity()) < MinimumAgentVelocityToRotate &&
        agent->RemainingDistance() < MinimumDistanceToTargetToRotate) {
        if (platform::SceneObject* unitObject =
                _world->Get<Core::SceneView>(unit).SceneObject.Get()) {
            TurnTowards(*unitObject, position);
        }
    }
}

void FollowToTargetProcessing::TurnTowards(platform::SceneObject& unit, const glm::vec3& target) {
    platform::Transform& transform = unit.GetTransform();
    glm::vec3 direction = target - transform.Position();
    // Height is dropped so that the unit turns on the ground plane and does not tilt towards a
    // higher or lower target.
    direction.y = 0.0f;
    const float length = glm::length(direction);
    // A target at the same spot, or straight above or below, gives no direction and would mean
    // dividing by almost zero.
    if (length <= 0.00001f) {
        return;
    }
    glm::vec3 forward = transform.Forward();
    forward.y = 0.0f;
    // A unit facing straight up or down has no ground heading to normalize, so it takes the
    // target's direction at once.
    if (glm::length(forward) <= 0.00001f) {
        forward = direction / length;
    }
    // The step is a fraction of the angle still left: 0.02 seconds * 5 turns the unit by a tenth
    // of it, so the turn slows as it closes in.
    const glm::vec3 turned = platform::SlerpDirection(glm::normalize(forward), direction / length,
                                                      _time->DeltaTime * TurnRate);
    transform.SetForward(turned);
}

}  // namespace Modules::MV::Navigations
