#pragma once

#include <string>

#include "game/combat/ultimates/ultimate_types.h"
#include "platform/assets/object_template.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"

namespace Modules::MV::Ultimates {

class AttackUltimateUI;

// The entity owns the ultimate of this type, with its casting feedback.
struct UltimateOwner {
    Ultimates::UltimateType UltimateType = Ultimates::UltimateType::Player;
    platform::AssetRef<platform::ObjectTemplate> CasterCastingVFX;
    platform::AssetRef<platform::ObjectTemplate> TargetAffectedVFX;
    std::string CastingAnimationName;

    template <class V>
    void Fields(V& v) {
        v("UltimateType", UltimateType);
        v("CastingAnimationName", CastingAnimationName);
    }
};

// Registers an ultimate button, on an entity of its own.
struct AttackUltimateView {
    platform::Ref<AttackUltimateUI> View;

    template <class V>
    void Fields(V& v) {
        v("View", View);
    }
};

}  // namespace Modules::MV::Ultimates
