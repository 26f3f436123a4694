/*
 * Looks up a number in a piecewise-linear table: a value first selects one entry, then is clamped
 * to and interpolated within it. The lookup relies on ascending Min, so both ways of editing the
 * list end in Sort.
 */
#include "shared/upgradables/mapping_range.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Modules::Shared {

float MappingRangeEntry::GetRangedValue(float value) const {
    float clamped = value;
    if (clamped < Min) {
        clamped = Min;
    } else if (clamped > Max) {
        clamped = Max;
    }
    // Keeps the division below from dividing by zero.
    if (Max == Min) {
        return MinValue;
    }
    // With Min 10, Max 50, MinValue 0.5 and MaxValue 0, the value 30 gives 0.5 + 20 * -0.5 / 40 =
    // 0.25.
    return MinValue + (clamped - Min) * (MaxValue - MinValue) / (Max - Min);
}

void MappingRange::AddEntry(MappingRangeEntry entry) {
    _entries.push_back(std::move(entry));
    Sort();
}

void MappingRange::DeleteEntry(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _entries.size()) {
        throw std::out_of_range("MappingRange " + Name() + ": no entry at index " +
                                std::to_string(index));
    }
    _entries.erase(_entries.begin() + index);
    Sort();
}

void MappingRange::Sort() {
    // An entry whose Min is not a number goes last, so the order stays well defined.
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const MappingRangeEntry& a, const MappingRangeEntry& b) {
                         if (std::isnan(a.Min)) {
                             return false;
                         }
                         return std::isnan(b.Min) || a.Min < b.Min;
                     });
}

const MappingRangeEntry& MappingRange::GetRange(float value) const {
    if (_entries.empty()) {
        throw std::out_of_range("MappingRange " + Name() + " has no entries");
    }
    const MappingRangeEntry* range = &_entries.front();
    // The scan keeps overwriting the match, so the highest Min below the value wins. With Mins 0
    // and 10, the value 10 still belongs to the first entry.
    for (const MappingRangeEntry& entry : _entries) {
        if (entry.Min < value) {
            range = &entry;
        }
    }
    return *range;
}

float MappingRange::GetRangedValue(float value) const {
    return GetRange(value).GetRangedValue(value);
}

}  // namespace Modules::Shared
