#pragma once

#include <utility>

#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"

namespace Modules::MV::Utilities {

enum class FreezeAxis { Forward = 0, Up = 1, Right = 2 };

// Pins its object's orientation to a world axis: every frame, after all updates, the object's
// rotation becomes the shortest-arc rotation that carries its current forward direction onto
// the axis (Forward +z, Up +y, Right +x).
class RotationFreeze final : public platform::SceneComponent {
public:
    FreezeAxis _axis = FreezeAxis::Forward;

    template <class V>
    void Fields(V& v) {
        v("_axis", _axis);
    }

    void LateUpdate() override;

private:
    bool _reported = false;  // an axis that names no direction is reported once
};

}  // namespace Modules::MV::Utilities

template <>
struct platform::reflect::EnumEntries<Modules::MV::Utilities::FreezeAxis> {
    using FreezeAxis = Modules::MV::Utilities::FreezeAxis;
    static constexpr std::pair<FreezeAxis, const char*> entries[] = {
        {FreezeAxis::Forward, "Forward"}, {FreezeAxis::Up, "Up"}, {FreezeAxis::Right, "Right"}};
};
