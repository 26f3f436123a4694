/*
 * Puts the Assistant component on the entity when the view spawns and answers the maximum health
 * from the same config.
 */
#include "game/combat/assistants/assistant_template.h"

#include "game/combat/assistants/assistant_components.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::PlayerAssistants {

float AssistantTemplate::MaxHealth() const {
    const AssistantsConfig* assistants = config();
    return assistants != nullptr ? static_cast<float>(assistants->health) : 0.0f;
}

void AssistantTemplate::OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) {
    ViewElement::OnSpawn(entity, world);
    // A missing config is only logged: the component is still added, so readers of AssistantConfig
    // have to check it for null.
    if (config() == nullptr) {
        platform::Log::Error("AssistantTemplate on " + GetObject().Path() +
                             ": no AssistantsConfig is set (_assistantsConfig)");
    }
    world.GetOrAdd<Assistant>(entity).AssistantConfig = platform::Ref<AssistantsConfig>(config());
}

}  // namespace Modules::MV::PlayerAssistants
