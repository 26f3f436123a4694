// The autopilot through the real executable: it plays the first level's economy on its own, a
// seed repeats its run, and it cannot share the pointer with a script.
#include <gtest/gtest.h>

#include <regex>

#include <functional>

#include "scenarios/game_process.h"
#include "scenarios/level_dump.h"
#include "scenarios/prefs_reader.h"

namespace scenarios {
namespace {

struct Unlock {
    std::string zone;
    double time;
};

// The "unlocked <zone> at <t> s" milestones of a run's output, in order.
std::vector<Unlock> Unlocks(const std::string& output) {
    std::vector<Unlock> unlocks;
    const std::regex line(R"(\[info\] unlocked (.+) at ([0-9]+\.[0-9]) s\n)");
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) {
        unlocks.push_back({(*it)[1], std::stod((*it)[2])});
    }
    return unlocks;
}

// The lines a run logged that start with the bot's milestones and the seed.
std::vector<std::string> Milestones(const std::string& output) {
    std::vector<std::string> lines;
    const std::regex line(R"(\[info\] ((Seed: |level loaded |round |unlocked ).*)\n)");
    for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it) {
        lines.push_back((*it)[1]);
    }
    return lines;
}

bool HasComponent(const nlohmann::json& node, const std::string& type) {
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        if (component.value("type", "") == type) {
            return true;
        }
    }
    return false;
}

class BotScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    GameRun Bot(const std::string& data, std::vector<std::string> extra) const {
        std::vector<std::string> args = {"--headless", "--bot", "--data-dir", Path(data)};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGame(args);
    }
    testing_support::TempDir dir;
};

// Five minutes on a fresh save, for a few seeds: the orchard first, then the warehouse, unless
// the level was finished first (three civilians rescued). Zone ids of the first level's gates:
// the orchard 0, the warehouse 1, the market 2.
class BotFreshSaveScenario : public BotScenario,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(BotFreshSaveScenario, FiveMinutesOpenTheOrchardWithinAMinuteAndThenTheWarehouseOrTheLevel) {
    GameRun run = Bot("data", {"--seconds", "300", "--seed", GetParam()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[info] level loaded Level 1 at "), std::string::npos);

    const std::vector<Unlock> unlocks = Unlocks(run.output);
    ASSERT_GE(unlocks.size(), 2u) << run.output;
    EXPECT_LE(unlocks[0].time, 60.0);
    EXPECT_EQ(unlocks[0].zone, "Orchard Gate");

    const std::string store = Path("data/preferences.db");
    EXPECT_GE(ReadStoredInt(store, "c_wallet_0").value_or(-1), 0);
    if (run.output.find("[info] round completed at ") != std::string::npos) {
        // The level is finished (its civilians rescued, or its gates all open): its gates are
        // back at full price for the next time it comes round, and a later level is saved.
        EXPECT_GE(ReadStoredInt(store, "qv_current_level").value_or(0), 1);
        return;
    }
    EXPECT_EQ(unlocks[1].zone, "Warehouse Gate");
    const std::optional<std::string> stored =
        ReadStoredString(store, "arcade_idle_mechanic:unlockables_remaining_costs");
    ASSERT_TRUE(stored.has_value());
    const std::optional<std::vector<int>> costs = DecodeIntArray(*stored);
    ASSERT_TRUE(costs.has_value()) << *stored;
    ASSERT_GE(costs->size(), 2u);
    EXPECT_EQ((*costs)[0], 0) << "the orchard is paid";
    EXPECT_EQ((*costs)[1], 0) << "the warehouse is paid";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotFreshSaveScenario, ::testing::Values("7", "2024"),
                         [](const auto& info) { return std::string("Seed") + info.param; });

// A quarter of an hour of play on a fresh save: the bot fights, rescues the first level's
// civilians (that finishes it) and goes on to the second level.
TEST_F(BotScenario, FifteenMinutesFinishTheFirstLevelAndStartTheSecond) {
    GameRun run = Bot("data", {"--seconds", "900", "--seed", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    const size_t completed = run.output.find("[info] round completed at ");
    ASSERT_NE(completed, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[info] level loaded Level 2 at ", completed), std::string::npos);
    EXPECT_NE(run.output.find("[info] rescued a civilian at "), std::string::npos);
    EXPECT_GE(ReadStoredInt(Path("data/preferences.db"), "qv_current_level").value_or(0), 1);
}

TEST_F(BotScenario, ARunWithoutASeedLogsTheOneItDrewAndThatSeedRepeatsTheRun) {
    GameRun drawn = Bot("first", {"--seconds", "40"});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.output;
    std::smatch seed;
    ASSERT_TRUE(std::regex_search(drawn.output, seed, std::regex(R"(\[info\] Seed: ([0-9]+)\n)")))
        << drawn.output;
    GameRun again = Bot("second", {"--seconds", "40", "--seed", seed[1]});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_FALSE(Unlocks(drawn.output).empty()) << drawn.output;
    EXPECT_EQ(Milestones(again.output), Milestones(drawn.output));
    EXPECT_EQ(again.output, drawn.output) << "every line, in order";
}

// The first level rebuilt from the same kit in other ways: the bot finds its way by the
// components alone.
TEST_F(BotScenario, ItPlaysOtherLevelsBuiltFromTheSameKit) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json& level)> build;
        double seconds;
        std::function<void(const GameRun& run, const nlohmann::json& end)> check;
    };
    const Case cases[] = {
        {"a wall across the way from the start to the first gate",
         [](nlohmann::json& level) {
             level["children"].push_back({{"name", "Wall"},
                                          {"position", {0, 0.5, 2.3}},
                                          {"components",
                                           {{{"type", "PhysicsBody"}, {"bodyType", "Static"}},
                                            {{"type", "BoxCollider"}, {"size", {6, 1, 0.5}}},
                                            {{"type", "MeshRenderer"}, {"mesh", "Box"}}}}});
         },
         60.0,
         [](const GameRun& run, const nlohmann::json&) {
             const std::vector<Unlock> unlocks = Unlocks(run.output);
             ASSERT_FALSE(unlocks.empty()) << run.output;
             EXPECT_EQ(unlocks[0].zone, "Orchard Gate");
         }},
        // Without gates nothing finishes the level, so the bot stays to stock the stall.
        {"a storage for clients that takes six crates",
         [](nlohmann::json& level) {
             nlohmann::json& children = level["children"];
             for (auto it = children.begin(); it != children.end();) {
                 it = HasComponent(*it, "UnlockableZoneTemplate") ? children.erase(it) : it + 1;
             }
             level["children"].push_back(nlohmann::json::parse(R"({
                 "name": "Stall", "position": [-2, 0, 3],
                 "components": [
                   {"type": "InteractiveZoneTemplate", "interactiveZoneType": 1,
                    "interactiveZonesConfig": "configs/interactive_zones",
                    "_components": [{"path": "Stall", "component": "ColliderRef"},
                                    {"path": "Stall", "component": "InventoryComponent"},
                                    {"path": "Stall",
                                     "component": "ResourceStorageForClientsComponent"}]},
                   {"type": "SphereCollider", "radius": 1.0, "isTrigger": true},
                   {"type": "ColliderRef", "objectCollider": "Stall"},
                   {"type": "InventoryComponent", "fixedInventoryId": "stall",
                    "resourceTypeIdsOfWhatInventoryCanStore": ["Supplies"],
                    "maxInventoryCapacityWithoutUpgrades": 6,
                    "resourcesConfig": "configs/resources"},
                   {"type": "ResourceStorageForClientsComponent"}]})"));
         },
         150.0,
         [](const GameRun&, const nlohmann::json& end) {
             EXPECT_EQ(HeldCount(end, "Stall", 1), 6);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string n = std::to_string(&c - cases);
        const std::string assets = Path("assets" + n);
        std::filesystem::copy(GAME_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
        const std::string levelPath = assets + "/levels/level_1.json";
        nlohmann::json level = ReadJsonFile(levelPath);
        c.build(level);
        std::ofstream(levelPath) << level.dump(1);
        const std::string frames = std::to_string(static_cast<int>(c.seconds * 60));
        GameRun run = Bot("data" + n, {"--assets", assets, "--seed", "3", "--frames", frames,
                                       "--dump", frames + ":" + Path("end" + n + ".json")});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
        c.check(run, ReadJsonFile(Path("end" + n + ".json")));
    }
}

TEST_F(BotScenario, TheBotAndAnInputScriptTogetherAreAUsageError) {
    dir.Write("taps.json", "[]");
    GameRun run = Bot("data", {"--input", Path("taps.json"), "--frames", "1"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("--bot and --input cannot be used together"), std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(Path("data"))) << "nothing ran";
}

}  // namespace
}  // namespace scenarios
