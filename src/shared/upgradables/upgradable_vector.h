#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace Modules::Shared {

// Designer data: a 3-vector that changes with a level. Levels 0, 1, 2, ... take the listed
// vectors; beyond the list each component of the last vector grows by its own increase rate.
//
//     {"type": "UpgradableVector", "_values": [[0, 1, 2], [0, 2, 4]],
//      "_valueIncreaseRate": [1, 1.5, 2], "_YValuesRange": "1 2", "_ZValuesRange": "2 4"}
class UpgradableVector : public platform::Object {
public:
    // The vector for a 0-based level: the listed vector, or beyond the list the last listed
    // vector with each component times its rate raised to (level - count + 1). Raises
    // std::out_of_range for a negative level or when no vector is listed.
    glm::vec3 Value(int level) const;

    const std::vector<glm::vec3>& Values() const { return _values; }
    void SetValues(std::vector<glm::vec3> values) { _values = std::move(values); }
    const glm::vec3& ValueIncreaseRate() const { return _valueIncreaseRate; }
    void SetValueIncreaseRate(const glm::vec3& rate) { _valueIncreaseRate = rate; }
    const std::string& YValuesRange() const { return _YValuesRange; }
    void SetYValuesRange(std::string text) { _YValuesRange = std::move(text); }
    const std::string& ZValuesRange() const { return _ZValuesRange; }
    void SetZValuesRange(std::string text) { _ZValuesRange = std::move(text); }

    void AddValue(const glm::vec3& value);
    // Removes the vector at `index`; raises std::out_of_range when there is none.
    void DeleteValue(int index);

    // The editor command "Parse values": the y and z source texts are read into two lists of
    // numbers; vector i is (0, Y[i], Z[i]), the shorter list repeating its last number. A text
    // with a piece that is not a number raises ValuesRangeError and leaves the values as they
    // were.
    void ValuesFromString();

    template <class V>
    void Fields(V& v) {
        v("_values", _values);
        v("_valueIncreaseRate", _valueIncreaseRate);
        v("_YValuesRange", _YValuesRange);
        v("_ZValuesRange", _ZValuesRange);
    }

private:
    std::vector<glm::vec3> _values;
    glm::vec3 _valueIncreaseRate{1.0f};
    std::string _YValuesRange;
    std::string _ZValuesRange;
};

}  // namespace Modules::Shared
