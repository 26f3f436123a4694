#pragma once

#include <cstdint>
#include <optional>

#include "game/offline_earnings/offline_earnings_config.h"
#include "platform/prefs/preference_store.h"

namespace Modules::MV::OfflineEarnings {

// What the preference store keeps between sessions.
struct OfflineRecord {
    // The calendar time (UTC seconds) of the last moment played; none before the first session.
    std::optional<int64_t> lastPlayed;
    // The smoothed income rate at that moment.
    double incomePerMinute = 0.0;
    // Earned while away and not yet collected: shown again at every start until collected.
    int64_t pending = 0;
    // The time away that `pending` pays for, for the welcome-back screen.
    int64_t pendingAwaySeconds = 0;
};

inline constexpr const char* kLastPlayedKey = "offline_last_played";
inline constexpr const char* kIncomeKey = "offline_income_per_hour";
inline constexpr const char* kPendingKey = "offline_pending";
inline constexpr const char* kPendingAwayKey = "offline_pending_away";

// The largest amount kept pending: what the player's wallet can take in one go.
inline constexpr int64_t kMaxPending = 2147483647;

// Reads the record; a value of the wrong kind or out of range is reported and read as absent.
OfflineRecord LoadOfflineRecord(const platform::PreferenceStore& prefs);
// Writes the moment of play and the income rate, committed together.
void SaveLastPlayed(platform::PreferenceStore& prefs, int64_t now, double incomePerMinute);

// The time away that pays: 0 when nothing was played before or the clock went backwards, at
// most the designer cap; 0 below the designer minimum.
int64_t PaidAwaySeconds(std::optional<int64_t> lastPlayed, int64_t now,
                        const OfflineEarningsConfig& config);
// The money earned over `awaySeconds` at `incomePerMinute`, rounded down.
int64_t EarningsFor(int64_t awaySeconds, double incomePerMinute,
                    const OfflineEarningsConfig& config);

// At the start of a session: adds what the time away since the last moment of play earned to
// what is pending and makes now the last moment of play, both in one commit, so a session that
// ends at any point afterwards neither pays this absence again nor loses it. Returns the record
// as stored.
OfflineRecord AccountForAbsence(platform::PreferenceStore& prefs, int64_t now,
                                const OfflineEarningsConfig& config);

}  // namespace Modules::MV::OfflineEarnings
