#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"

namespace Modules::ArcadeIdleMechanic {

// One upgrade: its value grows by `valueIncreasePerLevel` (percent or count) per level.
struct UpgradesParameters {
    int upgradeId = 0;
    std::string description;
    int valueIncreasePerLevel = 0;
    std::vector<int> pricesByLevel;  // index k: the price of going from level k to k + 1

    template <class V>
    void Fields(V& v) {
        v("upgradeId", upgradeId);
        v("description", description);
        v("valueIncreasePerLevel", valueIncreasePerLevel);
        v("pricesByLevel", pricesByLevel);
    }
};

// The upgrades in id order: entry i describes upgrade i.
class UpgradesConfig final : public platform::Object {
public:
    std::vector<UpgradesParameters> upgrades;

    template <class V>
    void Fields(V& v) {
        v("upgrades", upgrades);
    }
};

}  // namespace Modules::ArcadeIdleMechanic
