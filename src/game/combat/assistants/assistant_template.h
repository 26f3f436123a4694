#pragma once

#include "core/view_binding/view_element.h"
#include "game/combat/assistants/assistants_config.h"
#include "game/combat/health/health_components.h"
#include "platform/core/asset_ref.h"

namespace Modules::MV::PlayerAssistants {

// The root of an ally: marks its entity as an assistant with its config.
class AssistantTemplate final : public Core::ViewElement, public Health::IMaxHealthSource {
public:
    platform::AssetRef<AssistantsConfig> _assistantsConfig;

    template <class V>
    void Fields(V& v) {
        ViewElement::Fields(v);
        v("_assistantsConfig", _assistantsConfig);
    }

    AssistantsConfig* config() const { return _assistantsConfig.Get(); }
    float MaxHealth() const override;

protected:
    void OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) override;
};

}  // namespace Modules::MV::PlayerAssistants
