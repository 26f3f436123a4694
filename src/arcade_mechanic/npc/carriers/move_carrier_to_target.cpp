/*
 * Steers carriers through their navigation agents while the play state exists. Run picks carriers
 * whose target entity is still alive, and MoveToTarget sets stopping distance, speed and
 * destination anew in each pass, so an upgrade or a moved target takes effect without any event.
 * The turn towards the target comes after the walk order and only when AgentSteering allows it.
 */
#include "arcade_mechanic/npc/carriers/move_carrier_to_target.h"

#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/upgrades/upgrade_values.h"
#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"

namespace Modules::ArcadeIdleMechanic {

// The upgrade value counts as percent on top of the base: a base of 3 with a value of 20 gives 3 *
// (1 + 0.2) = 3.6, and a value of 0 leaves 3.
float MoveCarrierToTarget::MaxSpeedWithUpgrades(float maxSpeedWithoutUpgrades) {
    return maxSpeedWithoutUpgrades *
           (1.0f + UpgradeValues::Get(UpgradeIds::CarrierInteractionSpeed) * 0.01f);
}

void MoveCarrierToTarget::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _carriers = &resolver.Filter<CarrierTag>().Inc<MovementTarget>().Inc<Navigation>().End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _time = &resolver.Inject<Core::TimeService>();
}

void MoveCarrierToTarget::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity carrier : *_carriers) {
        const platform::ecs::Entity target = _world->Get<MovementTarget>(carrier).TargetEntity;
        // The target entity can be destroyed while the carrier still refers to it, so its
        // components are read only after this check.
        if (_world->IsAlive(target)) {
            MoveToTarget(_world->Get<Navigation>(carrier), target);
        }
    }
}

void MoveCarrierToTarget::MoveToTarget(const Navigation& navigation, platform::ecs::Entity target) {
    platform::NavigationAgent* agent = navigation.Agent.Get();
    if (agent == nullptr || !agent->IsOnMesh() || !_world->Has<Core::SceneView>(target)) {
        return;
    }
    const platform::SceneObject* targetObject =
        _world->Get<Core::SceneView>(target).SceneObject.Get();
    if (targetObject == nullptr) {
        return;
    }
    agent->stoppingDistance = navigation.StoppingDistance;
    agent->speed = MaxSpeedWithUpgrades(navigation.MaxSpeedWithoutUpgrades);
    const glm::vec3 targetPosition = targetObject->GetTransform().Position();
    // A set stand point replaces only the destination; targetPosition is still needed for the
    // direction to look in.
    glm::vec3 destination = targetPosition;
    if (_world->Has<MovementTargetsForNPC>(target)) {
        if (const platform::SceneObject* stand =
                _world->Get<MovementTargetsForNPC>(target).CarrierTargetTransform.Get()) {
            destination = stand->GetTransform().Position();
        }
    }
    AgentSteering::Walk(*agent, destination);
    if (AgentSteering::CanRotate(*agent, MinimumDistanceToTargetToRotate)) {
        AgentSteering::RotateToTargetLook(
            *agent, AgentSteering::LookFromStandPoint(destination, targetPosition),
            _time->DeltaTime);
    }
}

}  // namespace Modules::ArcadeIdleMechanic
