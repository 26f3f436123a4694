#pragma once

#include <string>
#include <vector>

#include "platform/ecs/systems.h"

namespace Modules::MV {

struct ChestData {
    std::vector<std::string> openedUids;

    template <class V>
    void Fields(V& v) {
        v("openedUids", openedUids);
    }
};

struct WavesData {
    std::vector<std::string> completedUids;

    template <class V>
    void Fields(V& v) {
        v("completedUids", completedUids);
    }
};

struct LevelData {
    std::vector<int> savedCivilians;
    int collectedCivilianRescueCoinsCount = 0;
    int collectedCivilianCount = 0;
    ChestData chests;
    WavesData waves;

    template <class V>
    void Fields(V& v) {
        v("savedCivilians", savedCivilians);
        v("collectedCivilianRescueCoinsCount", collectedCivilianRescueCoinsCount);
        v("collectedCivilianCount", collectedCivilianCount);
        v("chests", chests);
        v("waves", waves);
    }
};

struct PlayerData {
    std::vector<LevelData> levelData;
    int tutorialCurrentId = 0;

    template <class V>
    void Fields(V& v) {
        v("levelData", levelData);
        v("tutorialCurrentId", tutorialCurrentId);
    }
};

// One-frame, on its own entity: the progress record changed and should be saved.
struct SavePlayerProgressSignal {};

// The player's progress record, stored as compact JSON under "MV.PlayerData". A stored text
// that is not such a record is reported and read as the empty record.
class PlayerProgress {
public:
    static constexpr const char* PREF_KEY = "MV.PlayerData";

    PlayerProgress() { Load(); }

    PlayerData Data;

    void Load();
    void Save() const;
    // The current level's entry, creating missing entries up to it.
    LevelData& GetCurrentLevelData();
};

// Saves the record once in any frame that asked for it.
class SavePlayerProgressProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::Filter* _signals = nullptr;
    PlayerProgress* _progress = nullptr;
};

}  // namespace Modules::MV
