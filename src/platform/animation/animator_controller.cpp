/*
 * Looks up states and parameters by name and judges the speeds, bounds and durations entered in a
 * controller. CheckRead turns down an unusable speed with a FieldProblem, while SpeedProblem and
 * DurationProblem return text that starts with the JSON path of the field, or an empty string. The
 * lookups return pointers into the controller's own vectors, so adding or removing elements can
 * leave those pointers dangling.
 */
#include "platform/animation/animator_controller.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/reflect/fields.h"

namespace platform {
namespace {

bool Finite(const std::optional<float>& bound) {
    return !bound || std::isfinite(*bound);
}

}  // namespace

std::optional<reflect::FieldProblem> AnimatorState::CheckRead() const {
    // NaN needs the finite test, because comparing it with kMaxSpeed is false. Negative speeds are
    // accepted, and so is exactly kMaxSpeed.
    if (!std::isfinite(speed) || std::fabs(speed) > kMaxSpeed) {
        return reflect::FieldProblem{
            "/speed", fmt::format("expected a speed from -{0} to {0}, got {1}", kMaxSpeed, speed)};
    }
    return std::nullopt;
}

// With bounds 0.5 and 2, a value of 25 gives 2, and NaN becomes 0 and is then raised to 0.5. If
// the bounds are the wrong way round, the upper one is applied last and wins.
float AnimatorState::SpeedFactor(float value) const {
    float factor = std::isnan(value) ? 0.0f : value;
    if (speedParameterMin && factor < *speedParameterMin) {
        factor = *speedParameterMin;
    }
    if (speedParameterMax && factor > *speedParameterMax) {
        factor = *speedParameterMax;
    }
    // An infinite value with no bound to stop it, or a bound that is itself not finite, ends as 0.
    return std::isfinite(factor) ? factor : 0.0f;
}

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

// A defaultState that matches no state falls back to the first one.
const AnimatorState* AnimatorController::DefaultState() const {
    if (const AnimatorState* named = FindState(defaultState)) {
        return named;
    }
    return states.empty() ? nullptr : &states.front();
}

std::string AnimatorController::SpeedProblem(const AnimatorState& state) const {
    // The index comes from the element's address, so `state` must be an element of `states`, not a
    // copy. The third state gives "/states/2/speed: ".
    auto at = [&](const char* key) {
        return "/states/" + std::to_string(&state - states.data()) + "/" + key + ": ";
    };
    if (!std::isfinite(state.speed)) {
        return at("speed") + "expected a finite number";
    }
    if (!state.speedParameter.empty()) {
        const AnimatorParameter* parameter = FindParameter(state.speedParameter);
        if (parameter == nullptr) {
            return at("speedParameter") + "no parameter \"" + state.speedParameter + "\"";
        }
        if (parameter->type != AnimatorParameterType::Float) {
            return at("speedParameter") + "parameter \"" + parameter->name + "\" is a " +
                   reflect::EnumName(parameter->type) + ", not a Float";
        }
    }
    if (!Finite(state.speedParameterMin)) {
        return at("speedParameterMin") + "expected a finite number";
    }
    if (!Finite(state.speedParameterMax)) {
        return at("speedParameterMax") + "expected a finite number";
    }
    // Equal bounds pass and hold the factor at one value.
    if (state.speedParameterMin && state.speedParameterMax &&
        *state.speedParameterMin > *state.speedParameterMax) {
        return at("speedParameterMin") + fmt::format("{} is above speedParameterMax {}",
                                                     *state.speedParameterMin,
                                                     *state.speedParameterMax);
    }
    return "";
}

std::string AnimatorController::DurationProblem(const AnimatorTransition& transition) const {
    // Infinity is at least 0, so only the finite test refuses it.
    if (std::isfinite(transition.duration) && transition.duration >= 0.0f) {
        return "";
    }
    return "/transitions/" + std::to_string(&transition - transitions.data()) +
           fmt::format("/duration: expected a finite number of seconds, at least 0, got {}",
                       transition.duration);
}

}  // namespace platform
