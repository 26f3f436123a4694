#pragma once

namespace platform {

enum class JoystickSize { Small = 0, Normal = 1, Large = 2 };

// The player's comfort choices as the rest of the game reads them, one copy per run. The
// settings screen's owner writes them; anything that moves the camera, flashes the screen,
// slows time for effect, or places a button near a screen edge reads them here.
struct ComfortSettings {
    // No camera shake, no screen flashes, effects in slow motion kept short.
    bool reducedMotion = false;
    // Buttons anchored to one side of the screen sit on the other.
    bool leftHanded = false;
    JoystickSize joystickSize = JoystickSize::Normal;

    // What the joystick's radius is multiplied by.
    float JoystickScale() const;

    // The current run's settings; defaults outside a run.
    static const ComfortSettings& Current();
    static ComfortSettings& Edit();
};

}  // namespace platform
