#pragma once

#include <string>
#include <vector>

#include "platform/scene/scene_component.h"

namespace platform {
class SceneObject;
}

namespace Modules::MV::Utilities {

// One identifier a level gets wrong: the object that carries it and the error line.
struct LevelUidProblem {
    const platform::SceneObject* object = nullptr;
    std::string message;
};

// On a level's root: when created, reports the item sources and waves of the level whose UID is
// empty or repeats one seen before, one error line each. It only reports; the level still plays.
class LevelValidator final : public platform::SceneComponent {
public:
    // The identifier problems of the level made of these roots (inactive objects included):
    // item sources first, then waves, each kind in tree order.
    static std::vector<LevelUidProblem> Check(
        const std::vector<const platform::SceneObject*>& roots);

    void Awake() override;
};

}  // namespace Modules::MV::Utilities
