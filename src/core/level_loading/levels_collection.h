#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/level_loading/random_id_shuffle.h"
#include "platform/core/object.h"
#include "platform/reflect/fields.h"

namespace Modules::Core {

// What happens once the level number passes the end of the list.
enum class OverfillStrategy { Loop = 0, PureRandom = 1, Shuffled = 2 };

// Level templates by address, in play order.
class LevelsCollection final : public platform::Object {
public:
    static constexpr const char* kSaveKey = "levels_collection_a";

    OverfillStrategy _overfillStrategy = OverfillStrategy::Loop;
    int _shuffleStartId = 0;
    std::vector<std::string> Levels;

    template <class V>
    void Fields(V& v) {
        v("_overfillStrategy", _overfillStrategy);
        v("_shuffleStartId", _shuffleStartId);
        v("Levels", Levels);
    }

    // Prepares the shuffle; raises std::invalid_argument for an empty list.
    void Init();
    // The address of level number `id`.
    std::string Get(int id);

    std::unique_ptr<RandomIDShuffle> randomIDShuffle;
};

enum class SceneSwitchMode { KeepMainSceneAsActive = 0, SetLevelSceneAsActive = 1 };

// Level scenes by name, in play order; always shuffled after the end of the list.
class AdditiveSceneModeSpawnConfig final : public platform::Object {
public:
    static constexpr const char* kSaveKey = "levels_collection_s";

    SceneSwitchMode SwitchMode = SceneSwitchMode::KeepMainSceneAsActive;
    int _shuffleStartId = 0;
    std::vector<std::string> SceneNames;

    template <class V>
    void Fields(V& v) {
        v("SwitchMode", SwitchMode);
        v("_shuffleStartId", _shuffleStartId);
        v("SceneNames", SceneNames);
    }

    void Init();
    std::string GetWithShuffle(int id);

    std::unique_ptr<RandomIDShuffle> randomIDShuffle;
};

// The shuffled-order rule shared by both lists.
std::string ShuffledEntry(const std::vector<std::string>& entries, int shuffleStartId, int id,
                          RandomIDShuffle& shuffle);

}  // namespace Modules::Core

template <>
struct platform::reflect::EnumEntries<Modules::Core::OverfillStrategy> {
    static constexpr std::pair<Modules::Core::OverfillStrategy, const char*> entries[] = {
        {Modules::Core::OverfillStrategy::Loop, "Loop"},
        {Modules::Core::OverfillStrategy::PureRandom, "PureRandom"},
        {Modules::Core::OverfillStrategy::Shuffled, "Shuffled"}};
};

template <>
struct platform::reflect::EnumEntries<Modules::Core::SceneSwitchMode> {
    static constexpr std::pair<Modules::Core::SceneSwitchMode, const char*> entries[] = {
        {Modules::Core::SceneSwitchMode::KeepMainSceneAsActive, "KeepMainSceneAsActive"},
        {Modules::Core::SceneSwitchMode::SetLevelSceneAsActive, "SetLevelSceneAsActive"}};
};
