#include "core/level_loading/random_id_shuffle.h"

#include <utility>

#include "platform/app/runtime.h"

namespace Modules::Core {
namespace {

int Mod(int value, int count) {
    return count > 0 ? ((value % count) + count) % count : 0;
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
    const int a = static_cast<int>(prefs.GetInt(LAST_ID_VALUE_SAVE_KEY + _saveKey, 0));
    const int b = static_cast<int>(prefs.GetInt(LAST_VALUE_SAVE_KEY + _saveKey, 0));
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
