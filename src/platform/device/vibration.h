#pragma once

namespace platform {

// Device vibration: a short rumble on the first haptic device SDL offers, or nothing where
// there is none (headless runs, desktops). Every request is counted either way.
class Vibration {
public:
    // Opens the first haptic device, if any; windowed runs call this once at start.
    static void OpenDevice();
    static void CloseDevice();
    static void Vibrate();
    static int Count();
    static bool HasDevice();
};

}  // namespace platform
