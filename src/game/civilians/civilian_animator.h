#pragma once

#include "game/combat/animations/unit_animations_component.h"

namespace Modules::MV {

// A civilian's animations: those of any unit, and the thank-you of a rescued civilian.
class CivilianAnimator final : public Animations::UnitAnimationsComponent {
public:
    static constexpr const char* HappyTrigger = "HappyTrigger";

    void ShowGratitude();
};

}  // namespace Modules::MV
