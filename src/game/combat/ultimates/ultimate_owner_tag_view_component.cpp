/*
 * Copies an ultimate's type and casting feedback from the config to the unit's entity, where the
 * effectors and the button processing find it as UltimateOwner.
 */
#include "game/combat/ultimates/ultimate_owner_tag_view_component.h"

#include "game/combat/ultimates/ultimate_components.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::Ultimates {

void UltimateOwnerTagViewComponent::EntityInit(platform::ecs::Entity entity,
                                               platform::ecs::World& world, bool) {
    const UltimateConfig* config = _config.Get();
    // Without a config no UltimateOwner is added, so the owner filters pass this unit over.
    if (config == nullptr) {
        platform::Log::Error(">>> " + GetObject().Path() +
                             ": UltimateOwnerTagViewComponent has no _config, so it owns no "
                             "ultimate");
        return;
    }
    // An UltimateOwner already present is reused, with its four fields overwritten.
    UltimateOwner& owner = world.GetOrAdd<UltimateOwner>(entity);
    owner.UltimateType = config->UltimateType;
    owner.CasterCastingVFX = config->CasterCastingVFX;
    owner.TargetAffectedVFX = config->TargetAffectedVFX;
    owner.CastingAnimationName = config->CastingAnimationName;
}

}  // namespace Modules::MV::Ultimates
