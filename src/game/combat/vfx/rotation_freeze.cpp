/*
 * Each late update looks up the world direction of the configured axis and sets the object's
 * rotation from it and the current forward direction. When the value names no axis, the rotation
 * is left alone and one error is logged.
 */
#include "game/combat/vfx/rotation_freeze.h"

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/math.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::Utilities {
namespace {

// The world direction of an axis; none for a value that names no axis.
std::optional<glm::vec3> Direction(FreezeAxis axis) {
    switch (axis) {
        case FreezeAxis::Forward:
            return platform::kForward;
        case FreezeAxis::Up:
            return platform::kUp;
        case FreezeAxis::Right:
            return platform::kRight;
    }
    // An enum variable can hold a number without an enumerator, such as 3, which matches no case
    // and ends here.
    return std::nullopt;
}

}  // namespace

void RotationFreeze::LateUpdate() {
    const std::optional<glm::vec3> axis = Direction(_axis);
    if (!axis) {
        // The axis is looked up every frame, so without the flag a bad value would log every
        // frame.
        if (!_reported) {
            _reported = true;
            platform::Log::Error("RotationFreeze on " + GetObject().Path() + ": _axis " +
                                 std::to_string(static_cast<int>(_axis)) +
                                 " names no axis (Forward 0, Up 1, Right 2); the object is "
                                 "left as it is");
        }
        return;
    }
    platform::Transform& transform = GetTransform();
    transform.SetRotation(platform::FromToRotation(transform.Forward(), *axis));
}

}  // namespace Modules::MV::Utilities
