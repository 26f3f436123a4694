// Bought levels in the idle save: they come back after a restart, and a damaged stored array
// (short, of another type, out of range) is read as far as it can be and the next purchase is
// still saved.
#include "store_fixture.h"

#include "arcade_mechanic/persistence/int_array_prefs.h"
#include "platform/log/log.h"
#include "platform/reflect/json_reader.h"

namespace arcade_tests {
namespace {

// The tests read and damage this entry directly, and the integer case below also expects the key
// in the text of the reported error.
const std::string kLevelsKey = "arcade_idle_mechanic:current_upgrade_levels";

// Joins the captured entries, one to a line, so that a failed count prints what was logged
// instead.
std::string Lines(const platform::LogCapture& log) {
    std::string lines;
    for (const platform::LogEntry& entry : log.Entries()) {
        lines += entry.text + "\n";
    }
    return lines;
}

class UpgradeLevelsSaveTest : public StoreFixture {
protected:
    platform::PreferenceStore& Prefs() { return Run().Prefs(); }
    // Decodes the stored text itself, so a test sees what was saved and not the levels the save
    // loader holds in memory.
    std::vector<int> StoredLevels() {
        return IntArrayPrefs::Decode(kLevelsKey, Prefs().GetString(kLevelsKey));
    }
};

TEST_F(UpgradeLevelsSaveTest, ABoughtLevelIsStoredWithItsChargeAndComesBackAfterARestart) {
    StartStore(100);
    ButtonParts backpack = MakeButton(0);
    backpack.button->Click();
    Step();
    // The whole array is stored, zeros included, although only upgrade 0 changed.
    EXPECT_EQ(StoredLevels(), (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Prefs().GetInt("c_wallet_0"), 90);

    StopGroup();
    StartRuntime();
    // The second run starts with the amount a new wallet reports, not with a repeated constant, so
    // the 90 below depends on the charge having been saved together with the level.
    StartStore(Modules::Shared::WalletsFacade(3).Player().Amount());
    EXPECT_EQ(Money(), 90);
    EXPECT_EQ(Level(0), 1);
    ButtonParts again = MakeButton(0);
    // The price shown is that of the next level, so 20 here also proves that the button was built
    // from the restored level 1.
    EXPECT_EQ(again.price->text, "20");
    EXPECT_EQ(again.level->text, "Level 1/3");
}

TEST_F(UpgradeLevelsSaveTest, DamagedStoredLevelsAreReadAsFarAsTheyCanBeAndTheNextPurchaseIsSaved) {
    struct Case {
        const char* name;
        std::function<void(platform::PreferenceStore&)> store;
        std::vector<int> loaded;  // the levels the run starts with
        const char* error;        // the line reporting the damage, or empty
    };
    // The returned function captures the values by copy, because it runs in the loop below, long
    // after this parameter is gone.
    const auto levels = [](std::vector<int> values) {
        return [values](platform::PreferenceStore& prefs) {
            prefs.SetString(kLevelsKey, IntArrayPrefs::Encode(values));
        };
    };
    // Out-of-range levels are clamped to the upgrade's own range: 2147483647 becomes 3 for upgrade
    // 0, which has three levels, and -5 becomes 0. The smallest int is written as -2147483647 - 1
    // because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"a shorter array", levels({2}), {2, 0, 0, 0, 0, 0}, ""},
        {"a longer array keeps its extra levels",
         levels({1, 0, 0, 0, 0, 0, 7}),
         {1, 0, 0, 0, 0, 0, 7},
         ""},
        {"another element type",
         [](platform::PreferenceStore& prefs) { prefs.SetString(kLevelsKey, "AgMAAAA="); },
         {0, 0, 0, 0, 0, 0},
         "is not a Int32 array"},
        {"an integer instead of a text",
         [](platform::PreferenceStore& prefs) { prefs.SetInt(kLevelsKey, 3); },
         {0, 0, 0, 0, 0, 0},
         "Corrupt preference file for arcade_idle_mechanic:current_upgrade_levels"},
        {"a huge level",
         levels({2147483647, 0}),
         {3, 0, 0, 0, 0, 0},
         "upgrade 0 is stored at level 2147483647, outside 0 to 3: read as 3"},
        {"negative levels",
         levels({-5, -2147483647 - 1}),
         {0, 0, 0, 0, 0, 0},
         "upgrade 1 is stored at level -2147483648, outside 0 to 2: read as 0"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StopGroup();
        StartRuntime();
        // Clears what the previous case bought, so that only this case's value is in the store.
        // The flush and the second start then make the run load the damaged value as after a real
        // restart.
        Prefs().DeleteAll();
        test.store(Prefs());
        Prefs().Flush();
        StartRuntime();
        // Capturing begins after the restart and before the store starts, so the damage has to be
        // reported while the levels are loaded.
        platform::LogCapture log;
        StartStore(100);
        EXPECT_EQ(IdleGameSaveLoader::Instance().GetCurrentUpgradeLevels(), test.loaded);
        if (*test.error != '\0') {
            EXPECT_EQ(log.Count(platform::LogLevel::Error, test.error), 1) << Lines(log);
        } else {
            EXPECT_EQ(log.Count(platform::LogLevel::Error, ""), 0) << Lines(log);
        }
        EXPECT_GE(UpgradeValues::Get(0), 0.0f);

        const int hands = Level(1);
        // A request names the target level, which has to be the current level plus one.
        RequestUpgrade(1, hands + 1);
        Step();
        // Only entry 1 may differ from what was loaded. The longer array must therefore be stored
        // as 1, 1, 0, 0, 0, 0, 7 with its extra level kept, and the huge level goes back as 3.
        std::vector<int> expected = test.loaded;
        expected[1] = hands + 1;
        EXPECT_EQ(StoredLevels(), expected) << "the purchase is saved, the rest as read";
        // Prices are indexed by the level already reached, so index 0 pays for level 1.
        EXPECT_EQ(Money(), 100 - upgradesConfig->upgrades[1].pricesByLevel[hands]);
    }
}

TEST_F(UpgradeLevelsSaveTest, AConfigThatWouldPayForAPurchaseOrMisnumbersItsUpgradesIsRefused) {
    struct Case {
        const char* name;
        const char* json;
        // The path of the offending value inside the JSON, counted from 0: the -5 is the second
        // price of the first upgrade. In the other case the first entry carries id 1 where its
        // position demands 0.
        const char* problem;
    };
    const Case cases[] = {
        {"a negative price",
         R"({"type": "UpgradesConfig", "upgrades": [
             {"upgradeId": 0, "description": "a", "valueIncreasePerLevel": 1,
              "pricesByLevel": [10, -5]}]})",
         "/upgrades/0/pricesByLevel/1"},
        {"an entry out of id order",
         R"({"type": "UpgradesConfig", "upgrades": [
             {"upgradeId": 1, "description": "a", "valueIncreasePerLevel": 1,
              "pricesByLevel": [10]}]})",
         "/upgrades/0/upgradeId"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        dir.Write("configs/broken_upgrades.json", test.json);
        StartRuntime();
        try {
            Run().GetAssets().LoadConfig<UpgradesConfig>("configs/broken_upgrades");
            // Reached only if the load returns without throwing.
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find("configs/broken_upgrades"), std::string::npos)
                << error.what();
            EXPECT_NE(std::string(error.what()).find(test.problem), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace arcade_tests
