/*
 * Turns a level into a 3-vector from a list, extending it past its end by a separate rate for each
 * axis. Parsing replaces the whole list with vectors built from the y and z texts, so x becomes 0
 * in all of them, whatever was listed before.
 */
#include "shared/upgradables/upgradable_vector.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "shared/upgradables/values_range.h"

namespace Modules::Shared {

glm::vec3 UpgradableVector::Value(int level) const {
    if (level < 0) {
        throw std::out_of_range("UpgradableVector " + Name() + ": no value for level " +
                                std::to_string(level));
    }
    if (_values.empty()) {
        throw std::out_of_range("UpgradableVector " + Name() + " lists no values");
    }
    const auto count = static_cast<int>(_values.size());
    if (level < count) {
        return _values[static_cast<size_t>(level)];
    }
    // Counts levels past the last listed one, so it is at least 1 here. With last vector (0, 2,
    // 4), rate (1, 1.5, 2) and two steps, the result is (0, 4.5, 16).
    const int steps = level - count + 1;
    glm::vec3 value = _values.back();
    for (int axis = 0; axis < 3; ++axis) {
        value[axis] *=
            static_cast<float>(std::pow(static_cast<double>(_valueIncreaseRate[axis]), steps));
    }
    return value;
}

void UpgradableVector::AddValue(const glm::vec3& value) {
    _values.push_back(value);
}

void UpgradableVector::DeleteValue(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _values.size()) {
        throw std::out_of_range("UpgradableVector " + Name() + ": no value at index " +
                                std::to_string(index));
    }
    _values.erase(_values.begin() + index);
}

void UpgradableVector::ValuesFromString() {
    // Both texts are read before anything changes, so a bad piece leaves the values as they were.
    const std::vector<float> y = ParseValuesRange(_YValuesRange);
    const std::vector<float> z = ParseValuesRange(_ZValuesRange);
    const size_t count = std::max(y.size(), z.size());
    std::vector<glm::vec3> values;
    values.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // The size - 1 is in range because ParseValuesRange returns at least one number or throws.
        // Texts "1 2 3" and "5" give (0, 1, 5), (0, 2, 5) and (0, 3, 5).
        values.emplace_back(0.0f, y[std::min(i, y.size() - 1)], z[std::min(i, z.size() - 1)]);
    }
    _values = std::move(values);
}

}  // namespace Modules::Shared
