// Saved records as text: ToRecordJson writes them without building a JSON tree, and must give
// the bytes the tree's own dump gives, for every kind of value a record may hold.
#include "platform/reflect/record_json.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform::reflect {
namespace {

enum class Kind { Money, Supplies };

// A nested record with an inner list of its own. Record and Saved both hold it, so writing and
// reading have to recurse through Fields.
struct Item {
    std::string id;
    std::vector<int> counts;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("counts", counts);
    }
};

// A record without members, written both on its own and as a field of Record.
struct Empty {
    template <class V>
    void Fields(V&) {}
};

struct Record {
    bool flag = false;
    int number = 0;
    int64_t big = 0;
    uint32_t unsignedNumber = 0;
    std::string text;
    float ratio = 0.0f;
    double precise = 0.0;
    std::vector<Item> items;
    std::vector<std::string> names;
    std::vector<float> weights;
    std::vector<bool> switches;
    std::map<std::string, int> byName;
    std::map<int, std::string> byId;
    std::optional<int> maybe;
    Kind kind = Kind::Money;
    glm::vec3 place{0.0f};
    Empty nothing;

    // A member is compared only if it is named here: one left out would be missing from both
    // texts, and the tests would still pass.
    template <class V>
    void Fields(V& v) {
        v("flag", flag);
        v("number", number);
        v("big", big);
        v("unsignedNumber", unsignedNumber);
        v("text", text);
        v("ratio", ratio);
        v("precise", precise);
        v("items", items);
        v("names", names);
        v("weights", weights);
        v("switches", switches);
        v("byName", byName);
        v("byId", byId);
        // The optional goes through State rather than the call operator, so a visitor has to offer
        // both. It is unset in the defaults case and 7 in the lists case.
        v.State("maybe", maybe);
        v("kind", kind);
        v("place", place);
        v("nothing", nothing);
    }
};

std::string ByTree(const Record& record) {
    return RecordWriter::FieldsToJson(record).dump();
}

TEST(RecordJsonTest, TextIsTheSameAsTheJsonTreesDumpForEveryKindOfValue) {
    struct Case {
        const char* name;
        void (*fill)(Record& r);
    };
    const Case cases[] = {
        {"defaults", [](Record&) {}},
        {"numbers at their limits",
         [](Record& r) {
             r.flag = true;
             // -INT_MIN does not fit in an int, so digits cannot be made by negating first.
             r.number = INT_MIN;
             // 9223372036854775807 is beyond 2^53, so a detour through double would change its
             // last digits.
             r.big = std::numeric_limits<int64_t>::max();
             r.unsignedNumber = UINT32_MAX;
         }},
        {"text to escape",
         [](Record& r) {
             // Quotes and backslashes must be escaped in JSON, while the slash and 0x7f need not
             // be.
             r.text = "a \"quoted\" back\\slash / and \x7f";
             r.names = {"", "tab\there", "line\nbreak", "\x01 control",
                        "caf\xc3\xa9 \xf0\x9f\x8d\x8e"};
         }},
        {"floating point",
         [](Record& r) {
             // Widened to double, 0.1f is 0.10000000149011612, so formatting the float itself
             // would give a different text.
             r.ratio = 0.1f;
             r.precise = 1e21;
             // Negative zero has to keep its sign, and NaN has no JSON number: the library's dump
             // writes null for it.
             r.weights = {1.5f, -0.0f, 3.0f, std::nanf(""), 1e-7f};
         }},
        {"lists, maps and nested records",
         [](Record& r) {
             r.items = {{"shelf", {1, 2, 3}}, {"", {}}, {"bin\"s", {-4}}};
             // std::vector<bool> hands out proxies instead of bool references, unlike the other
             // lists.
             r.switches = {true, false};
             // Given out of order on purpose: the map visits "a" before "b".
             r.byName = {{"b", 2}, {"a", 1}};
             r.byId = {{10, "ten"}, {-1, "minus one"}};
             r.maybe = 7;
             r.kind = Kind::Supplies;
             r.place = {1.0f, -2.5f, 0.25f};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record per case, so fields a case does not fill keep their defaults.
        Record record;
        c.fill(record);
        EXPECT_EQ(ToRecordJson(record), ByTree(record));
        EXPECT_EQ(ToRecordJson(Empty{}), RecordWriter::FieldsToJson(Empty{}).dump());
    }
}

TEST(RecordJsonTest, TextThatIsNotUtf8RaisesAsTheTreesDumpDoes) {
    Record record;
    // The bytes 0xff and 0xfe never occur in UTF-8. The library checks text when it dumps, not
    // when the tree is built.
    record.text = "broken \xff\xfe";
    EXPECT_THROW(ByTree(record), nlohmann::json::type_error);
    EXPECT_THROW(ToRecordJson(record), nlohmann::json::type_error);
}

struct Saved {
    int number = 0;
    std::string text;
    std::vector<Item> items;

    template <class V>
    void Fields(V& v) {
        v("number", number);
        v("text", text);
        v("items", items);
    }
};

TEST(RecordJsonTest, AWrittenRecordReadsBack) {
    Saved saved;
    saved.number = 42;
    saved.text = "caf\xc3\xa9 \"quoted\"";
    saved.items = {{"shelf", {3, 4}}};
    const Saved read = FromRecordJson<Saved>(ToRecordJson(saved), "test");
    EXPECT_EQ(read.number, 42);
    EXPECT_EQ(read.text, saved.text);
    // Stops the test here on a wrong size, since items[0] below would be out of bounds.
    ASSERT_EQ(read.items.size(), 1u);
    EXPECT_EQ(read.items[0].id, "shelf");
    // The extra parentheses keep the macro from splitting its arguments at the comma in {3, 4}.
    EXPECT_EQ(read.items[0].counts, (std::vector<int>{3, 4}));
}

}  // namespace
}  // namespace platform::reflect
