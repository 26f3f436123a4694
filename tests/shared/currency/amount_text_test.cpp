// The wallet's label text: short enough for its bar whatever the balance.
#include "shared/currency/amount_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Amounts below 10,000 are written in full with commas. From there on K, M or B is used with at
// most one decimal, cut and not rounded: 1250000 gives 1.2M. A zero decimal is dropped, as in 10K.
TEST(AmountTextTest, LargeBalancesAreAbbreviatedAndNeverRoundedUp) {
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},
        {25, "25"},
        {999, "999"},
        {1234, "1,234"},
        {9999, "9,999"},
        {10000, "10K"},
        {12345, "12.3K"},
        {999999, "999.9K"},
        {1000000, "1M"},
        {1250000, "1.2M"},
        {999999999, "999.9M"},
        {1234567890, "1.2B"},
        {std::numeric_limits<int>::max(), "2.1B"},
        {-1234, "-1,234"},
    };
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(Modules::Shared::AmountText(amount), text) << amount;
    }
}

}  // namespace
