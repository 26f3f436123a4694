/*
 * Works out what the player earned while away and keeps the uncollected sum in the preferences.
 * AccountForAbsence runs the whole path: it loads the record, measures the paid absence, turns it
 * into money, adds that to the pending sum and writes it back with the new moment. SaveLastPlayed
 * supplies the moment and the income rate that the next absence is measured by. Stored values are
 * integers, checked against a range on loading.
 */
#include "game/offline_earnings/offline_earnings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.h"

namespace Modules::MV::OfflineEarnings {
namespace {

// The last second of the year 9999: a later moment of play is a damaged value.
constexpr int64_t kLatestMoment = 253402300799LL;
constexpr int64_t kYearSeconds = 365LL * 24 * 60 * 60;
// A rate beyond any wallet: a damaged value.
constexpr int64_t kMostPerHour = 1000000000000LL;

// The integer under `key` when it lies in [low, high]; a text or a value outside is reported.
std::optional<int64_t> ReadChecked(const platform::PreferenceStore& prefs, const char* key,
                                   int64_t low, int64_t high) {
    // A key that was never written is no damage, so it gives no value without an error in the log.
    if (!prefs.HasKey(key)) {
        return std::nullopt;
    }
    std::optional<int64_t> value = prefs.FindInt(key);
    if (!value || *value < low || *value > high) {
        platform::Log::Error(std::string("Offline earnings: the stored \"") + key + "\" is " +
                             (value ? std::to_string(*value) : "not a number") + ", expected " +
                             std::to_string(low) + " to " + std::to_string(high) +
                             "; read as none");
        return std::nullopt;
    }
    return value;
}

}  // namespace

OfflineRecord LoadOfflineRecord(const platform::PreferenceStore& prefs) {
    OfflineRecord record;
    record.lastPlayed = ReadChecked(prefs, kLastPlayedKey, 0, kLatestMoment);
    // The rate is stored per hour, which keeps slow incomes through the rounding to an integer:
    // 0.5 a minute is stored as 30 and read back as 0.5.
    record.incomePerMinute =
        static_cast<double>(ReadChecked(prefs, kIncomeKey, 0, kMostPerHour).value_or(0)) / 60.0;
    record.pending = ReadChecked(prefs, kPendingKey, 0, kMaxPending).value_or(0);
    record.pendingAwaySeconds = ReadChecked(prefs, kPendingAwayKey, 0, kYearSeconds).value_or(0);
    return record;
}

void SaveLastPlayed(platform::PreferenceStore& prefs, int64_t now, double incomePerMinute) {
    const double perHour = std::clamp(incomePerMinute * 60.0, 0.0, double(kMostPerHour));
    platform::PreferenceStore::CommitGroup commit(prefs);
    prefs.SetInt(kLastPlayedKey, std::clamp<int64_t>(now, 0, kLatestMoment));
    // NaN passes through the clamp above unchanged, since its comparisons are all false; this
    // check is what turns it into 0.
    prefs.SetInt(kIncomeKey, std::isfinite(perHour) ? std::llround(perHour) : 0);
    prefs.Flush();
}

int64_t PaidAwaySeconds(std::optional<int64_t> lastPlayed, int64_t now,
                        const OfflineEarningsConfig& config) {
    // Without an earlier moment, or with a clock that has been set back, there is no absence to
    // pay.
    if (!lastPlayed || now <= *lastPlayed) {
        return 0;
    }
    // With a cap of 7200 and a minimum of 300, ten hours away count as 7200 s and 299 s count as
    // nothing.
    const double away = std::min(static_cast<double>(now - *lastPlayed), config._maxAwaySeconds);
    if (away < config._minAwaySeconds) {
        return 0;
    }
    return static_cast<int64_t>(away);
}

int64_t EarningsFor(int64_t awaySeconds, double incomePerMinute,
                    const OfflineEarningsConfig& config) {
    // The rate test is written as a negation so that NaN ends here too.
    if (awaySeconds <= 0 || !(incomePerMinute > 0.0)) {
        return 0;
    }
    // At 30 a minute, 3600 s away and an efficiency of 0.5 this gives 0.5 * 3600 * 0.5 = 900.
    const double earned =
        incomePerMinute / 60.0 * static_cast<double>(awaySeconds) * config._efficiency;
    if (!std::isfinite(earned)) {
        return 0;
    }
    return static_cast<int64_t>(std::min(std::floor(earned), double(kMaxPending)));
}

OfflineRecord AccountForAbsence(platform::PreferenceStore& prefs, int64_t now,
                                const OfflineEarningsConfig& config) {
    OfflineRecord record = LoadOfflineRecord(prefs);
    // Absences that were never collected add up to the cap, not beyond it.
    const int64_t roomLeft = std::max<int64_t>(
        0, static_cast<int64_t>(config._maxAwaySeconds) - record.pendingAwaySeconds);
    // With a cap of 7200 s and 5000 s already pending there is room for 2200 s, so an absence of
    // 3000 s is paid as 2200.
    const int64_t away = std::min(PaidAwaySeconds(record.lastPlayed, now, config), roomLeft);
    const int64_t earned = EarningsFor(away, record.incomePerMinute, config);
    platform::PreferenceStore::CommitGroup commit(prefs);
    if (earned > 0) {
        record.pending = std::min(record.pending + earned, kMaxPending);
        record.pendingAwaySeconds += away;
        platform::Log::Info("Offline earnings: " + std::to_string(earned) + " for " +
                            std::to_string(away) + " s away");
    }
    // Written back also when unchanged, so a damaged stored value is reported once.
    prefs.SetInt(kPendingKey, record.pending);
    prefs.SetInt(kPendingAwayKey, record.pendingAwaySeconds);
    // The moment moves on even when nothing was earned; otherwise a second call would count the
    // same absence again.
    record.lastPlayed = now;
    prefs.SetInt(kLastPlayedKey, std::clamp<int64_t>(now, 0, kLatestMoment));
    prefs.Flush();
    return record;
}

}  // namespace Modules::MV::OfflineEarnings
