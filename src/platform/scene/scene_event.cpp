/*
 * Runs the wired calls of an event in list order, then the listeners added in code.
 */
#include "platform/scene/scene_event.h"

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace platform {

void SceneEvent::Invoke() const {
    for (const SceneEventCall& call : calls) {
        SceneObject* target = call.target.Get();
        // An empty target skips just this call; later calls and the listeners still run.
        if (target == nullptr) {
            continue;
        }
        if (call.action == "SetActive") {
            target->SetActive(call.value);
        } else if (call.action == "Send") {
            for (const auto& component : target->Components()) {
                if (auto* receiver = ComponentCast<ISceneEventReceiver>(component.get())) {
                    receiver->OnSceneEvent(call.argument);
                }
            }
        } else {
            Log::Error("Unknown scene event action \"" + call.action + "\" for " + target->Path());
        }
    }
    // Iterating over a copy lets a listener add others to this event; those first run at the next
    // Invoke.
    std::vector<std::function<void()>> listeners = _listeners;
    for (const auto& listener : listeners) {
        listener();
    }
}

}  // namespace platform
