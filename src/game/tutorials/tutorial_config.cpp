/*
 * Looks a step up by a linear scan, so of duplicate ids the first wins.
 */
#include "game/tutorials/tutorial_config.h"

namespace Modules::MV {

const TutorialParameters* TutorialConfig::Find(int id) const {
    for (const TutorialParameters& step : _tutorials) {
        if (step.Id == id) {
            return &step;
        }
    }
    return nullptr;
}

}  // namespace Modules::MV
