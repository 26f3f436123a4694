#pragma once

#include <optional>
#include <string>

#include "game/combat/attack_areas/attack_area_config.h"
#include "game/combat/ultimates/ultimate_types.h"
#include "platform/assets/object_template.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"
#include "platform/reflect/fields.h"

namespace Modules::MV::Ultimates {

// One ultimate (designer data): whose it is, what it does, how long it reloads, whether it is
// aimed, and its casting effects and animation.
class UltimateConfig final : public platform::Object {
public:
    Ultimates::UltimateType UltimateType = Ultimates::UltimateType::Player;
    // Damage to each enemy hit (area), or health taken from each ally (instant; negative heals).
    float DamageValue = 0.0f;
    float ReloadTime = 0.0f;  // seconds, 0 or more
    DeBuffType DebuffType = DeBuffType::None;
    float DeBuffValue = 0.0f;     // push force added (Push)
    float DeBuffDuration = 0.0f;  // push seconds added (Push), 0 or more
    bool RequiresAiming = false;  // true: an area attack aimed with a finger; false: instant
    platform::AssetRef<Shooting::AttackAreas::AttackAreaConfig> AttackAreaConfig;
    platform::AssetRef<platform::ObjectTemplate> CasterCastingVFX;
    platform::AssetRef<platform::ObjectTemplate> TargetAffectedVFX;
    std::string CastingAnimationName;  // a trigger of the owner's animator; empty: none

    template <class V>
    void Fields(V& v) {
        v("UltimateType", UltimateType);
        v("DamageValue", DamageValue);
        v("ReloadTime", ReloadTime);
        v("DebuffType", DebuffType);
        v("DeBuffValue", DeBuffValue);
        v("DeBuffDuration", DeBuffDuration);
        v("RequiresAiming", RequiresAiming);
        v("AttackAreaConfig", AttackAreaConfig);
        v("CasterCastingVFX", CasterCastingVFX);
        v("TargetAffectedVFX", TargetAffectedVFX);
        v("CastingAnimationName", CastingAnimationName);
    }
    std::optional<platform::reflect::FieldProblem> CheckRead() const;

    // The area's radius and shape; a config without an area acts on nothing around it.
    float DamageRadius() const;
    AttackAreaType AreaType() const;
};

}  // namespace Modules::MV::Ultimates
