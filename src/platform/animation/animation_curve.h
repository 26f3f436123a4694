#pragma once

#include <vector>

namespace platform {

// One key of an AnimationCurve. Tangents are slopes (value per second) leaving the key to the
// left (inTangent) and to the right (outTangent); 0 makes the curve flat at the key.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

// A float over time, as designers draw it: {"keys": [{"time": 0, "value": 0, "outTangent": 2},
// {"time": 1, "value": 1}]}. Keys are in time order. Between two keys the curve is a cubic
// Hermite segment; before the first key and after the last it holds their values.
struct AnimationCurve {
    std::vector<CurveKey> keys;

    template <class V>
    void Fields(V& v) {
        v("keys", keys);
    }

    // 0 without keys, the key's value with one.
    float Evaluate(float time) const;
};

}  // namespace platform
