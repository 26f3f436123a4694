/*
 * Sends a civilian that starts escaping towards a safe zone. Run gathers signalled and spawn-time
 * entries, Enter reads the civilian's position from its scene object, and EnterEscapingState
 * writes the target and speed into a FollowToTarget component for navigation to act on. The target
 * is chosen once on entry and is not reconsidered here while the civilian runs.
 */
#include "game/civilians/civilian_escaping_state_enter_processing.h"

#include <limits>

#include "core/view_binding/scene_view.h"
#include "game/civilians/civilian_components.h"
#include "game/civilians/civilian_signals.h"
#include "game/combat/navigation/navigation_components.h"
#include "game/unlockable_zones/unlockable_zone_components.h"

namespace Modules::MV {

using UnlockableZones::SafeZoneTag;

void CivilianEscapingStateEnterProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signal = &resolver.Filter<Civilian>()
                   .Inc<EscapingStateTag>()
                   .Inc<CivilianStateEnterSignal>()
                   .Inc<Core::SceneView>()
                   .End();
    // Civilians that also carry the signal are left to the first filter, so the target is not
    // worked out twice in one run.
    _tag = &resolver.Filter<Civilian>()
                .Inc<EscapingStateTag>()
                .Inc<CivilianStateEnterTag>()
                .Inc<Core::SceneView>()
                .Exc<CivilianStateEnterSignal>()
                .End();
    _safeZones = &resolver.Filter<SafeZoneTag>().Inc<Core::SceneView>().End();
}

void CivilianEscapingStateEnterProcessing::Run() {
    for (platform::ecs::Entity civilian : *_signal) {
        Enter(civilian);
    }
    for (platform::ecs::Entity civilian : *_tag) {
        Enter(civilian);
    }
}

void CivilianEscapingStateEnterProcessing::Enter(platform::ecs::Entity civilianEntity) {
    const platform::SceneObject* object =
        _world->Get<Core::SceneView>(civilianEntity).SceneObject.Get();
    // Without a live scene object there is no position to measure from, so no follow order is
    // given.
    if (object == nullptr) {
        return;
    }
    EnterEscapingState(civilianEntity, _world->Get<Civilian>(civilianEntity).CivilianParamaters,
                       object->GetTransform().Position());
}

void CivilianEscapingStateEnterProcessing::EnterEscapingState(
    platform::ecs::Entity civilianEntity, const CivilianParameters& civilianParamaters,
    const glm::vec3& civilianPosition) {
    // An existing follow order is reused, and both its target and its speed are replaced.
    Navigations::FollowToTarget& follow =
        _world->GetOrAdd<Navigations::FollowToTarget>(civilianEntity);
    // This is the null entity when no zone has a live scene object; the component is added all the
    // same.
    follow.TargetEntity = NearestSafeZone(civilianPosition);
    follow.Speed = civilianParamaters.MovementSpeed;
}

platform::ecs::Entity CivilianEscapingStateEnterProcessing::NearestSafeZone(
    const glm::vec3& position) const {
    platform::ecs::Entity nearest = platform::ecs::NullEntity;
    // Starting from infinity lets the first zone at a finite distance win without a special case.
    float nearestSquareDistance = std::numeric_limits<float>::infinity();
    for (platform::ecs::Entity zone : *_safeZones) {
        const platform::SceneObject* object = _world->Get<Core::SceneView>(zone).SceneObject.Get();
        if (object == nullptr) {
            continue;
        }
        // Squared distances give the same order as real ones, without a root. For a civilian at
        // the origin, a zone at (3, 0, 4) gives 25 and one at (0, 0, 6) gives 36, so the first is
        // chosen in whichever order they are met.
        const glm::vec3 offset = object->GetTransform().Position() - position;
        const float squareDistance = glm::dot(offset, offset);
        // Strictly nearer: on equal distance the first zone met stays.
        if (squareDistance < nearestSquareDistance) {
            nearest = zone;
            nearestSquareDistance = squareDistance;
        }
    }
    return nearest;
}

}  // namespace Modules::MV
