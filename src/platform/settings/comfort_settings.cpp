/*
 * Turns the joystick size choice into a radius factor and finds the settings copy of the current
 * run.
 */
#include "platform/settings/comfort_settings.h"

#include "platform/app/runtime.h"

namespace platform {

float ComfortSettings::JoystickScale() const {
    switch (joystickSize) {
        case JoystickSize::Small:
            return 0.75f;
        case JoystickSize::Large:
            return 1.35f;
        case JoystickSize::Normal:
            break;
    }
    return 1.0f;
}

// The fallback is static, so the reference returned without a runtime stays valid after the call.
const ComfortSettings& ComfortSettings::Current() {
    static const ComfortSettings defaults;
    Runtime* runtime = Runtime::TryCurrent();
    return runtime != nullptr ? runtime->RunState<ComfortSettings>() : defaults;
}

ComfortSettings& ComfortSettings::Edit() {
    return Runtime::Current().RunState<ComfortSettings>();
}

}  // namespace platform
