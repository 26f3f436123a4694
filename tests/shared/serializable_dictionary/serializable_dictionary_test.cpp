/*
 * Checks a dictionary that is saved as the arrays m_keys and m_values and is loaded from them,
 * alone, inside config assets and inside scene templates. A load replaces the whole map when both
 * arrays are present with equal lengths, and otherwise leaves the map as it was. The arrays are
 * only a stage between JSON and map: they are dropped after use, so one load cannot mix with the
 * next. Later tests cover the explicit hooks, the map operations and object references held as
 * values.
 */
#include "shared/serializable_dictionary/serializable_dictionary.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/reflect/json_writer.h"
#include "shared/serializable_dictionary/dictionary_test_types.h"
#include "support/temp_dir.h"

namespace {

using dictionary_test::Counter;
using dictionary_test::ReadInto;
using dictionary_test::Resource;
using Modules::Shared::SerializableDictionary;
using Modules::Shared::SerializableDictionaryStorage;
using nlohmann::json;

using Prices = SerializableDictionary<int, float>;
using Counters =
    SerializableDictionary<std::string, Counter, SerializableDictionaryStorage<Counter>>;

class SerializableDictionaryTest : public ::testing::Test {
protected:
    // The asset JSON names its types by string, so they are registered before a test body loads
    // anything.
    void SetUp() override { dictionary_test::RegisterTypes(); }

    testing_support::TempDir dir;
    // Must stay declared below dir, because members are initialised in declaration order and this
    // one reads dir.Path().
    platform::Assets assets{dir.Path()};
};

// Counter values sit inside a "data" object because Counters uses SerializableDictionaryStorage,
// while the plain prices are written directly. The missing label of "gold" loads as an empty
// string.
TEST_F(SerializableDictionaryTest, ConfigAssetsHoldTheirTablesAsParallelArrays) {
    dir.Write("configs/tables.json", R"({
      "type": "DictionaryTablesConfig",
      "prices": {"m_keys": ["Supplies", "Money", "Supplies"], "m_values": [5, 3, 7]},
      "counters": {"m_keys": ["wood", "gold"],
                   "m_values": [{"data": {"amount": 2, "label": "Wood"}},
                                {"data": {"amount": 9}}]}
    })");
    auto config = assets.LoadConfig<dictionary_test::TablesConfig>("configs/tables");

    EXPECT_EQ(config->prices.AsMap(),
              (std::map<Resource, int>{{Resource::Money, 3}, {Resource::Supplies, 7}}))
        << "a repeated key keeps its last value";
    ASSERT_EQ(config->counters.Count(), 2u);
    EXPECT_EQ(config->counters.At("wood"), (Counter{2, "Wood"}));
    EXPECT_EQ(config->counters.At("gold"), (Counter{9, ""}));
}

TEST_F(SerializableDictionaryTest, BadKeysOrValuesNameTheirPlaceInTheAsset) {
    struct Case {
        const char* name;
        const char* prices;
        const char* expected;
    };
    // Each expected text holds the asset name, then a path down to the failing element or field,
    // so an author can find the spot. A wrong field name is an error here and is not skipped.
    const Case cases[] = {
        {"unknown enum key", R"({"m_keys": ["Gold"], "m_values": [1]})",
         "configs/bad: /prices/m_keys/0: unknown Resource value \"Gold\""},
        {"value of the wrong type", R"({"m_keys": ["Money"], "m_values": ["many"]})",
         "configs/bad: /prices/m_values/0: expected an integer"},
        {"misspelt array", R"({"m_key": ["Money"], "m_values": [1]})",
         "configs/bad: /prices/m_key: no such field"},
        {"map instead of arrays", R"({"Money": 1})", "configs/bad: /prices/Money: no such field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("configs/bad.json",
                  std::string(R"({"type": "DictionaryTablesConfig", "prices": )") + c.prices + "}");
        // Stays in place when nothing is thrown, so the search below fails with a readable
        // message. An exception of another type is not caught and fails the test.
        std::string error = "no error";
        try {
            // A new Assets for each case carries nothing over from the previous content of the
            // same path.
            platform::Assets(dir.Path()).Load("configs/bad");
        } catch (const platform::AssetError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(SerializableDictionaryTest, LoadingReplacesTheMapOnlyWhenBothArraysMatch) {
    struct Case {
        const char* name;
        const char* data;
        std::map<int, float> expected;
    };
    // Serves both as the starting content and as the expected result of a rejected load. Two
    // present but empty arrays match and clear the map, whereas {} has no arrays at all and keeps
    // it.
    const std::map<int, float> before{{1, 10.0f}, {2, 20.0f}};
    const Case cases[] = {
        {"equal lengths", R"({"m_keys": [3, 4], "m_values": [0.5, 1.5]})", {{3, 0.5f}, {4, 1.5f}}},
        {"empty arrays", R"({"m_keys": [], "m_values": []})", {}},
        {"repeated key", R"({"m_keys": [3, 3], "m_values": [0.5, 1.5]})", {{3, 1.5f}}},
        {"more keys than values", R"({"m_keys": [3, 4], "m_values": [0.5]})", before},
        {"more values than keys", R"({"m_keys": [3], "m_values": [0.5, 1.5]})", before},
        {"keys missing", R"({"m_values": [0.5]})", before},
        {"values missing", R"({"m_keys": [3]})", before},
        {"values null", R"({"m_keys": [3], "m_values": null})", before},
        {"nothing", R"({})", before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prices prices(before);
        ReadInto(prices, json::parse(c.data));
        EXPECT_EQ(prices.AsMap(), c.expected);
    }
}

TEST_F(SerializableDictionaryTest, AnArrayLeftOutOfLaterDataDoesNotPairWithEarlierData) {
    Prices prices;
    ReadInto(prices, json::parse(R"({"m_keys": [1, 2], "m_values": [1, 2]})"));
    // If the keys [1, 2] of the first load were still around, these values would pair with them
    // and give {1: 8, 2: 9}.
    ReadInto(prices, json::parse(R"({"m_values": [8, 9]})"));
    EXPECT_EQ(prices.AsMap(), (std::map<int, float>{{1, 1.0f}, {2, 2.0f}}));

    // Rejected for its unequal lengths. Were its values [1, 2] kept, the keys [5, 6] of the next
    // load would match them and replace the map with {5: 1, 6: 2}.
    ReadInto(prices, json::parse(R"({"m_keys": [1], "m_values": [1, 2]})"));
    ReadInto(prices, json::parse(R"({"m_keys": [5, 6]})"));
    EXPECT_EQ(prices.AsMap(), (std::map<int, float>{{1, 1.0f}, {2, 2.0f}}))
        << "the arrays of a rejected load are not kept for the next one";
}

TEST_F(SerializableDictionaryTest, SavingWritesThePairsInKeyOrderAndReloadsToTheSameMap) {
    Counters counters{{"wood", {2, "Wood"}}, {"gold", {9, "Gold"}}};
    // The address is taken before saving and compared afterwards, which shows that writing does
    // not rebuild the map and that pointers into it stay valid.
    const Counter* wood = &counters.At("wood");

    json saved = platform::reflect::JsonWriter::ToJson(counters);

    EXPECT_EQ(saved, json::parse(R"({"m_keys": ["gold", "wood"],
        "m_values": [{"data": {"amount": 9, "label": "Gold"}},
                     {"data": {"amount": 2, "label": "Wood"}}]})"));
    EXPECT_EQ(&counters.At("wood"), wood) << "saving leaves the map's values where they are";
    EXPECT_EQ(counters.Count(), 2u);
    Counters reloaded;
    ReadInto(reloaded, saved);
    EXPECT_EQ(reloaded, counters);

    Prices empty;
    EXPECT_EQ(platform::reflect::JsonWriter::ToJson(empty),
              json::parse(R"({"m_keys": [], "m_values": []})"));
}

TEST_F(SerializableDictionaryTest, ExplicitHooksConvertBetweenMapAndArrays) {
    Prices prices{{1, 1.0f}};
    // Copies {1: 1} into the arrays. Clearing the map and adding 7 does not touch them, so the
    // loading hook brings back exactly {1: 1}.
    prices.OnBeforeSerialize();
    prices.Clear();
    prices[7] = 7.0f;
    prices.OnAfterDeserialize();
    EXPECT_EQ(prices.AsMap(), (std::map<int, float>{{1, 1.0f}}))
        << "after loading, the arrays saved before replace what the map held";
    prices[7] = 7.0f;
    // With no arrays left from the first call, the hook changes nothing and both 1 and 7 remain.
    // Had the arrays survived, key 7 would be lost.
    prices.OnAfterDeserialize();
    EXPECT_EQ(prices.Count(), 2u) << "the arrays are dropped once used";
}

TEST_F(SerializableDictionaryTest, OffersTheMapOperations) {
    Prices prices(std::map<int, float>{{1, 1.0f}, {2, 2.0f}});
    prices.Add(3, 3.0f);
    // Add refuses a key that exists and leaves its value at 3, unlike operator[], which inserts or
    // overwrites.
    EXPECT_THROW(prices.Add(3, 4.0f), std::invalid_argument);
    EXPECT_EQ(prices.At(3), 3.0f);
    EXPECT_THROW(prices.At(9), std::out_of_range);
    prices[4] = 4.0f;
    EXPECT_TRUE(prices.ContainsKey(4));
    EXPECT_TRUE(prices.Contains({4, 4.0f}));
    EXPECT_FALSE(prices.Contains({4, 5.0f}));

    float found = -1.0f;
    EXPECT_TRUE(prices.TryGetValue(2, found));
    EXPECT_EQ(found, 2.0f);
    // Reset so the check after the failed lookup can show that a miss leaves the output argument
    // untouched.
    found = -1.0f;
    EXPECT_FALSE(prices.TryGetValue(9, found));
    EXPECT_EQ(found, -1.0f);

    // The overload taking a pair compares the value as well: key 1 holds 1, so asking for 9
    // removes nothing. The overload taking a key ignores the value.
    EXPECT_FALSE(prices.Remove(Prices::Pair{1, 9.0f})) << "a pair is removed only with its value";
    EXPECT_TRUE(prices.Remove(Prices::Pair{1, 1.0f}));
    EXPECT_FALSE(prices.Remove(1));
    EXPECT_TRUE(prices.Remove(2));
    EXPECT_EQ(prices.Keys(), (std::vector<int>{3, 4}));
    EXPECT_EQ(prices.Values(), (std::vector<float>{3.0f, 4.0f}));

    std::vector<Prices::Pair> array(3, {0, 0.0f});
    // Two pairs remain, {3, 3} and {4, 4}, and they fill slots 1 and 2 while slot 0 keeps its
    // content. Starting at 2 leaves room for one pair, and 4 lies past the end of the array, so
    // both throw.
    prices.CopyTo(array, 1);
    EXPECT_EQ(array, (std::vector<Prices::Pair>{{0, 0.0f}, {3, 3.0f}, {4, 4.0f}}));
    EXPECT_THROW(prices.CopyTo(array, 2), std::out_of_range);
    EXPECT_THROW(prices.CopyTo(array, 4), std::out_of_range);

    float sum = 0.0f;
    for (const auto& [key, value] : prices) {
        sum += value;
    }
    EXPECT_EQ(sum, 7.0f);
    prices.Clear();
    EXPECT_EQ(prices.Count(), 0u);
}

TEST_F(SerializableDictionaryTest, CopyFromReplacesTheContents) {
    Prices prices{{1, 1.0f}};
    prices.CopyFrom(std::vector<Prices::Pair>{{2, 2.0f}, {3, 3.0f}, {2, 5.0f}});
    EXPECT_EQ(prices.AsMap(), (std::map<int, float>{{2, 5.0f}, {3, 3.0f}}));

    // Source and target are the same object here, so clearing the target before reading the source
    // would lose both pairs.
    prices.CopyFrom(prices);
    EXPECT_EQ(prices.AsMap(), (std::map<int, float>{{2, 5.0f}, {3, 3.0f}}))
        << "copying from itself keeps the pairs";

    Prices other;
    other.CopyFrom(prices);
    other[2] = 0.0f;
    EXPECT_EQ(prices.At(2), 5.0f) << "the pairs are copied, not shared";
}

TEST_F(SerializableDictionaryTest, ClonedTemplatesReferToTheirOwnObjects) {
    // The values are object paths relative to the object that holds the component: "Gun" is its
    // child and "." the object itself. Both dictionary kinds are used, so both must have their
    // references redirected on cloning.
    dir.Write("templates/unit.json", R"({
      "name": "Unit",
      "components": [{"type": "DictionaryTargetsComponent",
                      "named": {"m_keys": ["gun", "self"], "m_values": ["Gun", "."]},
                      "numbered": {"keyData": [2, 1], "valueData": ["Gun", "."]}}],
      "children": [{"name": "Gun"}]
    })");
    auto unit = assets.LoadTemplate("templates/unit");
    std::unique_ptr<platform::SceneObject> clone = unit->Clone();
    const auto* original = unit->Prototype().GetComponent<dictionary_test::TargetsComponent>();
    const auto* copy = clone->GetComponent<dictionary_test::TargetsComponent>();
    ASSERT_NE(copy, nullptr);

    EXPECT_EQ(original->named.At("gun").Get(), unit->Prototype().Find("Gun"));
    // The copy must point into the clone. A plain copy of the reference would still lead to the
    // prototype's Gun.
    EXPECT_EQ(copy->named.At("gun").Get(), clone->Find("Gun"));
    EXPECT_EQ(copy->named.At("self").Get(), clone.get());
    EXPECT_EQ(copy->numbered.at(2).Get(), clone->Find("Gun"));
    EXPECT_EQ(copy->numbered.at(1).Get(), clone.get());
}

TEST_F(SerializableDictionaryTest, TemplateOverridesReplaceTheWholeTableOrNothing) {
    dir.Write("templates/base.json", R"({
      "components": [{"type": "DictionaryTargetsComponent",
                      "named": {"m_keys": ["a"], "m_values": ["A"]}}],
      "children": [{"name": "A"}, {"name": "B"}]
    })");
    // Paths in an override start at the outer template's root, hence "Whole/B", while the base
    // template's own "A" is resolved within each instance. The override for Half gives values
    // without keys, so it is rejected and the base table {a: A} stays, pointing to Half/A.
    dir.Write("templates/outer.json", R"({
      "children": [
        {"name": "Whole", "template": "templates/base",
         "overrides": {".": {"DictionaryTargetsComponent":
                             {"named": {"m_keys": ["b"], "m_values": ["Whole/B"]}}}}},
        {"name": "Half", "template": "templates/base",
         "overrides": {".": {"DictionaryTargetsComponent": {"named": {"m_values": ["Half/B"]}}}}}
      ]
    })");
    auto outer = assets.LoadTemplate("templates/outer");
    const platform::SceneObject& root = outer->Prototype();
    const auto* whole = root.Find("Whole")->GetComponent<dictionary_test::TargetsComponent>();
    const auto* half = root.Find("Half")->GetComponent<dictionary_test::TargetsComponent>();

    EXPECT_EQ(whole->named.Keys(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(whole->named.At("b").Get(), root.Find("Whole/B"));
    EXPECT_EQ(half->named.Keys(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(half->named.At("a").Get(), root.Find("Half/A"));
}

}  // namespace
