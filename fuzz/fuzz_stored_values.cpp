// The game's readers of the preference store: progress records, the idle save (arrays as Base64
// blocks, records of ids and stock), the level number and the level shuffle.
//
// An input is "<key>\n<value>" lines separated by "\n--- ". Each value is stored under its key,
// as an integer when it is one and as a text otherwise; then every reader runs as a fresh start
// of the game would, and what it read is written back and read again, as the next save would.
#include <charconv>
#include <cstdint>

#include "arcade_mechanic/interactive_zones/unlockables_config.h"
#include "arcade_mechanic/persistence/idle_game_save_loader.h"
#include "arcade_mechanic/persistence/int_array_prefs.h"
#include "arcade_mechanic/upgrades/upgrades_config.h"
#include "arcade_mechanic/upgrades/upgrades_data.h"
#include "core/level_loading/progression_info.h"
#include "core/level_loading/random_id_shuffle.h"
#include "fuzz_support.h"
#include "game/progress/player_progress.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "platform/reflect/record_json.h"

namespace {

using Modules::ArcadeIdleMechanic::IdleGameSaveLoader;
using Modules::Core::ProgressionInfo;

// Never destroyed: the process ends inside libFuzzer, after the statics the runtime
// unregisters from are gone.
platform::Runtime* g_runtime = nullptr;

void Store(platform::PreferenceStore& prefs, const std::string& key, const std::string& value) {
    int64_t number = 0;
    const char* end = value.data() + value.size();
    auto [ptr, error] = std::from_chars(value.data(), end, number);
    if (error == std::errc() && ptr == end && !value.empty()) {
        prefs.SetInt(key, number);
    } else {
        prefs.SetString(key, value);
    }
}

// Every reader once, as a start of the game runs them.
void ReadEverything() {
    ProgressionInfo::Load();
    fuzz::Require(ProgressionInfo::CurrentLevel >= 0 &&
                      ProgressionInfo::CurrentLevel <= ProgressionInfo::kMaxLevel,
                  "the level number is in range");
    Modules::MV::PlayerProgress progress;
    progress.GetCurrentLevelData();
    // As the level list asks it: the level number past the list's first entries.
    Modules::Core::RandomIDShuffle shuffle("levels_collection_a", 3);
    shuffle.Get(shuffle.Current);
    shuffle.Get(ProgressionInfo::CurrentLevel);

    IdleGameSaveLoader& save = IdleGameSaveLoader::Instance();
    save.ResetForTests();
    Modules::ArcadeIdleMechanic::UnlockablesConfig unlockables;
    unlockables._unlockableParameters[0] = {};
    unlockables._unlockableParameters[2] = {};
    Modules::ArcadeIdleMechanic::UpgradesConfig upgrades;
    upgrades.upgrades = {{0, "a", 3, {10, 20}}, {1, "b", 10, {15}}};
    save.Load(&unlockables, &upgrades);
    Modules::ArcadeIdleMechanic::UpgradesData& data =
        Modules::ArcadeIdleMechanic::UpgradesData::Instance();
    data.Init(&upgrades);
    for (int upgradeId = 0; upgradeId < 2; ++upgradeId) {
        const int level = data.GetCurrentLevel(upgradeId);
        fuzz::Require(level >= 0 && level <= data.GetMaxLevel(upgradeId),
                      "a bought level is within its upgrade's levels");
    }
    save.GetRemainingCost(2);
    const int64_t id = save.GetFreeInventoryIdByPrefix("client_");
    save.OccupyInventoryIdByPrefix("client_", id);
    for (const auto& inventory : save.Inventories().items) {
        save.GetInventory(inventory.inventoryId);
    }
    save.SetInventory("shelf", {{1, 3}});

    ProgressionInfo::Advance();
    ProgressionInfo::Save();
    progress.Save();
    save.Save();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetStderrEnabled(false);
    g_runtime = new platform::Runtime(platform::RuntimeSettings{});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::PreferenceStore& prefs = g_runtime->Prefs();
    prefs.DeleteAll();
    for (const std::string& entry : fuzz::Split(fuzz::Text(data, size), "\n--- ")) {
        const size_t newline = entry.find('\n');
        if (newline != std::string::npos) {
            Store(prefs, entry.substr(0, newline), entry.substr(newline + 1));
        }
    }
    ReadEverything();
    // What the first start wrote back must read again without a report.
    platform::LogCapture log;
    ReadEverything();
    fuzz::Require(log.Count(platform::LogLevel::Error, "") == 0,
                  "what the game stored reads back without errors");
    return 0;
}
