#pragma once

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/reflect/fields.h"
#include "platform/settings/comfort_settings.h"

namespace Modules::Shared {

class JoystickPanel;

// The one joystick entity's value.
struct JoystickData {
    glm::vec2 Input{0.0f};         // each axis -1..1, length at most 1
    glm::vec2 BodyPosition{0.0f};  // screen pixels of the joystick's centre
    glm::vec2 InputDelta{0.0f};    // previous Input minus the new one

    template <class V>
    void Fields(V& v) {
        v("Input", Input);
        v("BodyPosition", BodyPosition);
        v("InputDelta", InputDelta);
    }
};

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

// On the screen entity of the screen that shows the joystick.
struct JoystickPanelView {
    platform::Ref<JoystickPanel> View;

    template <class V>
    void Fields(V& v) {
        v("View", View);
    }
};

// Designer data of the floating joystick. DeadZone and MoveThreshold are in radii.
class JoystickConfig final : public platform::Object {
public:
    bool isEnabled = true;
    float HandleRange = 1.0f;
    float DeadZone = 0.0f;
    AxisOptions axisOptions = AxisOptions::Both;
    bool SnapX = false;
    bool SnapY = false;
    float Radius = 128.0f;  // screen pixels
    bool isDynamic = false;
    float MoveThreshold = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("isEnabled", isEnabled);
        v("HandleRange", HandleRange);
        v("DeadZone", DeadZone);
        v("axisOptions", axisOptions);
        v("SnapX", SnapX);
        v("SnapY", SnapY);
        v("Radius", Radius);
        v("isDynamic", isDynamic);
        v("MoveThreshold", MoveThreshold);
    }

    // The radius the stick works with: the designer's, sized by the player's joystick setting.
    float EffectiveRadius() const {
        return Radius * platform::ComfortSettings::Current().JoystickScale();
    }
};

}  // namespace Modules::Shared

template <>
struct platform::reflect::EnumEntries<Modules::Shared::AxisOptions> {
    static constexpr std::pair<Modules::Shared::AxisOptions, const char*> entries[] = {
        {Modules::Shared::AxisOptions::Both, "Both"},
        {Modules::Shared::AxisOptions::Horizontal, "Horizontal"},
        {Modules::Shared::AxisOptions::Vertical, "Vertical"}};
};
