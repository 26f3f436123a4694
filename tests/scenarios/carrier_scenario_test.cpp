// Carriers through the real executable: two carriers hired at the first level's store take
// crates from the camp's shelf on their backs; the game is killed while they carry, and after a
// restart each carrier stands again with what the store kept for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "scenarios/game_process.h"
#include "scenarios/level_dump.h"
#include "scenarios/prefs_reader.h"
#include "scenarios/scripted_walk.h"

namespace scenarios {
namespace {

constexpr int kSupplies = 1;
constexpr const char* kLevels = "arcade_idle_mechanic:current_upgrade_levels";
constexpr const char* kInventories = "arcade_idle_mechanic:inventories:";
constexpr const char* kCarrierIds = "arcade_idle_mechanic:inventory_id:l1_carriers";

// Crates by carrier inventory id, as the store keeps them.
using Carried = std::map<std::string, int>;

// The player starts at (0, -2) and the store's pad is at (-2.6, 3.4). On the 540x960 screen the
// store's third row sells a carrier; its button's centre is at (447, 711).
class CarrierScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    std::string Store() const { return Path("data/preferences.db"); }
    std::vector<std::string> Args(int frames) const {
        return {"--headless", "--seed", "1",        "--data-dir",          Path("data"),
                "--consent",  "no",     "--frames", std::to_string(frames)};
    }

    Carried StoredCarried() const {
        Carried carried;
        const std::optional<std::string> text = ReadStoredString(Store(), kInventories);
        if (!text.has_value()) {
            return carried;
        }
        const nlohmann::json saved = nlohmann::json::parse(*text, nullptr, false);
        if (!saved.is_object() || !saved["items"].is_array()) {
            return carried;
        }
        for (const auto& item : saved["items"]) {
            const std::string id = item["inventoryId"];
            if (id.rfind(kCarrierIds, 0) != 0) {
                continue;
            }
            const auto& kinds = item["inventoryResourcesIds"];
            const auto& counts = item["resourceCountersInInventory"];
            for (size_t i = 0; i < std::min(kinds.size(), counts.size()); ++i) {
                if (kinds[i] == kSupplies) {
                    carried[id] = counts[i];
                }
            }
        }
        return carried;
    }
    static int Total(const Carried& carried) {
        int total = 0;
        for (const auto& [id, crates] : carried) {
            total += crates;
        }
        return total;
    }

    // Crates held and crates shown on the back, by carrier inventory id, in a world dump.
    static void CarriersIn(const nlohmann::json& node, Carried& held, Carried& shown) {
        if (const nlohmann::json* inventory = FieldsOf(node, "InventoryComponent")) {
            const std::string id = (*inventory)["InventoryId"];
            if (id.rfind(kCarrierIds, 0) == 0) {
                const auto& counts = (*inventory)["_resourceCountersInInventory"];
                held[id] = counts.contains("1") ? counts["1"].get<int>() : 0;
                int units = 0;
                for (const auto& [cell, inCell] : PileCells(node)) {
                    units += inCell;
                }
                shown[id] = units;
            }
        }
        for (const auto& child : node["children"]) {
            CarriersIn(child, held, shown);
        }
    }

    testing_support::TempDir dir;
};

TEST_F(CarrierScenario, HiredCarriersKilledWhileCarryingComeBackWithWhatTheyCarried) {
    ASSERT_EQ(RunGame(Args(2)).exitCode, 0);
    ASSERT_TRUE(WriteStoredInt(Store(), "c_wallet_0", 400));
    ASSERT_TRUE(WriteStoredInt(Store(), "arcade_idle_mechanic:is_first_launch", 0));

    // To the store, two taps on "Hire a carrier" (100, then 250), back to the start and stand.
    nlohmann::json events = WalkEvents({{{-2.6f, 5.4f}, 1.2, 3.0}, {{2.6f, -5.4f}, 1.2, 0.0}});
    for (double t : {4.6, 5.4}) {
        events.push_back({{"t", t}, {"type", "down"}, {"x", 447}, {"y", 711}});
        events.push_back({{"t", t + 0.05}, {"type", "up"}, {"x", 447}, {"y", 711}});
    }
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
        return a["t"].template get<double>() < b["t"].template get<double>();
    });
    std::vector<std::string> args = Args(60 * 600);
    args.insert(args.end(), {"--input", WriteInput(dir, "input.json", events)});

    // Killed as soon as the store shows a carrier with crates on its back.
    Carried seen;
    {
        BackgroundGame game(args);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (game.Running() && std::chrono::steady_clock::now() < deadline) {
            seen = StoredCarried();
            if (Total(seen) > 0) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(game.Running()) << "the carriers never carried: " << game.Output();
        EXPECT_EQ(game.Kill(), 128 + 9);
    }
    const std::optional<std::vector<int>> levels =
        DecodeIntArray(ReadStoredString(Store(), kLevels).value_or(""));
    ASSERT_TRUE(levels.has_value() && levels->size() > 2);
    EXPECT_EQ((*levels)[2], 2) << "two carriers hired";
    EXPECT_EQ(ReadStoredInt(Store(), "c_wallet_0").value_or(-1), 50) << "charged 100 and 250";
    const Carried killed = StoredCarried();
    EXPECT_GT(Total(killed), 0) << "the kill came while they carried";

    // Restarted, before the tap to start: both carriers stand with their crates on their backs.
    GameRun again = RunGame([&] {
        std::vector<std::string> restart = Args(121);
        restart.insert(restart.end(), {"--dump", "120:" + Path("restart.json")});
        return restart;
    }());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output.find("[error]"), std::string::npos) << again.output;
    Carried held;
    Carried shown;
    const nlohmann::json dump = ReadJsonFile(Path("restart.json"));
    for (const auto& object : dump["objects"]) {
        CarriersIn(object, held, shown);
    }
    EXPECT_EQ(held.size(), 2u) << "both carriers are back";
    for (const auto& [id, crates] : killed) {
        SCOPED_TRACE(id);
        EXPECT_EQ(held[id], crates);
        EXPECT_EQ(shown[id], crates) << "every crate shows on its back";
    }
    EXPECT_EQ(StoredCarried(), killed) << "the store still keeps what they carried";
}

}  // namespace
}  // namespace scenarios
