#pragma once

#include <string>
#include <vector>

#include "platform/core/random.h"

namespace Modules::Core {

// A persisted permutation of 0..m-1 that the level list walks through in cycles. A new cycle
// never starts with the id that ended the previous one; the entry in play at the last save
// keeps its place across restarts.
class RandomIDShuffle {
public:
    static constexpr const char* LAST_ID_VALUE_SAVE_KEY = "M_QV_SHUFFLE_last_id_value_";
    static constexpr const char* LAST_VALUE_SAVE_KEY = "M_QV_SHUFFLE_last_value_";

    RandomIDShuffle(std::string saveKey, int count);

    int Get(int id);
    void Shuffle();
    void Save() const;
    void Load();

    int Current = 0;
    std::vector<int> IDS;

private:
    int Count() const { return static_cast<int>(IDS.size()); }

    std::string _saveKey;
    platform::Random _random;
    // The order drawn at creation (nothing stored) and not used yet: reshuffling it at the first
    // cycle start would lose its guarantee of not repeating the list's last level.
    bool _freshOrder = false;
};

}  // namespace Modules::Core
