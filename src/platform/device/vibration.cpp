/*
 * Plays one fixed rumble on a process-wide SDL haptic handle that stays null until OpenDevice
 * succeeds.
 */
#include "platform/device/vibration.h"

#include <SDL.h>

#include "platform/log/log.h"

namespace platform {
namespace {
int g_count = 0;
SDL_Haptic* g_haptic = nullptr;
}  // namespace

void Vibration::OpenDevice() {
    if (g_haptic != nullptr) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) {
        return;
    }
    g_haptic = SDL_HapticOpen(0);
    // A device that opens but cannot rumble is closed again, so a non-null handle means that
    // rumble is ready.
    if (g_haptic != nullptr && SDL_HapticRumbleInit(g_haptic) != 0) {
        SDL_HapticClose(g_haptic);
        g_haptic = nullptr;
    }
    if (g_haptic != nullptr) {
        Log::Info(std::string("Vibration: using ") + SDL_HapticName(0));
    }
}

void Vibration::CloseDevice() {
    if (g_haptic != nullptr) {
        SDL_HapticClose(g_haptic);
        g_haptic = nullptr;
    }
}

void Vibration::Vibrate() {
    ++g_count;
    if (g_haptic != nullptr) {
        // Strength runs from 0 to 1 and length is in milliseconds: three quarters for 0.15
        // seconds.
        SDL_HapticRumblePlay(g_haptic, 0.75f, 150);
    }
}

int Vibration::Count() {
    return g_count;
}

bool Vibration::HasDevice() {
    return g_haptic != nullptr;
}

}  // namespace platform
