/*
 * Turns a spawned scene object into a captive civilian: the base element spawns first, then the
 * Civilian data and the starting state are added, while the second component supplies the reward
 * reference that the gratitude step filters on.
 */
#include "game/civilians/civilian_template.h"

#include "game/civilians/civilian_components.h"
#include "platform/log/log.h"

namespace Modules::MV {

void CivilianTemplate::OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) {
    ViewElement::OnSpawn(entity, world);
    Civilian& civilian = world.GetOrAdd<Civilian>(entity);
    if (const CiviliansConfig* config = _civilianConfig.Get()) {
        // Copied, so a civilian keeps its values if the shared asset changes later. Without a
        // config the spawn still completes, after the error is logged.
        civilian.CivilianParamaters = config->civilianParamaters;
    } else {
        platform::Log::Error("CivilianTemplate on " + GetObject().Path() +
                             ": no CiviliansConfig is set (_civilianConfig)");
    }
    civilian.TextBubbleCanvas = _textCanvas;
    civilian.UniqueIdOnLevel = uniqueIdOnLevel;
    world.GetOrAdd<HeldCaptiveStateTag>(entity);
    world.GetOrAdd<CivilianStateEnterTag>(entity);
}

void ResourceSourceRefViewComponent::EntityInit(platform::ecs::Entity entity,
                                                platform::ecs::World& world, bool) {
    world.GetOrAdd<ResourceSourceRef>(entity).ResourceSourceObject = _resourceSourceObject;
}

}  // namespace Modules::MV
