#include "platform/animation/animator_controller.h"

#include <cmath>

#include <fmt/format.h>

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

std::string AnimatorController::DurationProblem(const AnimatorTransition& transition) const {
    if (std::isfinite(transition.duration) && transition.duration >= 0.0f) {
        return "";
    }
    return "/transitions/" + std::to_string(&transition - transitions.data()) +
           fmt::format("/duration: expected a finite number of seconds, at least 0, got {}",
                       transition.duration);
}

}  // namespace platform
