/*
 * Turns a level into a number from a list, extending it geometrically past its end. The list is
 * edited value by value or replaced whole from the source text, which stays a separate field until
 * it is parsed.
 */
#include "shared/upgradables/upgradable_value.h"

#include <cmath>
#include <stdexcept>

#include "shared/upgradables/values_range.h"

namespace Modules::Shared {

float UpgradableValue::Value(int level) const {
    if (level < 0) {
        throw std::out_of_range("UpgradableValue " + Name() + ": no value for level " +
                                std::to_string(level));
    }
    if (_values.empty()) {
        throw std::out_of_range("UpgradableValue " + Name() + " lists no values");
    }
    const auto count = static_cast<int>(_values.size());
    if (level < count) {
        return _values[static_cast<size_t>(level)];
    }
    // The first level past the list already grows once: with values 10 and 15 and rate 1.5, level
    // 2 gives 22.5 and level 3 gives 33.75.
    const double growth = std::pow(static_cast<double>(_valueIncreaseRate), level - count + 1);
    return _values.back() * static_cast<float>(growth);
}

void UpgradableValue::AddValue(float value) {
    _values.push_back(value);
}

void UpgradableValue::DeleteValue(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _values.size()) {
        throw std::out_of_range("UpgradableValue " + Name() + ": no value at index " +
                                std::to_string(index));
    }
    _values.erase(_values.begin() + index);
}

void UpgradableValue::ValuesFromString() {
    // A parse error is thrown before the assignment happens.
    _values = ParseValuesRange(_valuesRange);
}

}  // namespace Modules::Shared
