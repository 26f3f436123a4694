#include "game/combat/attack_areas/attack_area_config.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace Modules::MV::Shooting::AttackAreas {

// Beyond this an area would cover every level many times over: a typo, not a design.
constexpr float kMaxRadius = 1000.0f;

std::optional<platform::reflect::FieldProblem> AttackAreaConfig::CheckRead() const {
    return CheckNumber("/DamageRadius", DamageRadius, 0.0f, kMaxRadius);
}

std::optional<platform::reflect::FieldProblem> CheckNumber(const char* path, float value,
                                                           float minimum, float maximum) {
    if (std::isfinite(value) && value >= minimum && value <= maximum) {
        return std::nullopt;
    }
    return platform::reflect::FieldProblem{
        path, fmt::format("expected a number from {} to {}, got {}", minimum, maximum, value)};
}

}  // namespace Modules::MV::Shooting::AttackAreas
