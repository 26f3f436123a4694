// The resource economy of the first level, played through the real executable with a scripted
// stick: collecting supplies onto the back, dumping them into the bin, taking money from the
// desk, and the stock coming back after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "scenarios/game_process.h"
#include "scenarios/level_dump.h"
#include "scenarios/prefs_reader.h"
#include "scenarios/scripted_walk.h"

namespace scenarios {
namespace {

// The player starts at (0, -2); the supply shelf stands at (-3.6, -1.8), the cash desk at
// (3.8, -1.8) and the bin at (0.5, -6).
class EconomyScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }

    GameRun Play(const std::string& input, const std::vector<int>& dumpFrames, int frames) {
        std::vector<std::string> args = {"--headless",          "--seed",     "1",
                                         "--data-dir",          Path("data"), "--frames",
                                         std::to_string(frames)};
        if (!input.empty()) {
            args.insert(args.end(), {"--input", input});
        }
        for (int frame : dumpFrames) {
            args.insert(args.end(), {"--dump", std::to_string(frame) + ":" +
                                                   Path("f" + std::to_string(frame) + ".json")});
        }
        return RunGame(args);
    }
    nlohmann::json Dump(int frame) const {
        return ReadJsonFile(Path("f" + std::to_string(frame) + ".json"));
    }

    testing_support::TempDir dir;
};

constexpr int kMoney = 0;
constexpr int kSupplies = 1;

TEST_F(EconomyScenario, SuppliesTravelFromTheShelfOnTheBackAndFromItsTopIntoTheBin) {
    // Start -> shelf: wait while the truck refills it -> bin.
    const std::string input =
        WriteWalk(dir, "walk.json", {{{-3.6f, 0.2f}, 0.72, 7.0}, {{4.1f, -4.2f}, 1.17, 3.0}});
    // Frames: at the shelf (9.7 s), at the bin while it takes (11.7 s), after it (14 s).
    GameRun run = Play(input, {580, 700, 840}, 841);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const nlohmann::json atShelf = Dump(580);
    const int carried = HeldCount(atShelf, "Player", kSupplies);
    EXPECT_EQ(carried, 10) << "the back holds up to the player's capacity";
    const auto playerCells = PileCells(*FindNamed(atShelf, "Player"));
    ASSERT_EQ(playerCells.size(), 10u);
    for (int layer = 0; layer < 10; ++layer) {
        EXPECT_EQ(playerCells.at("pileStorageCell0-" + std::to_string(layer)), 1) << layer;
    }
    EXPECT_LE(HeldCount(atShelf, "Supply Shelf", kSupplies), 12);

    const nlohmann::json atBin = Dump(700);
    const int left = HeldCount(atBin, "Player", kSupplies);
    EXPECT_GT(left, 0);
    EXPECT_LT(left, carried);
    // The stack gives from the top: the occupied cells are the bottom layers. Units that left
    // stay children of their cells until they land, so there may be more of them than counted.
    int occupied = 0;
    int lowestEmpty = 10;
    for (const auto& [cell, units] : PileCells(*FindNamed(atBin, "Player"))) {
        const int layer = std::stoi(cell.substr(cell.find('-') + 1));
        occupied += units;
        if (units == 0) {
            lowestEmpty = std::min(lowestEmpty, layer);
        }
    }
    EXPECT_GE(occupied, left);
    EXPECT_EQ(lowestEmpty, occupied) << "no gap below a unit";

    const nlohmann::json after = Dump(840);
    EXPECT_EQ(HeldCount(after, "Player", kSupplies), 0) << "the bin took the rest";
    EXPECT_EQ(HeldCount(after, "Bin", kSupplies), 0) << "and destroyed it";
    for (const auto& [cell, units] : PileCells(*FindNamed(after, "Player"))) {
        EXPECT_EQ(units, 0) << cell;
    }
    for (const auto& [cell, units] : PileCells(*FindNamed(after, "Bin"))) {
        EXPECT_EQ(units, 0) << cell;
    }
}

TEST_F(EconomyScenario, MoneyFromTheDeskReachesTheWalletAndNeverTheBack) {
    // Start -> desk: the till keeps filling it with money.
    const std::string input = WriteWalk(dir, "walk.json", {{{3.8f, 0.2f}, 0.76, 4.0}});
    GameRun run = Play(input, {300, 560}, 561);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string store = Path("data/preferences.db");
    const long long wallet = ReadStoredInt(store, "c_wallet_0").value_or(-1);
    EXPECT_GT(wallet, 25) << "the starting money and the desk's";
    const nlohmann::json end = Dump(560);
    EXPECT_EQ(HeldCount(end, "Player", kMoney), 0) << "money for the player is no count";
    for (const auto& [cell, units] : PileCells(*FindNamed(end, "Player"))) {
        EXPECT_EQ(units, 0) << cell;
    }
}

TEST_F(EconomyScenario, StockComesBackAfterARestartStandingInItsCellsWithoutFlying) {
    // A first run lets the truck fill the shelf and the till the desk (zones work in a round).
    GameRun first = Play(WriteWalk(dir, "tap.json", {}), {}, 600);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string store = Path("data/preferences.db");
    const std::optional<std::string> saved =
        ReadStoredString(store, "arcade_idle_mechanic:inventories:");
    ASSERT_TRUE(saved.has_value());
    int savedShelf = 0;
    const nlohmann::json inventories = nlohmann::json::parse(*saved);
    for (const auto& entry : inventories["items"]) {
        if (entry["inventoryId"] == "supply_shelf") {
            savedShelf = entry["resourceCountersInInventory"][0].get<int>();
        }
    }
    ASSERT_GT(savedShelf, 0) << *saved;

    // The level is up at about 1.3 s (frame 78); a flight lasts 0.35 s (21 frames), so units in
    // their cells by frame 90 came back without flying.
    GameRun second = Play("", {90}, 91);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const nlohmann::json dump = Dump(90);
    EXPECT_GE(HeldCount(dump, "Supply Shelf", kSupplies), savedShelf);
    int standing = 0;
    for (const auto& [cell, units] : PileCells(*FindNamed(dump, "Supply Shelf"))) {
        standing += units;
    }
    EXPECT_EQ(standing, savedShelf) << "every saved unit is back in a cell";
    // Unit numbering starts at 1 in every run.
    int lowest = 1 << 30;
    for (const nlohmann::json* unit : UnitEntities(dump)) {
        lowest = std::min(
            lowest,
            (*unit)["Modules::ArcadeIdleMechanic::ResourceUnit"]["ResourceGUID"].get<int>());
    }
    EXPECT_EQ(lowest, 1);
}

}  // namespace
}  // namespace scenarios
