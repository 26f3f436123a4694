#include "core/level_loading/random_id_shuffle.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/level_loading/progression_info.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"

namespace Modules::Core {
namespace {

int Mod(int value, int count) {
    return count > 0 ? ((value % count) + count) % count : 0;
}

// The integer stored under `key`, brought into least..most; a value outside (damaged, or
// written by a build with other lists) or a text is reported. Never cut to 32 bits.
int StoredInt(const platform::PreferenceStore& prefs, const std::string& key, int least, int most) {
    const std::optional<int64_t> stored = prefs.FindInt(key);
    if (!stored) {
        platform::Log::Error(key + " holds a text, not a number: read as " + std::to_string(least));
        return least;
    }
    const auto value = static_cast<int>(std::clamp<int64_t>(*stored, least, most));
    if (value != *stored) {
        platform::Log::Error(key + " holds " + std::to_string(*stored) + ", outside " +
                             std::to_string(least) + " to " + std::to_string(most) + ": read as " +
                             std::to_string(value));
    }
    return value;
}

}  // namespace

RandomIDShuffle::RandomIDShuffle(std::string saveKey, int count) : _saveKey(std::move(saveKey)) {
    for (int i = 0; i < count; ++i) {
        IDS.push_back(i);
    }
    platform::Runtime& runtime = platform::Runtime::Current();
    _random.Seed(runtime.GetRandom().Engine()());
    platform::PreferenceStore& prefs = runtime.Prefs();
    if (prefs.HasKey(LAST_ID_VALUE_SAVE_KEY + _saveKey) &&
        prefs.HasKey(LAST_VALUE_SAVE_KEY + _saveKey)) {
        Load();
    } else {
        // Drawn so that it does not start with the last id (the list's last level, played just
        // before the first shuffled one); the first Get uses this order as it is.
        Shuffle();
        _freshOrder = true;
    }
}

void RandomIDShuffle::Shuffle() {
    const int m = Count();
    if (m == 0) {
        return;
    }
    const int last = IDS.back();
    for (int i = 0; i < m; ++i) {
        std::swap(IDS[i], IDS[_random.Range(0, m)]);
    }
    if (IDS.front() == last) {
        std::swap(IDS.front(), IDS.back());
    }
}

int RandomIDShuffle::Get(int id) {
    const int m = Count();
    if (m == 0) {
        return 0;
    }
    if (id != Current && Mod(id, m) == 0 && !_freshOrder) {
        Shuffle();
    }
    _freshOrder = false;
    Current = id;
    Save();
    return IDS[Mod(Current, m)];
}

void RandomIDShuffle::Save() const {
    if (IDS.empty()) {
        return;
    }
    platform::PreferenceStore& prefs = platform::Runtime::Current().Prefs();
    prefs.SetInt(LAST_ID_VALUE_SAVE_KEY + _saveKey, Current);
    prefs.SetInt(LAST_VALUE_SAVE_KEY + _saveKey, IDS[Mod(Current, Count())]);
    prefs.Flush();
}

void RandomIDShuffle::Load() {
    platform::PreferenceStore& prefs = platform::Runtime::Current().Prefs();
    // The position counts levels past the shuffle start, so it never passes the last level.
    const int a =
        StoredInt(prefs, LAST_ID_VALUE_SAVE_KEY + _saveKey, 0, ProgressionInfo::kMaxLevel);
    const int b = StoredInt(prefs, LAST_VALUE_SAVE_KEY + _saveKey, 0, std::max(Count() - 1, 0));
    Shuffle();
    const int m = Count();
    for (int i = 0; i < m; ++i) {
        if (IDS[i] == b) {
            std::swap(IDS[i], IDS[Mod(a, m)]);
            break;
        }
    }
    Current = a;
}

}  // namespace Modules::Core
