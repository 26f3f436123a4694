// Shoppers at the first level's market, through the real executable with the bot playing: they
// come in, take the crates the bot stocks, pay at the register while the bot stands behind it,
// the money lands in the register's till and the bot collects it, and they leave again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "scenarios/game_process.h"
#include "scenarios/level_dump.h"
#include "scenarios/prefs_reader.h"

namespace scenarios {
namespace {

const std::string kInventories = "arcade_idle_mechanic:inventories:";
const std::string kTill = "l1_market_till";

class MarketScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    testing_support::TempDir dir;
};

// The till's saved money after each commit of the inventories that changed it.
std::vector<int> SavedTillMoney(const std::string& trace) {
    std::vector<int> money;
    for (const auto& [key, value] : ReadTrace(trace)) {
        const nlohmann::json saved = nlohmann::json::parse(value, nullptr, false);
        if (key != kInventories || saved.is_discarded() || !saved.contains("items")) {
            continue;
        }
        for (const nlohmann::json& item : saved["items"]) {
            if (item.value("inventoryId", "") != kTill) {
                continue;
            }
            int held = 0;
            const nlohmann::json& kinds = item["inventoryResourcesIds"];
            for (size_t i = 0; i < kinds.size(); ++i) {
                if (kinds[i] == 0) {
                    held = item["resourceCountersInInventory"][i].get<int>();
                }
            }
            if (money.empty() || money.back() != held) {
                money.push_back(held);
            }
        }
    }
    return money;
}

// The first level without its gates, so the market is all there is to work: the bot stocks the
// shelves from the camp's crates, serves at the register and collects what was paid.
TEST_F(MarketScenario, ShoppersBuyPayAtTheRegisterAndLeaveWhileTheBotServes) {
    const std::string assets = Path("assets");
    std::filesystem::copy(GAME_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    const std::string levelPath = assets + "/levels/level_1.json";
    nlohmann::json level = ReadJsonFile(levelPath);
    nlohmann::json& children = level["children"];
    for (auto it = children.begin(); it != children.end();) {
        const std::string name = it->value("name", "");
        it = name.size() > 5 && name.substr(name.size() - 5) == " Gate" ? children.erase(it)
                                                                        : it + 1;
    }
    std::ofstream(levelPath) << level.dump(1);

    const std::string frames = std::to_string(120 * 60);
    GameRun run = RunGame({"--headless", "--bot", "--seed", "5", "--assets", assets, "--data-dir",
                           Path("data"), "--frames", frames, "--prefs-trace", Path("trace.jsonl"),
                           "--dump", frames + ":" + Path("end.json")});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    const nlohmann::json end = ReadJsonFile(Path("end.json"));
    const nlohmann::json spawner = NamedFields(end, "Entrance", "ClientSpawnerComponent");
    ASSERT_TRUE(spawner.is_object()) << "the market's spawner is in the level";
    const int spawned = spawner["_spawnedClients"].get<int>();
    const int active = spawner["_numberOfActiveClients"].get<int>();
    EXPECT_GE(spawned - active, 3) << "shoppers paid and left";
    EXPECT_LE(active, 6) << "never more than the cap at once";

    const std::vector<int> till = SavedTillMoney(Path("trace.jsonl"));
    ASSERT_FALSE(till.empty()) << "payments landed in the till";
    EXPECT_GT(*std::max_element(till.begin(), till.end()), 0);
    EXPECT_TRUE(std::adjacent_find(till.begin(), till.end(), std::greater<int>()) != till.end())
        << "the cashier collected from the till";
    EXPECT_GT(ReadStoredInt(Path("data/preferences.db"), "c_wallet_0").value_or(0), 25)
        << "the wallet holds more than the starting money";
}

}  // namespace
}  // namespace scenarios
