#pragma once

namespace Modules::MV::PlayerAssistants {

// On an entity of its own: stand every assistant up, at a gathering point next to the player
// unless NotChangePosition, with the respawn effect unless NotVfx; destroyed when handled.
struct AssistantRespawnSignal {
    bool NotChangePosition = false;
    bool NotVfx = false;

    template <class V>
    void Fields(V& v) {
        v("NotChangePosition", NotChangePosition);
        v("NotVfx", NotVfx);
    }
};

}  // namespace Modules::MV::PlayerAssistants
