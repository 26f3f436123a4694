// The resource economy of the first level, played through the real executable with a scripted
// stick: collecting supplies onto the back, stocking the stall, dumping into the bin, taking
// money from the desk, and the stock coming back after a restart.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <map>

#include "scenarios/game_process.h"
#include "scenarios/prefs_reader.h"

namespace scenarios {
namespace {

// The round starts with a tap at 1.5 s; the stick is dragged from (270, 300), radius 120 px,
// so a 120 px drag walks at full speed (5 units per second).
class EconomyScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }

    // One walk: the stick held towards (dx, dy) (screen pixels, y up) for `seconds`, then a rest.
    struct Leg {
        glm::vec2 direction;
        double seconds;
        double rest;
    };
    std::string Walk(const std::string& name, const std::vector<Leg>& legs) const {
        nlohmann::json events = nlohmann::json::array();
        events.push_back({{"t", 1.5}, {"type", "down"}, {"x", 270}, {"y", 480}});
        events.push_back({{"t", 1.6}, {"type", "up"}, {"x", 270}, {"y", 480}});
        double t = 2.0;
        for (const Leg& leg : legs) {
            const glm::vec2 to = glm::vec2(270, 300) + glm::normalize(leg.direction) * 120.0f;
            events.push_back({{"t", t}, {"type", "down"}, {"x", 270}, {"y", 300}});
            for (double s = 0.05; s < leg.seconds; s += 0.05) {
                events.push_back({{"t", t + s}, {"type", "move"}, {"x", to.x}, {"y", to.y}});
            }
            events.push_back({{"t", t + leg.seconds}, {"type", "up"}, {"x", to.x}, {"y", to.y}});
            t += leg.seconds + leg.rest;
        }
        return WriteInput(dir, name, events);
    }
    GameRun Play(const std::string& input, const std::vector<int>& dumpFrames, int frames) {
        std::vector<std::string> args = {"--headless", "--data-dir", Path("data"), "--frames",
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

    static const nlohmann::json* Find(const nlohmann::json& node, const std::string& name) {
        if (node.contains("name") && node["name"] == name) {
            return &node;
        }
        for (const auto& child : node.contains("children") ? node["children"] : node["objects"]) {
            if (const nlohmann::json* found = Find(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    // The InventoryComponent fields of the named holder.
    static nlohmann::json Inventory(const nlohmann::json& dump, const std::string& holder) {
        const nlohmann::json* object = Find(dump, holder);
        if (object == nullptr) {
            return nullptr;
        }
        const nlohmann::json* fields = FieldsOf(*object, "InventoryComponent");
        return fields != nullptr ? *fields : nlohmann::json();
    }
    static int Count(const nlohmann::json& dump, const std::string& holder, int kind) {
        const nlohmann::json inventory = Inventory(dump, holder);
        const auto& counts = inventory["_resourceCountersInInventory"];
        const std::string key = std::to_string(kind);
        return counts.contains(key) ? counts[key].get<int>() : 0;
    }
    // For each pile cell under the holder, whether a unit lies in it, by cell name.
    static std::map<std::string, int> Cells(const nlohmann::json& node) {
        std::map<std::string, int> cells;
        const std::string name = node["name"];
        if (name.rfind("pileStorageCell", 0) == 0) {
            cells[name] = static_cast<int>(node["children"].size());
        }
        for (const auto& child : node["children"]) {
            for (const auto& [cell, units] : Cells(child)) {
                cells[cell] = units;
            }
        }
        return cells;
    }
    static std::vector<const nlohmann::json*> Units(const nlohmann::json& dump) {
        std::vector<const nlohmann::json*> units;
        for (const auto& entity : dump["entities"]) {
            if (entity["components"].contains("Modules::ArcadeIdleMechanic::ResourceUnit")) {
                units.push_back(&entity["components"]);
            }
        }
        return units;
    }

    testing_support::TempDir dir;
};

constexpr int kMoney = 0;
constexpr int kSupplies = 1;

TEST_F(EconomyScenario, SuppliesTravelFromTheShelfOnTheBackToTheStallAndTheRestIntoTheBin) {
    // Start (0, 0) -> shelf (-4.5, 3.5): wait while the truck refills it -> stall (4.5, 3.5) ->
    // bin (0, 9).
    const std::string input =
        Walk("walk.json",
             {{{-4.5f, 3.5f}, 1.14, 7.0}, {{1.0f, 0.0f}, 1.8, 3.0}, {{-4.5f, 5.5f}, 1.42, 3.0}});
    // Frames: at the shelf (9.9 s), at the stall (14.7 s), at the bin (19.1 s).
    GameRun run = Play(input, {594, 882, 1146}, 1147);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const nlohmann::json atShelf = Dump(594);
    const int carried = Count(atShelf, "Player", kSupplies);
    EXPECT_EQ(carried, 10) << "the back holds up to the player's capacity";
    const auto playerCells = Cells(*Find(atShelf, "Player"));
    ASSERT_EQ(playerCells.size(), 10u);
    for (int layer = 0; layer < 10; ++layer) {
        EXPECT_EQ(playerCells.at("pileStorageCell0-" + std::to_string(layer)), 1) << layer;
    }
    EXPECT_LE(Count(atShelf, "Supply Shelf", kSupplies), 12);

    const nlohmann::json atStall = Dump(882);
    const int stocked = Count(atStall, "Market Stall", kSupplies);
    EXPECT_EQ(stocked, 9) << "the stall takes up to its capacity";
    const int left = Count(atStall, "Player", kSupplies);
    EXPECT_EQ(left, carried - stocked);
    // The stack gave from the top: what is left is the bottom of the pile.
    const auto remaining = Cells(*Find(atStall, "Player"));
    for (const auto& [cell, units] : remaining) {
        const int layer = std::stoi(cell.substr(cell.find('-') + 1));
        EXPECT_EQ(units, layer < left ? 1 : 0) << cell;
    }

    const nlohmann::json atBin = Dump(1146);
    EXPECT_EQ(Count(atBin, "Player", kSupplies), 0) << "the bin took the rest";
    EXPECT_EQ(Count(atBin, "Bin", kSupplies), 0) << "and destroyed it";
    EXPECT_EQ(Count(atBin, "Market Stall", kSupplies), 9);
    for (const auto& [cell, units] : Cells(*Find(atBin, "Player"))) {
        EXPECT_EQ(units, 0) << cell;
    }
}

TEST_F(EconomyScenario, MoneyFromTheDeskReachesTheWalletAndNeverTheBack) {
    // Start -> desk (4.5, 8): the till keeps filling it with money.
    const std::string input = Walk("walk.json", {{{4.5f, 8.0f}, 1.84, 4.0}});
    GameRun run = Play(input, {300, 560}, 561);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string store = Path("data/preferences.db");
    const long long wallet = ReadStoredInt(store, "c_wallet_0").value_or(-1);
    // 25 starting money, 10 from the first level's demo gate, and the desk's money in units of 5.
    EXPECT_GT(wallet, 35);
    EXPECT_EQ((wallet - 35) % 5, 0);
    const nlohmann::json end = Dump(560);
    EXPECT_EQ(Count(end, "Player", kMoney), 0) << "money for the player is no count";
    for (const auto& [cell, units] : Cells(*Find(end, "Player"))) {
        EXPECT_EQ(units, 0) << cell;
    }
}

TEST_F(EconomyScenario, StockComesBackAfterARestartStandingInItsCellsWithoutFlying) {
    // A first run lets the truck fill the shelf and the till the desk (zones work in a round).
    GameRun first = Play(Walk("tap.json", {}), {}, 600);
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
    EXPECT_GE(Count(dump, "Supply Shelf", kSupplies), savedShelf);
    int standing = 0;
    for (const auto& [cell, units] : Cells(*Find(dump, "Supply Shelf"))) {
        standing += units;
    }
    EXPECT_EQ(standing, savedShelf) << "every saved unit is back in a cell";
    // Unit numbering starts at 1 in every run.
    int lowest = 1 << 30;
    for (const nlohmann::json* unit : Units(dump)) {
        lowest = std::min(
            lowest,
            (*unit)["Modules::ArcadeIdleMechanic::ResourceUnit"]["ResourceGUID"].get<int>());
    }
    EXPECT_EQ(lowest, 1);
}

}  // namespace
}  // namespace scenarios
