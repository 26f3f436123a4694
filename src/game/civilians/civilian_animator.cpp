/*
 * Fires the thank-you animation by setting its trigger.
 */
#include "game/civilians/civilian_animator.h"

namespace Modules::MV {

void CivilianAnimator::ShowGratitude() {
    SetTrigger(HappyTrigger);
}

}  // namespace Modules::MV
