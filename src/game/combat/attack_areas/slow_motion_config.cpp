/*
 * Checks the ranges of the slow-motion settings.
 */
#include "game/combat/attack_areas/slow_motion_config.h"

#include "game/combat/attack_areas/attack_area_config.h"

namespace Modules::MV::Shooting::AttackAreas {

// An easing longer than this would outlast the aim itself.
constexpr float kMaxEasing = 10.0f;

// Stops at the first field out of range, so one call reports at most one problem, in the order
// scale, easing down, easing back.
std::optional<platform::reflect::FieldProblem> SlowMotionConfig::CheckRead() const {
    if (auto problem = CheckNumber("/TimeScaleMinValue", TimeScaleMinValue, 0.0f, 1.0f)) {
        return problem;
    }
    if (auto problem = CheckNumber("/TimeScaleDurationOn", TimeScaleDurationOn, 0.0f, kMaxEasing)) {
        return problem;
    }
    return CheckNumber("/TimeScaleDurationOff", TimeScaleDurationOff, 0.0f, kMaxEasing);
}

}  // namespace Modules::MV::Shooting::AttackAreas
