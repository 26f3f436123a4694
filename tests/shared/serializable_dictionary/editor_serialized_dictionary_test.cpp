/*
 * Checks a map that travels to and from JSON as two parallel lists, keyData and valueData. Loading
 * pairs the lists by index up to the shorter one and rebuilds the map. Saving goes the other way
 * and refills the lists from the map in key order. The lists are public, so the last test drives
 * the loading hook by hand.
 */
#include "shared/serializable_dictionary/editor_serialized_dictionary.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/reflect/json_writer.h"
#include "shared/serializable_dictionary/dictionary_test_types.h"
#include "support/temp_dir.h"

namespace {

using dictionary_test::ReadInto;
using Modules::Shared::EditorSerializedDictionary;
using nlohmann::json;

using Speeds = EditorSerializedDictionary<int, float>;
using SpeedMap = std::map<int, float>;
using CostMap = std::map<std::string, int>;

TEST(EditorSerializedDictionaryTest, ConfigAssetsHoldTheirTablesAsParallelLists) {
    dictionary_test::RegisterTypes();
    testing_support::TempDir dir;
    dir.Write("configs/tables.json", R"({
      "type": "DictionaryTablesConfig",
      "speeds": {"keyData": [3, 1], "valueData": [1.5, 0.25]}
    })");
    platform::Assets assets(dir.Path());
    auto config = assets.LoadConfig<dictionary_test::TablesConfig>("configs/tables");
    EXPECT_EQ(static_cast<const SpeedMap&>(config->speeds), (SpeedMap{{1, 0.25f}, {3, 1.5f}}));
}

TEST(EditorSerializedDictionaryTest, LoadingKeepsThePairsBothListsHave) {
    struct Case {
        const char* name;
        const char* data;
        SpeedMap expected;
    };
    // Every case starts from {1: 10, 2: 20}. A list left out of the JSON is taken from that
    // starting map, not treated as empty: keys [7] meet the old values [10, 20] and give {7: 10},
    // while values [5] meet the old keys [1, 2] and give {1: 5}.
    const Case cases[] = {
        {"equal lengths",
         R"({"keyData": [3, 4], "valueData": [0.5, 1.5]})",
         {{3, 0.5f}, {4, 1.5f}}},
        {"more keys", R"({"keyData": [3, 4, 5], "valueData": [0.5, 1.5]})", {{3, 0.5f}, {4, 1.5f}}},
        {"more values", R"({"keyData": [3], "valueData": [0.5, 1.5]})", {{3, 0.5f}}},
        {"repeated key", R"({"keyData": [3, 3], "valueData": [0.5, 1.5]})", {{3, 1.5f}}},
        {"empty lists", R"({"keyData": [], "valueData": []})", {}},
        {"values left out", R"({"keyData": [7]})", {{7, 10.0f}}},
        {"keys left out", R"({"valueData": [5]})", {{1, 5.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Speeds speeds{{1, 10.0f}, {2, 20.0f}};
        ReadInto(speeds, json::parse(c.data));
        EXPECT_EQ(static_cast<const SpeedMap&>(speeds), c.expected);
    }
}

TEST(EditorSerializedDictionaryTest, SavingRefillsTheListsFromTheMap) {
    Speeds speeds;
    ReadInto(speeds, json::parse(R"({"keyData": [3, 1, 2], "valueData": [3, 1]})"));
    speeds.erase(1);
    // The load paired 3 with 3 and 1 with 1 and dropped key 2, so after these edits the map is {3:
    // 3, 5: 5} and differs from the lists that were read.
    speeds[5] = 5.0f;

    speeds.OnBeforeSerialize();
    EXPECT_EQ(speeds.keyData, (std::vector<int>{3, 5}));
    EXPECT_EQ(speeds.valueData, (std::vector<float>{3.0f, 5.0f}));

    json saved = platform::reflect::JsonWriter::ToJson(speeds);
    EXPECT_EQ(saved, json::parse(R"({"keyData": [3, 5], "valueData": [3.0, 5.0]})"));
    Speeds reloaded;
    ReadInto(reloaded, saved);
    EXPECT_EQ(reloaded, speeds);
}

TEST(EditorSerializedDictionaryTest, LoadingHookRebuildsTheMapFromTheLists) {
    EditorSerializedDictionary<std::string, int> costs{{"old", 1}};
    costs.keyData = {"a", "b", "a"};
    costs.valueData = {1, 2, 3};
    // The map is rebuilt, not merged, so "old" disappears, and the second "a" overwrites 1 with 3.
    costs.OnAfterDeserialize();
    EXPECT_EQ(static_cast<const CostMap&>(costs), (CostMap{{"a", 3}, {"b", 2}}));
}

}  // namespace
