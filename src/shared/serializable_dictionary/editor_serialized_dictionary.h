#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

#include "shared/serializable_dictionary/designer_data_visitor.h"

namespace Modules::Shared {

// A key-to-value map (it is a std::map itself) whose stored form is two parallel lists,
// `keyData` and `valueData`:
//
//     {"keyData": ["Money", "Supplies"], "valueData": [3, 5]}
//
// Reading designer data rebuilds the map from the first min(length) pairs of the lists (a
// repeated key keeps its last value); a list the data leaves out is taken from the map's current
// pairs, so an override may change the keys or the values alone. Every other field visitor sees the
// lists built from the map, and values it changes (references pointed at clones) are taken back
// into the map. Pairs are kept in key order.
template <class TKey, class TValue>
class EditorSerializedDictionary : public std::map<TKey, TValue> {
public:
    using Map = std::map<TKey, TValue>;
    using Map::Map;

    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    // Before saving: the lists are refilled with the map's pairs, in order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : static_cast<const Map&>(*this)) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    // After loading: the map is rebuilt from the pairs both lists have; extra entries of the
    // longer list are ignored.
    void OnAfterDeserialize() {
        Map::clear();
        const size_t count = std::min(keyData.size(), valueData.size());
        for (size_t i = 0; i < count; ++i) {
            Map::insert_or_assign(keyData[i], valueData[i]);
        }
    }

    template <class V>
    void Fields(V& v) {
        OnBeforeSerialize();
        v("keyData", keyData);
        v("valueData", valueData);
        if constexpr (IsDesignerDataReader<V>) {
            OnAfterDeserialize();
        } else if (valueData.size() == Map::size()) {
            size_t i = 0;
            for (auto& [key, value] : static_cast<Map&>(*this)) {
                value = valueData[i++];
            }
        }
    }
};

}  // namespace Modules::Shared
