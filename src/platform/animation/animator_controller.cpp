#include "platform/animation/animator_controller.h"

namespace platform {

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const AnimatorState& state : states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const AnimatorParameter& parameter : parameters) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

const AnimatorState* AnimatorController::DefaultState() const {
    if (const AnimatorState* named = FindState(defaultState)) {
        return named;
    }
    return states.empty() ? nullptr : &states.front();
}

}  // namespace platform
