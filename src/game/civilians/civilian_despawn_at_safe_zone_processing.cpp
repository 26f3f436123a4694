/*
 * Removes escaping civilians once they are close to a safe zone. Run measures each civilian
 * against the zones with NearSafeZone and passes those in range to Despawn. The reward's entity is
 * deleted there and then, while the civilian is only tagged with DestroyTag and its removal is
 * left to whatever handles that tag.
 */
#include "game/civilians/civilian_despawn_at_safe_zone_processing.h"

#include "core/view_binding/scene_view.h"
#include "game/civilians/civilian_components.h"
#include "game/civilians/civilian_reward.h"
#include "game/combat/navigation/navigation_components.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "shared/utils/utils.h"

namespace Modules::MV {

void CivilianDespawnAtSafeZoneProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    // Excluding DestroyTag keeps a civilian that is tagged but still present from being despawned
    // a second time.
    _civilians = &resolver.Filter<Civilian>()
                      .Inc<EscapingStateTag>()
                      .Inc<Core::SceneView>()
                      .Inc<Navigations::Navigation>()
                      .Inc<ResourceSourceRef>()
                      .Exc<Shared::DestroyTag>()
                      .End();
    _safeZones = &resolver.Filter<UnlockableZones::SafeZoneTag>().Inc<Core::SceneView>().End();
}

void CivilianDespawnAtSafeZoneProcessing::Run() {
    for (platform::ecs::Entity civilian : *_civilians) {
        const platform::SceneObject* object =
            _world->Get<Core::SceneView>(civilian).SceneObject.Get();
        if (object == nullptr) {
            continue;
        }
        // The setting is already a squared distance: a value of 4 means a range of 2 units.
        const float squareRadius = _world->Get<Civilian>(civilian)
                                       .CivilianParamaters.DistanceToSafeZoneDespawnSquareRadius;
        if (NearSafeZone(object->GetTransform().Position(), squareRadius)) {
            Despawn(civilian);
        }
    }
}

bool CivilianDespawnAtSafeZoneProcessing::NearSafeZone(const glm::vec3& position,
                                                       float squareRadius) const {
    for (platform::ecs::Entity zone : *_safeZones) {
        const platform::SceneObject* object = _world->Get<Core::SceneView>(zone).SceneObject.Get();
        if (object == nullptr) {
            continue;
        }
        const glm::vec3 offset = object->GetTransform().Position() - position;
        // Squared lengths are compared, so no root is needed, and height counts as well. With
        // squareRadius 4, an offset of (1, 0, 1) gives 2 and is near, while (2, 0, 0) gives 4 and
        // is not, because the test is strict. A radius of 0 therefore matches nothing.
        if (glm::dot(offset, offset) < squareRadius) {
            return true;
        }
    }
    return false;
}

void CivilianDespawnAtSafeZoneProcessing::Despawn(platform::ecs::Entity civilian) {
    const platform::ecs::Entity reward = RewardEntityOf(
        *_world, _world->Get<ResourceSourceRef>(civilian).ResourceSourceObject.Get());
    // RewardEntityOf returns the null entity when the reward is gone or not bound, and this check
    // then skips the deletion.
    if (_world->IsAlive(reward)) {
        _world->DelEntity(reward);
    }
    _world->GetOrAdd<Shared::DestroyTag>(civilian);
}

}  // namespace Modules::MV
