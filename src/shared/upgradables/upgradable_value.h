#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace Modules::Shared {

// Designer data: a number that changes with a level. Levels 0, 1, 2, ... take the listed values;
// beyond the list the last value grows by the increase rate per level.
//
//     {"type": "UpgradableValue", "_values": [10, 15], "_valueIncreaseRate": 1.5,
//      "_valuesRange": "10 15"}
class UpgradableValue : public platform::Object {
public:
    // The value for a 0-based level: the listed value, or beyond the list the last listed value
    // times the rate raised to (level - count + 1). Raises std::out_of_range for a negative level
    // or when no value is listed.
    float Value(int level) const;

    const std::vector<float>& Values() const { return _values; }
    void SetValues(std::vector<float> values) { _values = std::move(values); }
    float ValueIncreaseRate() const { return _valueIncreaseRate; }
    void SetValueIncreaseRate(float rate) { _valueIncreaseRate = rate; }
    const std::string& ValuesRange() const { return _valuesRange; }
    void SetValuesRange(std::string text) { _valuesRange = std::move(text); }

    void AddValue(float value);
    // Removes the value at `index`; raises std::out_of_range when there is none.
    void DeleteValue(int index);

    // The editor command "Parse values": the numbers of the source text replace the values. A
    // text with a piece that is not a number raises ValuesRangeError and leaves the values as
    // they were.
    void ValuesFromString();

    template <class V>
    void Fields(V& v) {
        v("_values", _values);
        v("_valueIncreaseRate", _valueIncreaseRate);
        v("_valuesRange", _valuesRange);
    }

private:
    std::vector<float> _values;
    float _valueIncreaseRate = 1.0f;
    std::string _valuesRange;
};

}  // namespace Modules::Shared
