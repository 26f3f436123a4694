/*
 * Checks curve evaluation against values worked out by hand. Each curve is read from JSON, the way
 * curve data arrives, and then sampled at, between and outside its keys through one table of
 * cases.
 */
#include "platform/animation/animation_curve.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/reflect/json_reader.h"

namespace platform {
namespace {

// Fields missing from the JSON keep the defaults of the key type, so a key written without
// tangents has flat ones.
AnimationCurve ReadCurve(const char* json) {
    AnimationCurve curve;
    reflect::ReadContext context{"test", nullptr};
    reflect::JsonReader::ReadFields(nlohmann::json::parse(json), "", context, curve);
    return curve;
}

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsOutsideTheKeys) {
    // Flat tangents ease in and out; tangents of 1 on a rise of 1 over 1 s make a straight line;
    // steep tangents at both ends make an arc, like a thrown object's height.
    const AnimationCurve eased = ReadCurve(R"({"keys": [{"time": 0, "value": 0},
                                                       {"time": 1, "value": 1}]})");
    const AnimationCurve straight = ReadCurve(R"({"keys": [
        {"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]})");
    const AnimationCurve arc = ReadCurve(R"({"keys": [{"time": 0, "value": 0, "outTangent": 4},
        {"time": 0.5, "value": 1}, {"time": 1, "value": 0, "inTangent": -4}]})");
    const AnimationCurve single = ReadCurve(R"({"keys": [{"time": 2, "value": 7}]})");
    const AnimationCurve empty;
    struct Case {
        const char* name;
        // Refers to the curves above instead of copying them, so they have to outlive the table.
        const AnimationCurve& curve;
        float time;
        float expected;
    };
    // With flat tangents the eased curve is 3t² - 2t³, which at 0.25 gives 0.1875 - 0.03125 =
    // 0.15625. The arc's first segment is 0.5 s long: at its middle the values give 0.5 and the
    // start tangent adds 0.125 * 0.5 * 4 = 0.25, together 0.75. Without scaling the tangent by the
    // segment length the result would be 1.
    const Case cases[] = {
        {"eased start", eased, 0.0f, 0.0f},
        {"eased quarter", eased, 0.25f, 0.15625f},
        {"eased middle", eased, 0.5f, 0.5f},
        {"eased end", eased, 1.0f, 1.0f},
        {"before the first key", eased, -3.0f, 0.0f},
        {"after the last key", eased, 5.0f, 1.0f},
        {"straight quarter", straight, 0.25f, 0.25f},
        {"straight three quarters", straight, 0.75f, 0.75f},
        {"arc peak", arc, 0.5f, 1.0f},
        {"arc rising faster than a line", arc, 0.25f, 0.75f},
        {"arc falling", arc, 0.75f, 0.75f},
        {"single key before", single, 0.0f, 7.0f},
        {"single key after", single, 9.0f, 7.0f},
        {"no keys", empty, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
    }
}

}  // namespace
}  // namespace platform
