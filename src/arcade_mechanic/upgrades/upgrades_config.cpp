/*
 * Validates upgrade settings after reading: prices must not be negative, and each entry's id must
 * equal its position. Each check stops at the first bad value and returns its path with a message,
 * or nullopt when all values pass.
 */
#include "arcade_mechanic/upgrades/upgrades_config.h"

namespace Modules::ArcadeIdleMechanic {

std::optional<platform::reflect::FieldProblem> UpgradesParameters::CheckRead() const {
    for (size_t level = 0; level < pricesByLevel.size(); ++level) {
        if (pricesByLevel[level] < 0) {
            return platform::reflect::FieldProblem{
                "/pricesByLevel/" + std::to_string(level),
                "expected a price of 0 or more, got " + std::to_string(pricesByLevel[level])};
        }
    }
    return std::nullopt;
}

std::optional<platform::reflect::FieldProblem> UpgradesConfig::CheckRead() const {
    for (size_t index = 0; index < upgrades.size(); ++index) {
        // Top levels are looked up by position but prices by id, so the two must agree. Ids 0, 2
        // fail at /upgrades/1/upgradeId.
        if (upgrades[index].upgradeId != static_cast<int>(index)) {
            return platform::reflect::FieldProblem{
                "/upgrades/" + std::to_string(index) + "/upgradeId",
                "entry " + std::to_string(index) + " must describe upgrade " +
                    std::to_string(index) + ", got " + std::to_string(upgrades[index].upgradeId)};
        }
    }
    return std::nullopt;
}

}  // namespace Modules::ArcadeIdleMechanic
