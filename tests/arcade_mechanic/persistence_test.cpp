// The idle save: its store format, first launch, save requests, and inventories across restarts.
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "arcade_fixture.h"

#include "arcade_mechanic/persistence/int_array_prefs.h"
#include "arcade_mechanic/persistence/save_components.h"
#include "platform/core/base64.h"
#include "platform/log/log.h"

namespace arcade_tests {
namespace {

// Checks the idle save from its encoded text up to whole restarts on one preference store. The
// plain tests pin the int-array and Base64 formats; the fixture tests work through
// IdleGameSaveLoader and compare it with the raw keys in Prefs(). Restart() ends a run while the
// preferences stay, so whatever a test expects afterwards must have reached the store first. Some
// tests drive Load and Save by hand, others let the systems do it through StartGroup() and Step().
// A stored value has to be in place before the load that should see it.
class PersistenceTest : public ArcadeFixture {
protected:
    // Ends the run and starts a new one on the same preferences, as a restarted game would.
    void Restart() { StartRuntime(); }
    platform::PreferenceStore& Prefs() { return Run().Prefs(); }
};

// Nine bytes stand behind the first text: 01 for the type, 03 00 00 00 for 3 and FF FF FF FF for
// -1. An empty array still writes its type byte, which is all that "AQ==" holds.
TEST(IntArrayFormat, ArraysAreATypeByteAndLittleEndianIntsInBase64) {
    EXPECT_EQ(IntArrayPrefs::Encode({3, -1}), "AQMAAAD/////");
    EXPECT_EQ(IntArrayPrefs::Encode({}), "AQ==");
    EXPECT_EQ(IntArrayPrefs::Decode("k", "AQMAAAD/////"), (std::vector<int>{3, -1}));
    EXPECT_TRUE(IntArrayPrefs::Decode("k", "AQ==").empty());
}

TEST(IntArrayFormat, BrokenTextIsReportedAndReadsEmpty) {
    struct Case {
        const char* text;
        const char* line;
    };
    // AQMAAA== decodes to 01 03 00 00, and the three bytes after the type are too few for an int.
    // AgMAAAA= holds a whole int behind type byte 2, so its length is fine and the type is what
    // gets reported.
    const Case cases[] = {
        {"AQMAAA==", "Corrupt preference file for k"},  // 1 + 3 bytes
        {"not base64!", "Corrupt preference file for k"},
        {"", "Corrupt preference file for k"},
        {"AgMAAAA=", "k is not a Int32 array"},  // type byte 2
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        platform::LogCapture log;
        EXPECT_TRUE(IntArrayPrefs::Decode("k", test.text).empty());
        EXPECT_EQ(log.Count(platform::LogLevel::Error, test.line), 1);
    }
}

TEST(Base64, RoundTripsEveryLengthAndRejectsBadPadding) {
    // Lengths 0 to 7 meet every remainder modulo 3, and so both padding forms as well as none. The
    // values start at 250 and the cast wraps them past 255: 250, 253, 0, 3 and so on.
    for (size_t length = 0; length < 8; ++length) {
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < length; ++i) {
            bytes.push_back(static_cast<uint8_t>(250 + i * 3));
        }
        EXPECT_EQ(platform::Base64Decode(platform::Base64Encode(bytes)), bytes);
    }
    // Padding in the middle of a group is refused, and so is a text whose length, here 3, is no
    // multiple of 4.
    EXPECT_FALSE(platform::Base64Decode("A=AA").has_value());
    EXPECT_FALSE(platform::Base64Decode("AAA").has_value());
}

TEST_F(PersistenceTest, AFreshInstallStartsFromDefaults) {
    Run();
    UnlockablesConfig unlockables;
    // Ids 0 and 4 are two entries, and they give a cost array of two places, so id 2 already lies
    // outside it. Reading there gives -1, the same answer as for a place with nothing saved.
    unlockables._unlockableParameters[0] = {};
    unlockables._unlockableParameters[4] = {};
    UpgradesConfig upgrades;
    upgrades.upgrades.resize(3);
    IdleGameSaveLoader& save = IdleGameSaveLoader::Instance();
    save.Load(&unlockables, &upgrades);
    EXPECT_TRUE(save.IsFirstLaunch);
    EXPECT_EQ(save.GetRemainingCost(0), -1);
    EXPECT_EQ(save.GetRemainingCost(1), -1);
    EXPECT_EQ(save.GetRemainingCost(2), -1) << "beyond the array";
    EXPECT_EQ(save.GetCurrentUpgradeLevels(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(save.OccupiedIds().items.empty());
    EXPECT_TRUE(save.Inventories().items.empty());
}

TEST_F(PersistenceTest, SavedStateComesBackInTheStoresFormatAfterARestart) {
    Run();
    UnlockablesConfig unlockables;
    unlockables._unlockableParameters[0] = {};
    unlockables._unlockableParameters[1] = {};
    IdleGameSaveLoader& save = IdleGameSaveLoader::Instance();
    save.Load(&unlockables, nullptr);
    save.SetRemainingCost(1, 6);
    save.SetRemainingCost(4, 1);  // beyond the array: it grows, padded with "nothing saved"
    save.OccupyInventoryIdByPrefix("client_", 4);
    save.SetInventory("shelf", {{kSupplies, 3}});
    save.IsFirstLaunch = false;
    save.Save();

    EXPECT_EQ(Prefs().GetInt("arcade_idle_mechanic:is_first_launch"), 0);
    // The position in the array is the unlockable's id: cost 6 sits at 1 and cost 1 at 4, while
    // places 0, 2 and 3 hold no saved cost.
    EXPECT_EQ(Prefs().GetString("arcade_idle_mechanic:unlockables_remaining_costs"),
              IntArrayPrefs::Encode({-1, 6, -1, -1, 1}));
    // The stored key carries the full prefix although callers pass just client_. The record holds
    // the highest occupied id, from which the next free one follows as 4 + 1 = 5 after the
    // restart.
    EXPECT_EQ(
        Prefs().GetString("arcade_idle_mechanic:occupied_inventory_ids:"),
        R"({"items":[{"inventoryIdKey":"arcade_idle_mechanic:inventory_id:client_","maxOccupiedId":4}]})");
    // Resource ids and counts are parallel arrays, so the entries at one position belong together;
    // here id 1 is kSupplies with a count of 3.
    EXPECT_EQ(
        Prefs().GetString("arcade_idle_mechanic:inventories:"),
        R"({"items":[{"inventoryId":"shelf","inventoryResourcesIds":[1],"resourceCountersInInventory":[3]}]})");

    Restart();
    IdleGameSaveLoader& loaded = IdleGameSaveLoader::Instance();
    loaded.Load(&unlockables, nullptr);
    EXPECT_FALSE(loaded.IsFirstLaunch);
    EXPECT_EQ(loaded.GetRemainingCost(1), 6);
    EXPECT_EQ(loaded.GetRemainingCost(2), -1);
    EXPECT_EQ(loaded.GetRemainingCost(4), 1);
    EXPECT_EQ(loaded.GetFreeInventoryIdByPrefix("client_"), 5);
    EXPECT_EQ(loaded.GetInventory("shelf"), (std::map<int, int>{{kSupplies, 3}}));
}

// The next generated id of a stored 2147483647 overflowed an int.
TEST_F(PersistenceTest, TheLargestStoredIdsStillGiveANewIdThatTheNextSaveKeeps) {
    struct Case {
        const char* name;
        const char* stored;  // maxOccupiedId as written in the store
        int64_t next;
        int64_t afterRestart;
    };
    // The next id is the stored one plus one in 64 bits, except at both ends: the largest int64_t
    // stays where it is instead of overflowing, and a negative id starts again at 0. For -7 the
    // test gets 0, occupies and saves it, and gets 1 after the restart.
    const Case cases[] = {
        {"the largest int", "2147483647", 2147483648LL, 2147483649LL},
        {"a 64-bit id", "4294967295", 4294967296LL, 4294967297LL},
        {"the largest 64-bit id", "9223372036854775807", std::numeric_limits<int64_t>::max(),
         std::numeric_limits<int64_t>::max()},
        {"a negative id", "-7", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs().SetString(
            "arcade_idle_mechanic:occupied_inventory_ids:",
            std::string(
                R"({"items":[{"inventoryIdKey":"arcade_idle_mechanic:inventory_id:client_","maxOccupiedId":)") +
                c.stored + "}]}");
        // This row's text is in the store before the loader is reset and fetched anew, so the Load
        // below reads it and not what an earlier row left in memory.
        IdleGameSaveLoader::Instance().ResetForTests();
        IdleGameSaveLoader& save = IdleGameSaveLoader::Instance();
        platform::LogCapture log;
        save.Load(nullptr, nullptr);
        EXPECT_EQ(log.Count(platform::LogLevel::Error, ""), 0) << "every stored id can be read";
        const int64_t next = save.GetFreeInventoryIdByPrefix("client_");
        EXPECT_EQ(next, c.next);
        save.OccupyInventoryIdByPrefix("client_", next);
        save.Save();

        Restart();
        IdleGameSaveLoader& loaded = IdleGameSaveLoader::Instance();
        loaded.Load(nullptr, nullptr);
        EXPECT_EQ(loaded.GetFreeInventoryIdByPrefix("client_"), c.afterRestart);
    }
}

TEST_F(PersistenceTest, UnreadableStoredTextIsReportedAndReadAsDefaultsThatStillHoldEveryId) {
    // The three texts fail in different ways: an int array cut off inside its first int, a text
    // that is no JSON, and valid JSON whose items is a number instead of a list. The last two are
    // logged under different words, Unreadable and Damaged.
    Prefs().SetString("arcade_idle_mechanic:current_upgrade_levels", "AQMAAA==");
    Prefs().SetString("arcade_idle_mechanic:inventories:", "{not json");
    Prefs().SetString("arcade_idle_mechanic:occupied_inventory_ids:", R"({"items": 5})");
    platform::LogCapture log;
    UpgradesConfig upgrades;
    upgrades.upgrades.resize(2);
    IdleGameSaveLoader& save = IdleGameSaveLoader::Instance();
    save.Load(nullptr, &upgrades);
    EXPECT_EQ(save.GetCurrentUpgradeLevels(), (std::vector<int>{0, 0}))
        << "read as empty, then grown to the configured upgrades";
    EXPECT_EQ(log.Count(platform::LogLevel::Error,
                        "Corrupt preference file for arcade_idle_mechanic:current_upgrade_levels"),
              1);
    EXPECT_TRUE(save.Inventories().items.empty());
    EXPECT_TRUE(save.OccupiedIds().items.empty());
    EXPECT_EQ(
        log.Count(platform::LogLevel::Error, "Unreadable save arcade_idle_mechanic:inventories:"),
        1);
    // Text that cannot be parsed is copied to a second key, so it is not lost when a later save
    // writes over the original.
    EXPECT_EQ(Prefs().GetString("arcade_idle_mechanic:inventories:.unreadable"), "{not json");
    EXPECT_EQ(log.Count(platform::LogLevel::Error,
                        "Damaged save arcade_idle_mechanic:occupied_inventory_ids:"),
              1);
}

TEST_F(PersistenceTest, ADamagedInventoryRecordKeepsEveryInventoryItCanRead) {
    // Only the middle record is wrong: desk has a string in place of its list of resource ids. The
    // records before and after it must still load, so reading goes on past the bad field. The
    // extra note field at the end does not stop the load either.
    Prefs().SetString(
        "arcade_idle_mechanic:inventories:",
        R"({"items":[{"inventoryId":"shelf","inventoryResourcesIds":[1],"resourceCountersInInventory":[3]},)"
        R"({"inventoryId":"desk","inventoryResourcesIds":"zero","resourceCountersInInventory":[5]},)"
        R"({"inventoryId":"bin","inventoryResourcesIds":[0],"resourceCountersInInventory":[2]}],"note":1})");
    platform::LogCapture log;
    IdleGameSaveLoader::Instance().Load(nullptr, nullptr);
    EXPECT_EQ(
        log.Count(platform::LogLevel::Error, "Damaged save arcade_idle_mechanic:inventories:"), 1);
    // The report gives the place as a path with indexes from zero, so /items/1 is the second
    // record, desk.
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "/items/1/inventoryResourcesIds"), 1);
    EXPECT_EQ(IdleGameSaveLoader::Instance().GetInventory("shelf"),
              (std::map<int, int>{{kSupplies, 3}}));
    EXPECT_TRUE(IdleGameSaveLoader::Instance().GetInventory("desk").empty());
    EXPECT_EQ(IdleGameSaveLoader::Instance().GetInventory("bin"),
              (std::map<int, int>{{kMoney, 2}}));

    IdleGameSaveLoader::Instance().Save();
    Restart();
    IdleGameSaveLoader::Instance().Load(nullptr, nullptr);
    EXPECT_EQ(IdleGameSaveLoader::Instance().GetInventory("shelf"),
              (std::map<int, int>{{kSupplies, 3}}))
        << "what was read survives the next save";
    EXPECT_EQ(IdleGameSaveLoader::Instance().GetInventory("bin"),
              (std::map<int, int>{{kMoney, 2}}));
}

struct FirstLaunchCase {
    const char* name;
    std::optional<int64_t> storedInt;
    std::optional<std::string> storedText;
    bool firstLaunch;

    friend void PrintTo(const FirstLaunchCase& row, std::ostream* os) { *os << row.name; }
};

class FirstLaunchTest : public PersistenceTest,
                        public ::testing::WithParamInterface<FirstLaunchCase> {};

// The flag exists only once the starting money was given, so any flag that is not a clean 1
// means the money is not given again.
TEST_P(FirstLaunchTest, OnlyAMissingFlagOrAStoredOneGivesTheStartingMoney) {
    const FirstLaunchCase& row = GetParam();
    const std::string key = "arcade_idle_mechanic:is_first_launch";
    // The flag is written before StartGroup, which settles the starting money; written later it
    // could not affect this launch.
    if (row.storedInt) {
        Prefs().SetInt(key, *row.storedInt);
    }
    if (row.storedText) {
        Prefs().SetString(key, *row.storedText);
    }
    StartGroup();
    Step();
    EXPECT_EQ(wallets->Player().Amount(), row.firstLaunch ? 100 : 0);
    world.Add<SaveIdleGameTag>(world.NewEntity());
    Step();
    EXPECT_EQ(Prefs().FindInt(key), 0) << "the next save writes a clean 0";
}

// Just the first two rows give money: no flag, and the number 1. The text "1" does not count as a
// clean 1. The last argument builds the test names, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Flags, FirstLaunchTest,
                         ::testing::Values(FirstLaunchCase{"Missing", {}, {}, true},
                                           FirstLaunchCase{"One", 1, {}, true},
                                           FirstLaunchCase{"Zero", 0, {}, false},
                                           FirstLaunchCase{"OtherNumber", 5, {}, false},
                                           FirstLaunchCase{"TextOne", {}, "1", false},
                                           FirstLaunchCase{"EmptyText", {}, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two runs in one process (tests, a restart inside the app) must not share what the first one
// loaded or changed without saving.
TEST_F(PersistenceTest, EachRunLoadsItsOwnSaveHolder) {
    Run();
    IdleGameSaveLoader& first = IdleGameSaveLoader::Instance();
    first.Load(nullptr, nullptr);
    first.IsFirstLaunch = false;  // changed, never saved
    first.SetInventory("shelf", {{kSupplies, 2}});

    Restart();
    IdleGameSaveLoader& second = IdleGameSaveLoader::Instance();
    EXPECT_FALSE(second.IsLoaded);
    second.Load(nullptr, nullptr);
    EXPECT_TRUE(second.IsFirstLaunch) << "nothing was saved, so this is still the first launch";
    EXPECT_TRUE(second.GetInventory("shelf").empty());
}

TEST_F(PersistenceTest, ManySaveRequestsInOneFrameWriteTheStoreOnce) {
    StartGroup();
    // The count is taken after StartGroup, so a save made while starting does not blur the result.
    const int before = IdleGameSaveLoader::Instance().SaveCount();
    world.Add<SaveIdleGameTag>(world.NewEntity());
    world.Add<SaveIdleGameTag>(world.NewEntity());
    Step();
    EXPECT_EQ(IdleGameSaveLoader::Instance().SaveCount(), before + 1);
    EXPECT_EQ(world.GetPool<SaveIdleGameTag>().Count(), 0u);
    // Both tags are gone by now, so a frame without new requests must not write again.
    Step();
    EXPECT_EQ(IdleGameSaveLoader::Instance().SaveCount(), before + 1);
}

TEST_F(PersistenceTest, StartingMoneyIsGivenOncePerSave) {
    StartGroup();
    Step();
    EXPECT_EQ(wallets->Player().Amount(), 100);
    EXPECT_EQ(Prefs().GetInt("arcade_idle_mechanic:is_first_launch", 1), 0);
    // 30 differs from the 100 of a first launch, so a second gift would show after the restart. No
    // frame and no save request follow, so the wallet has to keep its amount without them.
    wallets->Player().SetAmount(30);

    Restart();
    StartGroup();
    Step();
    EXPECT_EQ(wallets->Player().Amount(), 30);
}

TEST_F(PersistenceTest, TheStartingMoneyAndItsFlagReachTheDiskInOneCommit) {
    StartGroup();  // the first launch gives the money; the frame's save has not run yet
    // A second store opened on the same file sees what has been committed there, not what the
    // running store may still hold in memory. The fallbacks -1 and 1 differ from the expected
    // values, so a missing key fails the test.
    platform::PreferenceStore disk((dir.Path() / "data" / "preferences.db").string());
    EXPECT_EQ(disk.GetInt("c_wallet_0", -1), 100);
    EXPECT_EQ(disk.GetInt("arcade_idle_mechanic:is_first_launch", 1), 0)
        << "a crash now must not give the money again";
}

TEST_F(PersistenceTest, SavedInventoriesReturnWithTheirUnitsStandingInThePiles) {
    StartGroup();
    const Entity shelf = MakeHolder({.id = "shelf", .piles = 2, .save = true});
    Stock(shelf, kSupplies, 3);
    Stock(shelf, kMoney, 1);
    Steps(40);
    Inventory(shelf).AddResource(kMoney, 7);  // 17 money: one unit and a remainder
    Step();

    Restart();
    const Entity again = MakeHolder({.id = "shelf", .piles = 2, .save = true});
    StartGroup();
    Step();
    EXPECT_EQ(Inventory(again).GetResources(), (std::map<int, int>{{kMoney, 17}, {kSupplies, 3}}));
    EXPECT_EQ(Units().size(), 4u) << "3 supplies and 1 money unit";
    for (Entity unit : Units()) {
        EXPECT_FALSE(world.Has<FlyingToDestination>(unit));
        EXPECT_FALSE(world.Has<ResourceTargetReceiver>(unit));
        // rfind with position 0 can match only at the start, so this asks whether the parent's
        // name begins with pileStorageCell.
        EXPECT_EQ(UnitObject(unit)->Parent()->Name().rfind("pileStorageCell", 0), 0u);
    }
    EXPECT_EQ(Stack(again).ResourceCount(), 4);
}

// A damaged save may claim any number: the count is bounded by the holder, and no more units
// come back than its storage has places for.
TEST_F(PersistenceTest, AHugeSavedCountRespawnsOnlyTheUnitsItsStorageHoldsPlacesFor) {
    StartGroup();
    IdleGameSaveLoader::Instance().SetInventory("big-shelf", {{kSupplies, 1000000}});
    IdleGameSaveLoader::Instance().SetInventory("shelf", {{kSupplies, 1000000}});
    const Entity unlimited =
        MakeHolder({.id = "big-shelf", .stackCapacity = 24, .piles = 2, .save = true});
    const Entity bounded =
        MakeHolder({.id = "shelf", .capacity = 30, .stackCapacity = 24, .piles = 2, .save = true});
    Steps(3);
    // Without a capacity the whole number is kept, and with one it is cut to 30. The units that
    // appear stop at the stack capacity in both cases: 24 for each holder, 48 together.
    EXPECT_EQ(Inventory(unlimited).ResourceAmountOfType(kSupplies), 1000000);
    EXPECT_EQ(Inventory(bounded).ResourceAmountOfType(kSupplies), 30);
    EXPECT_EQ(Stack(unlimited).ResourceCount(), 24);
    EXPECT_EQ(Stack(bounded).ResourceCount(), 24);
    EXPECT_EQ(Units().size(), 48u);
}

TEST_F(PersistenceTest, SavingCanBeSwitchedOffForTheWholeEconomy) {
    // The config has to be on disk before StartGroup. The holder below still asks to be saved, so
    // its empty record shows that the global switch overrides the holder's own setting.
    dir.Write("configs/resources.json",
              R"({"type": "ResourcesConfig", "isResourceSaveLoadEnabled": false,
        "resourceParameters": [{"resourceTypeId": "Supplies", "resourceName": "Supplies",
        "spawnedResourceTemplate": "templates/supply"}]})");
    StartGroup();
    const Entity shelf = MakeHolder({.id = "shelf", .save = true});
    Inventory(shelf).AddResource(kSupplies, 2);
    Step();
    EXPECT_TRUE(IdleGameSaveLoader::Instance().GetInventory("shelf").empty());
}

}  // namespace
}  // namespace arcade_tests
