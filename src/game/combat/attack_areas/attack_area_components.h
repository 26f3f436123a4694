#pragma once

#include <string>

#include <glm/glm.hpp>

#include "game/combat/ultimates/ultimate_types.h"
#include "platform/assets/object_template.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"

namespace Modules::MV::Shooting::AttackAreas {

class CanAttackAreaComponent;

// An owner able to fire an area attack. Pivot and Direction hold the current aim;
// ReloadCountdown is set to ReloadTime when an attack is released.
struct AttackArea {
    platform::Ref<CanAttackAreaComponent> View;
    glm::vec3 Pivot{0.0f};
    glm::vec3 Direction{0.0f};
    float ReloadCountdown = 0.0f;
    float DamageValue = 0.0f;
    float DamageRadius = 0.0f;
    float ReloadTime = 0.0f;
    Ultimates::DeBuffType DebuffType = Ultimates::DeBuffType::None;
    float DeBuffValue = 0.0f;
    float DeBuffDuration = 0.0f;
    Ultimates::AttackAreaType AreaType = Ultimates::AttackAreaType::Circle;
    platform::AssetRef<platform::ObjectTemplate> CasterCastingVFX;
    platform::AssetRef<platform::ObjectTemplate> TargetAffectedVFX;
    std::string CastingAnimationName;

    template <class V>
    void Fields(V& v) {
        v.State("Pivot", Pivot);
        v.State("Direction", Direction);
        v.State("ReloadCountdown", ReloadCountdown);
        v.State("DamageValue", DamageValue);
        v.State("DamageRadius", DamageRadius);
        v.State("ReloadTime", ReloadTime);
        v.State("DebuffType", DebuffType);
        v.State("DeBuffValue", DeBuffValue);
        v.State("DeBuffDuration", DeBuffDuration);
        v.State("AreaType", AreaType);
    }
};

// The owner is aiming its area attack.
struct AttackAreaAimTag {};

}  // namespace Modules::MV::Shooting::AttackAreas
