#include "game/combat/ultimates/ultimate_config.h"

namespace Modules::MV::Ultimates {
namespace {

// Bounds that keep designer numbers meaningful: a health change beyond any unit's health, an
// hour of reload, a minute of push.
constexpr float kMaxDamage = 1.0e6f;
constexpr float kMaxReload = 3600.0f;
constexpr float kMaxPushForce = 1000.0f;
constexpr float kMaxPushTime = 60.0f;

}  // namespace

std::optional<platform::reflect::FieldProblem> UltimateConfig::CheckRead() const {
    using Shooting::AttackAreas::CheckNumber;
    if (auto problem = CheckNumber("/DamageValue", DamageValue, -kMaxDamage, kMaxDamage)) {
        return problem;
    }
    if (auto problem = CheckNumber("/ReloadTime", ReloadTime, 0.0f, kMaxReload)) {
        return problem;
    }
    if (auto problem = CheckNumber("/DeBuffValue", DeBuffValue, -kMaxPushForce, kMaxPushForce)) {
        return problem;
    }
    return CheckNumber("/DeBuffDuration", DeBuffDuration, 0.0f, kMaxPushTime);
}

float UltimateConfig::DamageRadius() const {
    const auto* area = AttackAreaConfig.Get();
    return area != nullptr ? area->DamageRadius : 0.0f;
}

AttackAreaType UltimateConfig::AreaType() const {
    const auto* area = AttackAreaConfig.Get();
    return area != nullptr ? area->AttackAreaType : AttackAreaType::Circle;
}

}  // namespace Modules::MV::Ultimates
