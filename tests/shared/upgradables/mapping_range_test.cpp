/*
 * Checks a table of intervals that maps an input to an output by linear interpolation. Entries are
 * kept sorted by Min, after loading as well as after adding. A lookup takes the last entry whose
 * Min is strictly below the value, or the first entry when there is none, and clamps at the
 * interval's ends.
 */
#include "shared/upgradables/mapping_range.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/assets/assets.h"
#include "shared/shared_types.h"
#include "support/temp_dir.h"

namespace {

using Modules::Shared::MappingRange;
using Modules::Shared::MappingRangeEntry;

std::vector<std::string> IdsOf(const MappingRange& range) {
    std::vector<std::string> ids;
    for (const MappingRangeEntry& entry : range.GetEntries()) {
        ids.push_back(entry.Id);
    }
    return ids;
}

class MappingRangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Modules::Shared::RegisterSharedTypes();
        // Written out of order: loading sorts by Min.
        dir.Write("configs/falloff.json", R"({"type": "MappingRange", "_entries": [
            {"Id": "far", "Min": 10, "Max": 50, "MinValue": 0.5, "MaxValue": 0},
            {"Id": "near", "Min": 0, "Max": 10, "MinValue": 1, "MaxValue": 0.5}
        ]})");
        // Needs the types registered and the file written first, so it comes last.
        falloff = assets.LoadConfig<MappingRange>("configs/falloff");
    }

    testing_support::TempDir dir;
    platform::Assets assets{dir.Path()};
    std::shared_ptr<MappingRange> falloff;
};

TEST_F(MappingRangeTest, TheEntryWithTheLastMinBelowTheValueMapsIt) {
    struct Case {
        float value;
        const char* range;
        float mapped;
    };
    // For 10.5 the entry is "far": the input is 0.5 / 40 = 0.0125 of the way, and 0.5 - 0.0125 *
    // 0.5 = 0.49375.
    const Case cases[] = {
        {-5.0f, "near", 1.0f},  // below every Min: the first entry, clamped to its MinValue
        {0.0f, "near", 1.0f},   // equal to the first Min: still the first entry
        {5.0f, "near", 0.75f},
        {10.0f, "near", 0.5f},  // equal to a Min: the previous entry, at its Max
        {10.5f, "far", 0.49375f},
        {30.0f, "far", 0.25f},
        {80.0f, "far", 0.0f},  // beyond the last Max: clamped
    };
    EXPECT_EQ(IdsOf(*falloff), (std::vector<std::string>{"near", "far"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(falloff->GetRange(c.value).Id, c.range);
        EXPECT_FLOAT_EQ(falloff->GetRangedValue(c.value), c.mapped);
    }
}

TEST_F(MappingRangeTest, SortKeepsTheOrderOfEqualMins) {
    // Has the same Min as "near" and was added later, so a stable sort must leave it behind. A
    // lookup of 3 then picks it.
    falloff->AddEntry({"second near", 0, 5, 0, 0});
    falloff->AddEntry({"closest", -1, 0, 0, 0});
    EXPECT_EQ(IdsOf(*falloff), (std::vector<std::string>{"closest", "near", "second near", "far"}));
    EXPECT_EQ(falloff->GetRange(3.0f).Id, "second near") << "the last of equal Mins wins";

    // Indexes refer to the sorted order, so 0 removes "closest" although it was added last.
    falloff->DeleteEntry(0);
    EXPECT_EQ(IdsOf(*falloff), (std::vector<std::string>{"near", "second near", "far"}));
    EXPECT_THROW(falloff->DeleteEntry(3), std::out_of_range);
    EXPECT_THROW(falloff->DeleteEntry(-1), std::out_of_range);
}

TEST_F(MappingRangeTest, DegenerateAndEmptyRangesGiveDefinedResults) {
    // Min equals Max, so interpolating would divide by zero. MinValue 7 is returned even for
    // inputs far above the interval.
    const MappingRangeEntry point{"point", 2, 2, 7, 9};
    EXPECT_EQ(point.GetRangedValue(2.0f), 7.0f) << "an empty input interval maps to MinValue";
    EXPECT_EQ(point.GetRangedValue(100.0f), 7.0f);

    MappingRange empty;
    empty.Sort();
    EXPECT_TRUE(empty.GetEntries().empty());
    EXPECT_THROW(empty.GetRange(1.0f), std::out_of_range);
    EXPECT_THROW(empty.GetRangedValue(1.0f), std::out_of_range);
}

}  // namespace
