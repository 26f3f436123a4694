/*
 * Checks values that depend on an upgrade level, as single floats and as vectors. Listed levels
 * return their entry, and later ones multiply the last entry by the increase rate once per extra
 * level. The lists can also be filled from text, where a comma marks decimals and dots group
 * digits. The text is parsed completely before the old values are replaced, so a failed parse
 * leaves them intact.
 */
#include "shared/upgradables/upgradable_value.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/assets.h"
#include "shared/shared_types.h"
#include "shared/upgradables/upgradable_vector.h"
#include "shared/upgradables/values_range.h"
#include "support/temp_dir.h"

namespace {

using Modules::Shared::UpgradableValue;
using Modules::Shared::UpgradableVector;
using Modules::Shared::ValuesRangeError;

class UpgradableValueTest : public ::testing::Test {
protected:
    void SetUp() override { Modules::Shared::RegisterSharedTypes(); }

    testing_support::TempDir dir;
    platform::Assets assets{dir.Path()};
};

TEST_F(UpgradableValueTest, ListedLevelsTakeTheirValueAndLaterOnesGrowByTheRate) {
    dir.Write("configs/price.json", R"({"type": "UpgradableValue", "_values": [10, 15],
                                        "_valueIncreaseRate": 1.5, "_valuesRange": "10 15"})");
    auto price = assets.LoadConfig<UpgradableValue>("configs/price");
    // Levels 0 and 1 are listed. Level 2 is 15 * 1.5 = 22.5, and level 4 is 15 * 1.5^3 = 50.625.
    const float expected[] = {10.0f, 15.0f, 22.5f, 33.75f, 50.625f};
    for (int level = 0; level < 5; ++level) {
        EXPECT_FLOAT_EQ(price->Value(level), expected[level]) << "level " << level;
    }
    price->SetValueIncreaseRate(0.0f);
    EXPECT_EQ(price->Value(1), 15.0f) << "a listed level ignores the rate";
    EXPECT_EQ(price->Value(2), 0.0f);
}

TEST_F(UpgradableValueTest, LevelsWithoutAValueAreErrors) {
    UpgradableValue value;
    value.SetName("speed");
    // With an empty list there is no last value to grow from, so even level 0 throws.
    EXPECT_THROW(value.Value(0), std::out_of_range) << "no values listed";
    value.AddValue(1.0f);
    EXPECT_THROW(value.Value(-1), std::out_of_range);
    EXPECT_EQ(value.Value(0), 1.0f);
}

TEST_F(UpgradableValueTest, ValuesAreAddedAndDeletedByIndex) {
    UpgradableValue value;
    value.SetValues({1.0f, 2.0f, 3.0f});
    value.AddValue(4.0f);
    value.DeleteValue(1);
    EXPECT_EQ(value.Values(), (std::vector<float>{1.0f, 3.0f, 4.0f}));
    EXPECT_THROW(value.DeleteValue(3), std::out_of_range);
    EXPECT_THROW(value.DeleteValue(-1), std::out_of_range);
    EXPECT_EQ(value.Values().size(), 3u);
}

TEST_F(UpgradableValueTest, ParseValuesReadsDecimalCommasAndGroupDots) {
    struct Case {
        const char* text;
        std::vector<float> expected;
    };
    // Dots before a comma are dropped wherever they stand, so "12.5" reads as 125 and not as
    // twelve and a half. In the last case the literal is split because a hex escape takes all hex
    // digits that follow: the digit after \xA0 or \x83 would otherwise become part of the escape.
    const Case cases[] = {
        {"10 15 22,5", {10.0f, 15.0f, 22.5f}},
        {"1,5", {1.5f}},
        {"1.000", {1000.0f}},
        {"1.000.000,25", {1000000.25f}},
        {"12.5", {125.0f}},
        {"1.", {1.0f}},
        {"-2,5 +3", {-2.5f, 3.0f}},
        {",5 5,", {0.5f, 5.0f}},
        {"2,5e1 1E-1 4e+0", {25.0f, 0.1f, 4.0f}},
        {"1\t2\n3\v4\f5\r6", {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f}},
        {"1\xC2\xA0"
         "2\xE2\x80\x83"
         "3",
         {1.0f, 2.0f, 3.0f}},  // no-break and em spaces
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<float> values = Modules::Shared::ParseValuesRange(c.text);
        // Stops the case on a different count, since the loop below indexes both lists.
        ASSERT_EQ(values.size(), c.expected.size());
        for (size_t i = 0; i < values.size(); ++i) {
            EXPECT_FLOAT_EQ(values[i], c.expected[i]);
        }
    }
}

TEST_F(UpgradableValueTest, ParseValuesRejectsPiecesThatAreNotNumbers) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Every whitespace character separates by itself, so a double space, a space at either end or
    // "\r\n" yields an empty piece, and pieces count from 1. A dot may not open a number or follow
    // the comma, which rejects ".5" and "1,000.5". 1e39 is well formed but exceeds the largest
    // float, about 3.4e38, and gets its own message.
    const Case cases[] = {
        {"10  15", "piece 2 of \"10  15\": \"\" is not a number"},
        {" 10", "piece 1 of \" 10\": \"\" is not a number"},
        {"10 ", "piece 2 of \"10 \": \"\" is not a number"},
        {"", "piece 1 of \"\": \"\" is not a number"},
        {"1\r\n2", "piece 2 of \"1\r\n2\": \"\" is not a number"},
        {"1 ten", "\"ten\" is not a number"},
        {".5", "\".5\" is not a number"},
        {"1,000.5", "\"1,000.5\" is not a number"},
        {"1,5,3", "\"1,5,3\" is not a number"},
        {"1e", "\"1e\" is not a number"},
        {"-", "\"-\" is not a number"},
        {"1e39", "\"1e39\" is out of range for a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error = "no error";
        try {
            Modules::Shared::ParseValuesRange(c.text);
        } catch (const ValuesRangeError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(UpgradableValueTest, ParseValuesReplacesTheValuesOnlyWhenEveryPieceReads) {
    UpgradableValue value;
    value.SetValues({7.0f});
    value.SetValuesRange("1 2,5 1.000");
    value.ValuesFromString();
    EXPECT_EQ(value.Values(), (std::vector<float>{1.0f, 2.5f, 1000.0f}));

    // The double space makes piece 3 empty. The numbers 4 and 5 before it are readable, yet they
    // must not reach the list.
    value.SetValuesRange("4 5  6");
    EXPECT_THROW(value.ValuesFromString(), ValuesRangeError);
    EXPECT_EQ(value.Values(), (std::vector<float>{1.0f, 2.5f, 1000.0f}));
}

TEST_F(UpgradableValueTest, VectorsGrowPerComponent) {
    dir.Write("configs/size.json", R"({"type": "UpgradableVector",
        "_values": [[1, 2, 3], [2, 4, 8]], "_valueIncreaseRate": [1, 1.5, 0.5]})");
    auto size = assets.LoadConfig<UpgradableVector>("configs/size");
    EXPECT_EQ(size->Value(0), glm::vec3(1, 2, 3));
    EXPECT_EQ(size->Value(1), glm::vec3(2, 4, 8));
    // Each component has its own rate: from (2, 4, 8) with rates (1, 1.5, 0.5) come (2, 6, 4) and
    // then (2, 9, 2).
    EXPECT_EQ(size->Value(2), glm::vec3(2, 6, 4));
    EXPECT_EQ(size->Value(3), glm::vec3(2, 9, 2));
    EXPECT_THROW(size->Value(-1), std::out_of_range);
    EXPECT_THROW(UpgradableVector().Value(0), std::out_of_range);

    size->AddValue(glm::vec3(5));
    size->DeleteValue(0);
    EXPECT_EQ(size->Values(), (std::vector<glm::vec3>{{2, 4, 8}, {5, 5, 5}}));
    EXPECT_THROW(size->DeleteValue(2), std::out_of_range);
}

TEST_F(UpgradableValueTest, VectorParseValuesRepeatsTheLastNumberOfTheShorterList) {
    struct Case {
        const char* y;
        const char* z;
        std::vector<glm::vec3> expected;
    };
    // The result is as long as the longer list, and the shorter one repeats its last number: y "1"
    // with z "5 6" gives (0, 1, 5) and (0, 1, 6). X becomes 0, and the old entry (9, 9, 9) is
    // replaced, not extended.
    const Case cases[] = {
        {"1 2 3", "5", {{0, 1, 5}, {0, 2, 5}, {0, 3, 5}}},
        {"1", "5 6", {{0, 1, 5}, {0, 1, 6}}},
        {"1,5 2", "0,5 1.000", {{0, 1.5f, 0.5f}, {0, 2, 1000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.y) + " / " + c.z);
        dir.Write("configs/offset.json",
                  std::string(R"({"type": "UpgradableVector", "_values": [[9, 9, 9]], )") +
                      R"("_YValuesRange": ")" + c.y + R"(", "_ZValuesRange": ")" + c.z + "\"}");
        auto offset = platform::Assets(dir.Path()).LoadConfig<UpgradableVector>("configs/offset");
        offset->ValuesFromString();
        EXPECT_EQ(offset->Values(), c.expected);
    }

    UpgradableVector vector;
    vector.SetValues({{9, 9, 9}});
    vector.SetYValuesRange("1 2");
    // Y is readable and z is not, so both texts have to be parsed before the vectors are replaced.
    vector.SetZValuesRange("3 x");
    EXPECT_THROW(vector.ValuesFromString(), ValuesRangeError);
    EXPECT_EQ(vector.Values(), (std::vector<glm::vec3>{{9, 9, 9}}));
}

}  // namespace
