#pragma once

#include "game/combat/assistants/assistant_signals.h"
#include "game/combat/assistants/assistants_config.h"
#include "platform/core/object.h"

namespace Modules::MV::PlayerAssistants {

// An ally of the player.
struct Assistant {
    platform::Ref<AssistantsConfig> AssistantConfig;

    template <class V>
    void Fields(V& v) {
        v("AssistantConfig", AssistantConfig);
    }
};

// The assistant is down (its death was handled).
struct AssistantStunTag {};

}  // namespace Modules::MV::PlayerAssistants
