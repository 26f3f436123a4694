/*
 * Keeps designer-supplied navigation values within the ranges the build accepts and derives the
 * tile size in whole cells. Checked walks one table of limits through member pointers, so a new
 * setting needs a row there to be checked at all.
 */
#include "platform/navigation/navigation_settings.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/log/log.h"

namespace platform {
namespace {

struct Limit {
    const char* name;
    float NavigationSettings::*field;
    float min;
    float max;
};

constexpr Limit kLimits[] = {
    {"agentRadius", &NavigationSettings::agentRadius, 0.0f, 10.0f},
    {"agentHeight", &NavigationSettings::agentHeight, 0.1f, 50.0f},
    {"agentMaxClimb", &NavigationSettings::agentMaxClimb, 0.0f, 10.0f},
    {"agentMaxSlope", &NavigationSettings::agentMaxSlope, 0.0f, 89.0f},
    {"cellSize", &NavigationSettings::cellSize, 0.05f, 2.0f},
    {"cellHeight", &NavigationSettings::cellHeight, 0.01f, 2.0f},
    {"tileSize", &NavigationSettings::tileSize, 1.0f, 256.0f},
};

}  // namespace

NavigationSettings NavigationSettings::Checked(const std::string& address) const {
    const NavigationSettings defaults;
    NavigationSettings checked = *this;
    for (const Limit& limit : kLimits) {
        float value = checked.*limit.field;
        // Both ends of the range are allowed. NaN and infinity fail isfinite and fall back to the
        // default like any other bad value; the other fields keep theirs.
        if (std::isfinite(value) && value >= limit.min && value <= limit.max) {
            continue;
        }
        Log::Error(fmt::format("{}: /{} must be a number from {} to {}, got {}; using {}", address,
                               limit.name, limit.min, limit.max, value, defaults.*limit.field));
        checked.*limit.field = defaults.*limit.field;
    }
    return checked;
}

int NavigationSettings::TileCells() const {
    // The defaults give 16 / 0.25 = 64 cells. A tileSize of 1 with a cellSize of 2 is raised to 8
    // cells, so TileWorldSize is then 16, not 1; callers need that value rather than tileSize.
    return std::clamp(static_cast<int>(std::lround(tileSize / cellSize)), 8, 512);
}

}  // namespace platform
