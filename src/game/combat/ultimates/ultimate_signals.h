#pragma once

#include "game/combat/ultimates/ultimate_types.h"

namespace Modules::MV::Ultimates {

// One-frame, on an entity of its own: aiming of this type starts.
struct AttackAreaAimSignal {
    Ultimates::UltimateType UltimateType = Ultimates::UltimateType::Player;

    template <class V>
    void Fields(V& v) {
        v("UltimateType", UltimateType);
    }
};

// One-frame, on an entity of its own: the finger was lifted; fire the area attack of this type.
struct AttackAreaAimedSignal {
    Ultimates::UltimateType UltimateType = Ultimates::UltimateType::Player;

    template <class V>
    void Fields(V& v) {
        v("UltimateType", UltimateType);
    }
};

// One-frame, on the owner's entity: its area attack lands now.
struct AttackAreaShotSignal {};

// One-frame, on an entity of its own: apply an instant ultimate to the player and every living
// assistant (health minus DamageValue, so a negative value heals).
struct UltimateEffectOnAlliesSignal {
    float DamageValue = 0.0f;
    Ultimates::UltimateType UltimateType = Ultimates::UltimateType::Player;

    template <class V>
    void Fields(V& v) {
        v("DamageValue", DamageValue);
        v("UltimateType", UltimateType);
    }
};

// On an entity of its own: the finger that aimed an area attack of this type gave it up (dragged
// back onto its button); the buttons come back and the game speeds up again. Destroyed when
// handled.
struct AttackAreaAimCancelSignal {
    Ultimates::UltimateType UltimateType = Ultimates::UltimateType::Player;

    template <class V>
    void Fields(V& v) {
        v("UltimateType", UltimateType);
    }
};

// On an entity of its own: hide every ultimate button and cancel aiming; destroyed when handled.
struct UltimateViewHideSignal {};

}  // namespace Modules::MV::Ultimates
