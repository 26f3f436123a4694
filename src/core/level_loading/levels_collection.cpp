/*
 * Turns a level number into a list entry: numbers inside the list give their entry in order, and
 * those outside it are looped, drawn at random or shuffled. Both lists share one helper that sizes
 * the shuffle to the entries from the start id onward and one that reads it. The shuffle is built
 * on first use unless Init ran before.
 */
#include "core/level_loading/levels_collection.h"

#include <stdexcept>

#include "platform/app/runtime.h"

namespace Modules::Core {
namespace {

int Mod(int value, int count) {
    // In C++ the remainder of a negative value is negative or zero, so count is added: Mod(-1, 5)
    // is 4.
    return ((value % count) + count) % count;
}

std::unique_ptr<RandomIDShuffle> MakeShuffle(const std::string& name, size_t count,
                                             int& shuffleStartId, const char* saveKey) {
    const int n = static_cast<int>(count);
    if (n == 0) {
        throw std::invalid_argument("Level list " + name +
                                    " is empty: it needs at least one level");
    }
    // A start at or past the end leaves nothing to shuffle, so the caller's field is reset and the
    // whole list is used.
    if (n - shuffleStartId <= 0) {
        shuffleStartId = 0;
    }
    return std::make_unique<RandomIDShuffle>(saveKey, n - shuffleStartId);
}

}  // namespace

std::string ShuffledEntry(const std::vector<std::string>& entries, int shuffleStartId, int id,
                          RandomIDShuffle& shuffle) {
    const int n = static_cast<int>(entries.size());
    if (id >= 0 && id < n) {
        return entries[id];
    }
    // With 5 entries and start 2, id 5 asks for position 3 of a 3-id shuffle, a cycle start; a
    // result of 1 gives entry 3.
    const int s = shuffle.Get(id - shuffleStartId);
    return entries[Mod(s + shuffleStartId, n)];
}

void LevelsCollection::Init() {
    randomIDShuffle = MakeShuffle(Name(), Levels.size(), _shuffleStartId, kSaveKey);
}

std::string LevelsCollection::Get(int id) {
    const int n = static_cast<int>(Levels.size());
    if (n == 0) {
        throw std::invalid_argument("Level list " + Name() +
                                    " is empty: it needs at least one level");
    }
    switch (_overfillStrategy) {
        case OverfillStrategy::Loop:
            return Levels[Mod(id, n)];
        case OverfillStrategy::PureRandom:
            if (id >= 0 && id < n) {
                return Levels[id];
            }
            return Levels[platform::Runtime::Current().GetRandom().Range(0, n)];
        case OverfillStrategy::Shuffled:
            if (!randomIDShuffle) {
                Init();
            }
            return ShuffledEntry(Levels, _shuffleStartId, id, *randomIDShuffle);
    }
    return Levels[Mod(id, n)];
}

void AdditiveSceneModeSpawnConfig::Init() {
    randomIDShuffle = MakeShuffle(Name(), SceneNames.size(), _shuffleStartId, kSaveKey);
}

std::string AdditiveSceneModeSpawnConfig::GetWithShuffle(int id) {
    if (!randomIDShuffle) {
        Init();
    }
    return ShuffledEntry(SceneNames, _shuffleStartId, id, *randomIDShuffle);
}

}  // namespace Modules::Core
