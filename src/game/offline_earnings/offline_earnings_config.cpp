/*
 * Validates the designer's numbers before the feature's systems use them. Problem() turns each
 * range check into a text, returns the first non-empty one in the order listed, and only then
 * compares the two away limits. An empty result means the config is usable; on anything else
 * GetSystems falls back to default settings.
 */
#include "game/offline_earnings/offline_earnings_config.h"

#include <cmath>

#include <fmt/format.h>

namespace Modules::MV::OfflineEarnings {
namespace {

// A year: an absence cap beyond it only hides a typo.
constexpr double kLongestAway = 365.0 * 24.0 * 60.0 * 60.0;

std::string OutOfRange(const char* field, double value, double low, double high) {
    if (std::isfinite(value) && value >= low && value <= high) {
        return "";
    }
    return fmt::format("{} is {:g}, expected {:g} to {:g}", field, value, low, high);
}

}  // namespace

std::string OfflineEarningsConfig::Problem() const {
    const std::string checks[] = {
        OutOfRange("_maxAwaySeconds", _maxAwaySeconds, 0.0, kLongestAway),
        OutOfRange("_minAwaySeconds", _minAwaySeconds, 0.0, kLongestAway),
        OutOfRange("_efficiency", _efficiency, 0.0, 1.0),
        OutOfRange("_incomeWindowSeconds", _incomeWindowSeconds, 1.0, kLongestAway),
        OutOfRange("_savePeriodSeconds", _savePeriodSeconds, 1.0, kLongestAway),
        OutOfRange("_countUpSeconds", _countUpSeconds, 0.0, 60.0),
    };
    for (const std::string& problem : checks) {
        if (!problem.empty()) {
            return problem;
        }
    }
    // Equal limits pass. A minimum of 120 with a maximum of 60 is reported here, though each value
    // passes its own range check.
    if (_minAwaySeconds > _maxAwaySeconds) {
        return fmt::format("_minAwaySeconds ({:g}) is above _maxAwaySeconds ({:g})",
                           _minAwaySeconds, _maxAwaySeconds);
    }
    return "";
}

}  // namespace Modules::MV::OfflineEarnings
