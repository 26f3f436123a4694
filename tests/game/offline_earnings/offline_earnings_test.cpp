// Earnings for time away: what an absence pays (cap, minimum, a clock set backwards), the
// pending amount that one start adds exactly once, damaged stored values, and the income meter.
#include "game/offline_earnings/offline_earnings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/offline_earnings/income_meter.h"
#include "platform/log/log.h"

namespace Modules::MV::OfflineEarnings {
namespace {

// Checks the offline earnings arithmetic first on plain values, then through stored preferences,
// with the current time passed in so that no test waits or reads a clock. PaidAwaySeconds turns
// two moments into paid time and EarningsFor turns that time into whole coins. AccountForAbsence
// reaches the same amounts from the store, where it also keeps the pending amount and the new last
// moment for the next start. The income meter and the designer config are tested on their own.
constexpr int64_t kStart = 1767225600;  // 2026-01-01 00:00 UTC

struct AbsenceCase {
    const char* name;
    std::optional<int64_t> lastPlayed;
    int64_t now;
    double perMinute;
    int64_t paidSeconds;
    int64_t earned;
};

// Earned is paid minutes times the rate times 0.3: 600 s at 100 a minute gives 10 * 100 * 0.3 =
// 300, and at 0.5 a minute 1.5, cut to 1. Three days are 259200 s, cut to 7200 before the rate
// applies. Paid time does not depend on income, so the row without income still has 600 s.
TEST(OfflineEarningsTest, AnAbsencePaysItsCappedTimeAtTheIncomeRateAndTheEfficiency) {
    const OfflineEarningsConfig config;  // 2 h cap, 2 min minimum, 30 %
    const AbsenceCase cases[] = {
        {"ten minutes", kStart, kStart + 600, 100.0, 600, 300},
        {"three days pay the cap", kStart, kStart + 3 * 86400, 100.0, 7200, 3600},
        {"exactly the minimum pays", kStart, kStart + 120, 100.0, 120, 60},
        {"below the minimum pays nothing", kStart, kStart + 119, 100.0, 0, 0},
        {"a clock set backwards pays nothing", kStart, kStart - 3600, 100.0, 0, 0},
        {"no earlier session pays nothing", std::nullopt, kStart, 100.0, 0, 0},
        {"no income pays nothing", kStart, kStart + 600, 0.0, 600, 0},
        {"fractions are rounded down", kStart, kStart + 600, 0.5, 600, 1},
    };
    for (const AbsenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t paid = PaidAwaySeconds(c.lastPlayed, c.now, config);
        EXPECT_EQ(paid, c.paidSeconds);
        EXPECT_EQ(EarningsFor(paid, c.perMinute, config), c.earned);
    }
}

class AbsenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefs.SetInt(kLastPlayedKey, kStart);
        // The stored income is a whole number sixty times the rate per minute: 6000 / 60 = 100.
        prefs.SetInt(kIncomeKey, 6000);  // 100 a minute
    }
    platform::PreferenceStore prefs{std::string(platform::PreferenceStore::InMemoryPath)};
    OfflineEarningsConfig config;
};

TEST_F(AbsenceTest, AStartOnTheWelcomeScreenAgainKeepsTheSameAmountPending) {
    OfflineRecord first = AccountForAbsence(prefs, kStart + 600, config);
    EXPECT_EQ(first.pending, 300);
    EXPECT_EQ(prefs.GetInt(kPendingKey), 300);
    // The stored moment moves on together with the pending amount; left at kStart, the next start
    // would pay the same ten minutes again.
    EXPECT_EQ(prefs.GetInt(kLastPlayedKey), kStart + 600) << "the absence is accounted for";

    // Killed on the welcome screen, started again a few seconds later.
    OfflineRecord again = AccountForAbsence(prefs, kStart + 610, config);
    // The 10 s between the two starts are below the minimum and add nothing, but they must not
    // wipe what is pending.
    EXPECT_EQ(again.pending, 300);
    EXPECT_EQ(again.pendingAwaySeconds, 600);
}

// The cap holds for the sum of uncollected time, not for each absence. The first hour uses 3600 s
// and earns 1800; the following day may add only the remaining 3600 s, which makes 7200 s and 3600
// coins.
TEST_F(AbsenceTest, UncollectedAbsencesAddUpToTheCapAndNoFurther) {
    EXPECT_EQ(AccountForAbsence(prefs, kStart + 3600, config).pending, 1800);
    const OfflineRecord second = AccountForAbsence(prefs, kStart + 3600 + 86400, config);
    EXPECT_EQ(second.pendingAwaySeconds, 7200);
    EXPECT_EQ(second.pending, 3600);
}

TEST_F(AbsenceTest, AClockSetBackwardsPaysNothingAndTheNextAbsencePaysFromThere) {
    EXPECT_EQ(AccountForAbsence(prefs, kStart - 86400, config).pending, 0);
    // The stored moment follows the clock back. Had it stayed at kStart, the start ten minutes
    // later would still lie before it and pay nothing.
    EXPECT_EQ(prefs.GetInt(kLastPlayedKey), kStart - 86400);
    EXPECT_EQ(AccountForAbsence(prefs, kStart - 86400 + 600, config).pending, 300);
}

TEST_F(AbsenceTest, AClockSetForwardPaysTheCapOnce) {
    EXPECT_EQ(AccountForAbsence(prefs, kStart + 400LL * 86400, config).pending, 3600);
    // Back to the true date: earlier than the stored moment, so nothing more.
    EXPECT_EQ(AccountForAbsence(prefs, kStart + 700, config).pending, 3600);
}

// Four kinds of damage: text in place of a number, a negative rate, an amount far too large and a
// negative time. Each is reported once and read as none, without spoiling the others; the
// oversized amount is dropped, not cut to a limit.
TEST_F(AbsenceTest, DamagedStoredValuesAreReportedAndReadAsNone) {
    platform::LogCapture log;
    prefs.SetString(kLastPlayedKey, "yesterday");
    prefs.SetInt(kIncomeKey, -5);
    prefs.SetInt(kPendingKey, 1LL << 40);
    prefs.SetInt(kPendingAwayKey, -1);
    const OfflineRecord record = LoadOfflineRecord(prefs);
    EXPECT_FALSE(record.lastPlayed.has_value());
    EXPECT_EQ(record.incomePerMinute, 0.0);
    EXPECT_EQ(record.pending, 0);
    EXPECT_EQ(record.pendingAwaySeconds, 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "Offline earnings: the stored"), 4);
    EXPECT_TRUE(log.Contains("\"offline_last_played\" is not a number"));

    // The next session starts cleanly from the damaged record, which is reported only once,
    // and pays its next absence.
    log.Clear();
    AccountForAbsence(prefs, kStart, config);
    // The damaged income reads as 0, so a usable rate has to be saved before the next absence can
    // earn its 300.
    SaveLastPlayed(prefs, kStart, 100.0);
    EXPECT_EQ(AccountForAbsence(prefs, kStart + 600, config).pending, 300);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "Offline earnings: the stored"), 4)
        << "the damaged values of the first start only";
}

// Adding 2 every second is 120 a minute. The run lasts 3000 s, ten times the 300 given to the
// meter, so that the starting rate of 0 no longer shows in the result.
TEST(IncomeMeterTest, SteadyIncomeReadsAsItsRateAndAShortSessionOnlyNudgesTheStoredOne) {
    IncomeMeter steady(300.0, 0.0);
    for (int second = 0; second < 3000; ++second) {
        steady.Add(2);
        steady.Advance(1.0);
    }
    EXPECT_NEAR(steady.PerMinute(), 120.0, 1.0);

    IncomeMeter resumed(300.0, 120.0);
    resumed.Advance(30.0);  // half a minute of play without income
    EXPECT_GT(resumed.PerMinute(), 100.0);
    EXPECT_LT(resumed.PerMinute(), 120.0);

    // A NaN that got into the running rate would stay there through all later arithmetic, so it
    // has to be refused at the start.
    IncomeMeter garbage(300.0, std::nan(""));
    garbage.Add(-50);
    EXPECT_EQ(garbage.PerMinute(), 0.0) << "a bad start and negative amounts count as nothing";
}

// Problem returns an empty text for a usable config. Each bad config changes one field and leaves
// the defaults in the rest, so the message can only come from that field.
TEST(OfflineEarningsConfigTest, UnusableDesignerValuesAreNamed) {
    EXPECT_EQ(OfflineEarningsConfig().Problem(), "");
    OfflineEarningsConfig efficiency;
    efficiency._efficiency = 1.5;
    EXPECT_EQ(efficiency.Problem(), "_efficiency is 1.5, expected 0 to 1");
    OfflineEarningsConfig cap;
    // NaN compares false with every bound, so a check that only looks for values outside the range
    // would let it through.
    cap._maxAwaySeconds = std::nan("");
    EXPECT_NE(cap.Problem().find("_maxAwaySeconds is nan"), std::string::npos);
    OfflineEarningsConfig minimum;
    // 9000 s is refused for its relation to the default cap of 7200: no absence could be paid for
    // longer than the cap yet reach such a minimum.
    minimum._minAwaySeconds = 9000;
    EXPECT_EQ(minimum.Problem(), "_minAwaySeconds (9000) is above _maxAwaySeconds (7200)");
}

}  // namespace
}  // namespace Modules::MV::OfflineEarnings
