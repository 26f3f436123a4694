/*
 * Gives calendar time from the system clock, or from a fixed start plus unscaled run time.
 */
#include "platform/app/wall_clock.h"

#include <chrono>
#include <cmath>

namespace platform {

int64_t SystemWallClock::NowUtcSeconds() const {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(since).count();
}

int64_t ScriptedWallClock::NowUtcSeconds() const {
    // Fractions are dropped: start 100 and 2.9 seconds give 102.
    return _start + static_cast<int64_t>(std::floor(_time.unscaledTime));
}

}  // namespace platform
