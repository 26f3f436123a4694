// The upgrades store of the first level through the real executable: walking onto its pad
// opens its screen, a tap buys a bigger back, walking off closes the store, and the crates the
// bigger back takes are still on it after a restart.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenarios/game_process.h"
#include "scenarios/level_dump.h"
#include "scenarios/prefs_reader.h"
#include "scenarios/scripted_walk.h"

namespace scenarios {
namespace {

constexpr int kSupplies = 1;
constexpr const char* kLevels = "arcade_idle_mechanic:current_upgrade_levels";

// The player starts at (0, -2), the store's pad is at (-2.6, 3.4), the supply shelf at
// (-3.6, -1.8). On the 540x960 screen the store's panel hangs at the top right; the first row
// sells the bigger back and its button's centre is at (447, 798).
class UpgradeScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    std::string Store() const { return Path("data/preferences.db"); }

    GameRun Play(const nlohmann::json& events, const std::vector<int>& dumpFrames, int frames) {
        std::vector<std::string> args = {"--headless",          "--seed",     "1",
                                         "--data-dir",          Path("data"), "--frames",
                                         std::to_string(frames)};
        if (!events.empty()) {
            args.insert(args.end(), {"--input", WriteInput(dir, "input.json", events)});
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
    static bool StoreOpen(const nlohmann::json& dump) {
        for (const auto& entity : dump["entities"]) {
            const auto& components = entity["components"];
            if (components.contains("Modules::ArcadeIdleMechanic::UpgradeStore")) {
                return components.contains("Modules::ArcadeIdleMechanic::ShopIsOpenedTag");
            }
        }
        ADD_FAILURE() << "no store in the dump";
        return false;
    }
    static bool ScreenShown(const nlohmann::json& dump) {
        const nlohmann::json* screen = FindObject(dump, "UI/UpgradesStoreScreen");
        return screen != nullptr && (*screen)["active"].get<bool>();
    }

    testing_support::TempDir dir;
};

TEST_F(UpgradeScenario, ABiggerBackBoughtAtTheStoreCarriesMoreCratesAlsoAfterARestart) {
    // A first short run makes the store; then the wallet is given enough for the first level.
    ASSERT_EQ(Play({}, {}, 2).exitCode, 0);
    ASSERT_TRUE(WriteStoredInt(Store(), "c_wallet_0", 100));
    ASSERT_TRUE(WriteStoredInt(Store(), "arcade_idle_mechanic:is_first_launch", 0));

    // To the store, stand, tap "Bigger backpack", walk to the shelf and stand while it fills.
    nlohmann::json events = WalkEvents({{{-2.6f, 5.4f}, 1.2, 2.6}, {{-1.0f, -5.2f}, 1.06, 12.0}});
    events.push_back({{"t", 4.6}, {"type", "down"}, {"x", 447}, {"y", 798}});
    events.push_back({{"t", 4.65}, {"type", "up"}, {"x", 447}, {"y", 798}});
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
        return a["t"].template get<double>() < b["t"].template get<double>();
    });
    // Frames: in the store before the tap (4.4 s), after it (5.2 s), walked off (7.6 s), at the
    // shelf once it had time to give 13 crates (19 s).
    GameRun run = Play(events, {264, 312, 456, 1140}, 1141);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;

    EXPECT_TRUE(StoreOpen(Dump(264)));
    EXPECT_TRUE(ScreenShown(Dump(264)));
    EXPECT_TRUE(StoreOpen(Dump(312))) << "buying keeps it open";
    EXPECT_FALSE(StoreOpen(Dump(456))) << "walking off closes it";
    EXPECT_FALSE(ScreenShown(Dump(456)));

    EXPECT_EQ(ReadStoredInt(Store(), "c_wallet_0").value_or(-1), 60) << "charged 40 once";
    const std::optional<std::string> levels = ReadStoredString(Store(), kLevels);
    ASSERT_TRUE(levels.has_value());
    const std::optional<std::vector<int>> decoded = DecodeIntArray(*levels);
    ASSERT_TRUE(decoded.has_value() && !decoded->empty()) << *levels;
    EXPECT_EQ((*decoded)[0], 1) << "the bigger back is saved";

    const nlohmann::json atShelf = Dump(1140);
    EXPECT_EQ(HeldCount(atShelf, "Player", kSupplies), 13) << "ten and three more";
    int standing = 0;
    for (const auto& [cell, units] : PileCells(*FindNamed(atShelf, "Player"))) {
        standing += units;
    }
    EXPECT_EQ(standing, 13) << "every crate shows on the back";

    // After a restart the saved back is loaded whole: a back of ten would cut it to ten.
    GameRun again = Play({}, {120}, 121);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(HeldCount(Dump(120), "Player", kSupplies), 13);
    EXPECT_EQ(ReadStoredString(Store(), kLevels), levels);
}

}  // namespace
}  // namespace scenarios
