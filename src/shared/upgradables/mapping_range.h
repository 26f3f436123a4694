#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/object.h"
#include "platform/reflect/json_reader.h"

namespace Modules::Shared {

// One piece of a piecewise-linear mapping: the input interval [Min, Max] maps linearly onto the
// output interval [MinValue, MaxValue].
struct MappingRangeEntry {
    std::string Id;
    float Min = 0.0f;
    float Max = 0.0f;
    float MinValue = 0.0f;
    float MaxValue = 0.0f;

    // The value clamped into [Min, Max], then mapped linearly onto [MinValue, MaxValue]. An
    // entry whose Min equals its Max maps every value to MinValue.
    float GetRangedValue(float value) const;

    template <class V>
    void Fields(V& v) {
        v("Id", Id);
        v("Min", Min);
        v("Max", Max);
        v("MinValue", MinValue);
        v("MaxValue", MaxValue);
    }
};

// Designer data: a piecewise-linear mapping made of entries kept sorted by Min.
//
//     {"type": "MappingRange", "_entries": [
//         {"Id": "near", "Min": 0, "Max": 10, "MinValue": 1, "MaxValue": 0.5},
//         {"Id": "far", "Min": 10, "Max": 50, "MinValue": 0.5, "MaxValue": 0}]}
//
// Entries read from designer data are sorted as they are read.
class MappingRange : public platform::Object {
public:
    // Add or remove an entry, then sort. DeleteEntry raises std::out_of_range when there is no
    // entry at `index`.
    void AddEntry(MappingRangeEntry entry);
    void DeleteEntry(int index);
    // The editor command "Sort": entries by Min, ascending; entries with equal Min keep their
    // order.
    void Sort();
    const std::vector<MappingRangeEntry>& GetEntries() const { return _entries; }

    // The entry that applies to `value`: the last one whose Min is strictly below it, or the
    // first entry when there is none. Raises std::out_of_range when there are no entries.
    const MappingRangeEntry& GetRange(float value) const;
    // The value mapped by the entry that applies to it.
    float GetRangedValue(float value) const;

    template <class V>
    void Fields(V& v) {
        v("_entries", _entries);
        if constexpr (std::is_same_v<V, platform::reflect::JsonReader>) {
            Sort();
        }
    }

private:
    std::vector<MappingRangeEntry> _entries;
};

}  // namespace Modules::Shared
