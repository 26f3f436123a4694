#pragma once

#include "core/boot/service_initializers.h"
#include "platform/reflect/fields.h"

namespace Modules::Core {

// The level number the player is on (0-based), saved under "qv_current_level". The number is
// at most kMaxLevel: the progress record keeps an entry for every level up to the current one,
// so a damaged number of two billion would fill the memory. No one plays ten thousand levels.
class ProgressionInfo {
public:
    static constexpr const char* CURRENT_LEVEL_SAVE_KEY = "qv_current_level";
    static constexpr int kMaxLevel = 9999;
    static inline int CurrentLevel = 0;

    // A stored number outside 0..kMaxLevel, or a text, is reported and brought into range.
    static void Load();
    static void Save();
    // The next level, staying at kMaxLevel once there.
    static void Advance();
};

enum class AfterLoadAction { RemoveComponent = 0, RemoveSceneObject = 1, DoNothing = 2 };

// A boot service that reads the level number before the game scene loads.
class ProgressionInfoSaveDataLoader final : public SyncComponentServiceInitializer {
public:
    AfterLoadAction _afterLoad = AfterLoadAction::RemoveComponent;

    template <class V>
    void Fields(V& v) {
        v("_afterLoad", _afterLoad);
    }
    void InitService() override;
};

// Spawning finished loads waits while the count is above 0.
class LevelSpawnerControl {
public:
    static void LockLevelSpawn() { ++_lockCount; }
    static void UnlockLevelSpawn() { _lockCount = _lockCount > 0 ? _lockCount - 1 : 0; }
    static bool IsLoadLocked() { return _lockCount > 0; }

private:
    static inline int _lockCount = 0;
};

}  // namespace Modules::Core

template <>
struct platform::reflect::EnumEntries<Modules::Core::AfterLoadAction> {
    static constexpr std::pair<Modules::Core::AfterLoadAction, const char*> entries[] = {
        {Modules::Core::AfterLoadAction::RemoveComponent, "RemoveComponent"},
        {Modules::Core::AfterLoadAction::RemoveSceneObject, "RemoveSceneObject"},
        {Modules::Core::AfterLoadAction::DoNothing, "DoNothing"}};
};
