#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/reflect/fields.h"

namespace Modules::ArcadeIdleMechanic {

// One upgrade: its value grows by `valueIncreasePerLevel` (percent or count) per level.
struct UpgradesParameters {
    int upgradeId = 0;
    std::string description;
    // May depict both increase in percents or in count.
    int valueIncreasePerLevel = 0;
    std::vector<int> pricesByLevel;  // index k: the price of going from level k to k + 1

    template <class V>
    void Fields(V& v) {
        v("upgradeId", upgradeId);
        v("description", description);
        v("valueIncreasePerLevel", valueIncreasePerLevel);
        v("pricesByLevel", pricesByLevel);
    }

    // A price below 0 would pay the player for buying.
    std::optional<platform::reflect::FieldProblem> CheckRead() const;
};

// The upgrades in id order: entry i describes upgrade i.
class UpgradesConfig final : public platform::Object {
public:
    std::vector<UpgradesParameters> upgrades;

    template <class V>
    void Fields(V& v) {
        v("upgrades", upgrades);
    }

    // Entry i must be upgrade i: the saved levels and the top levels are indexed by position.
    std::optional<platform::reflect::FieldProblem> CheckRead() const;
};

}  // namespace Modules::ArcadeIdleMechanic
