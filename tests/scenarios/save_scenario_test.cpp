// The idle save through the real executable: a part-paid zone across a restart, a damaged
// saved array, and how often a session that pays and moves stock writes its save.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "scenarios/game_process.h"
#include "scenarios/level_dump.h"
#include "scenarios/prefs_reader.h"
#include "scenarios/scripted_walk.h"

namespace scenarios {
namespace {

// The saved value is an encoded integer array with one entry per unlockable, indexed by zone: the
// warehouse is entry 1.
const std::string kRemainingCosts = "arcade_idle_mechanic:unlockables_remaining_costs";

// Drives the game through several sessions on one data folder, reading or damaging the store
// between them.
class SaveScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    std::string Store() const { return Path("data/preferences.db"); }

    // Every call uses the same data folder, so a second call in a test is a restart on the first
    // one's save. The fixed seed keeps sessions repeatable, and the frame count ends them.
    GameRun Play(std::vector<std::string> extra, int frames) {
        std::vector<std::string> args = {"--headless",          "--seed",     "1",
                                         "--data-dir",          Path("data"), "--frames",
                                         std::to_string(frames)};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGame(args);
    }

    // What the warehouse (zone 1) shows after a restart, from a dump.
    struct GateView {
        // The defaults are values the tests do not expect, such as -1 left to pay and an active
        // truck, so a field that was never filled in fails the check.
        int remaining = -1;
        std::string counter;
        std::vector<bool> stages;
        bool truckActive = true;
    };
    // The dump must contain the gate, its three stages and the truck, because those lookups are
    // dereferenced unchecked. Only the counter may be missing, which leaves its text empty.
    static GateView WarehouseOf(const nlohmann::json& dump) {
        GateView view;
        view.remaining =
            NamedFields(dump, "Warehouse Gate", "ZoneUnlockProgressComponent")["_remainingCost"];
        const nlohmann::json* gate = FindNamed(dump, "Warehouse Gate");
        if (const nlohmann::json* counter = FindNamed(*gate, "Counter")) {
            view.counter = (*FieldsOf(*counter, "Text"))["text"];
        }
        for (const char* stage : {"Stage 0", "Stage 1", "Stage 2"}) {
            view.stages.push_back((*FindNamed(*gate, stage))["active"].get<bool>());
        }
        view.truckActive = (*FindNamed(dump, "Warehouse Truck"))["active"].get<bool>();
        return view;
    }

    testing_support::TempDir dir;
};

TEST_F(SaveScenario, APartPaidZoneIsStillPartPaidAfterARestart) {
    // Ten crates from the shelf onto the back, then onto the warehouse's pad: it costs 12 in
    // instalments of 3, so the ten pay 3, 3, 3 and 1.
    const std::string input =
        WriteWalk(dir, "walk.json", {{{-3.6f, 0.2f}, 0.72, 7.0}, {{11.0f, 5.0f}, 2.42, 3.0}});
    GameRun first = Play({"--input", input, "--dump", "909:" + Path("paid.json")}, 910);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const nlohmann::json paid = ReadJsonFile(Path("paid.json"));
    EXPECT_EQ(HeldCount(paid, "Player", 1), 0);
    // The held count and the crates drawn on the back are separate data in the dump, so both are
    // checked for being empty.
    for (const auto& [cell, units] : PileCells(*FindNamed(paid, "Player"))) {
        EXPECT_EQ(units, 0) << cell << ": the crates paid left the back";
    }
    const std::optional<std::string> saved = ReadStoredString(Store(), kRemainingCosts);
    ASSERT_TRUE(saved.has_value());
    // One saved cost per unlockable of every level, -1 for those never paid.
    const std::optional<std::vector<int>> costs = DecodeIntArray(*saved);
    // Entry 1 is written below, so the array must reach that far, and more than two entries means
    // other zones are covered as well.
    ASSERT_TRUE(costs.has_value() && costs->size() > 2u) << *saved;
    // Expected array: -1 everywhere except the warehouse, where 12 less the ten crates paid leaves
    // 2.
    std::vector<int> unpaidButWarehouse(costs->size(), -1);
    unpaidButWarehouse[1] = 2;
    EXPECT_EQ(*costs, unpaidButWarehouse) << "only the warehouse was paid, all but 2";

    // This session has no input, so whatever the gate shows was read from the store.
    GameRun second = Play({"--dump", "99:" + Path("restart.json")}, 100);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const GateView view = WarehouseOf(ReadJsonFile(Path("restart.json")));
    EXPECT_EQ(view.remaining, 2);
    // The counter shows paid over total, while the save holds what is left: 12 - 2 gives 10.
    EXPECT_EQ(view.counter, "10/12");
    EXPECT_EQ(view.stages, (std::vector<bool>{false, true, false})) << "83 % shows the 50 % stage";
    EXPECT_FALSE(view.truckActive) << "what the zone guards stays locked";
    // Loading a part-paid zone and running on without paying must leave the saved text exactly as
    // it was.
    EXPECT_EQ(ReadStoredString(Store(), kRemainingCosts), saved);
}

TEST_F(SaveScenario, DamagedSavedCostsAreReportedAndEveryZoneStartsUnpaid) {
    // A short first session creates the store, so the next line has a database to damage.
    ASSERT_EQ(Play({}, 2).exitCode, 0);
    // The space and the exclamation mark are not in the base64 alphabet, so decoding has to fail.
    ASSERT_TRUE(WriteStoredString(Store(), kRemainingCosts, "not base64!"));

    GameRun run = Play({"--dump", "99:" + Path("start.json")}, 100);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Corrupt preference file for " + kRemainingCosts), std::string::npos)
        << run.output;
    const nlohmann::json start = ReadJsonFile(Path("start.json"));
    // 30 and 12 are the full prices of the two zones, so nothing from the damaged array was used.
    EXPECT_EQ(NamedFields(start, "Orchard Gate", "ZoneUnlockProgressComponent")["_remainingCost"],
              30);
    EXPECT_EQ(WarehouseOf(start).remaining, 12);
}

// One row describes a bad balance and its outcome: report is the text that follows the key in the
// error line, and shown is what the wallet on screen reads.
struct DamagedWalletCase {
    const char* name;
    std::optional<long long> number;  // else `text` is stored
    // Null when a number is given, as the test then takes the other branch and does not read it.
    const char* text;
    const char* report;
    const char* shown;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its
    // raw bytes.
    friend void PrintTo(const DamagedWalletCase& row, std::ostream* os) { *os << row.name; }
};

// Inherits the save fixture so that the parameterised test can use Play, Path and Store like the
// plain ones.
class DamagedWalletScenario : public SaveScenario,
                              public ::testing::WithParamInterface<DamagedWalletCase> {};

// A balance no wallet can hold is reported, shown and used clamped, never as a negative
// number; the rest of the save stays, and the money the session takes and pays is saved.
TEST_P(DamagedWalletScenario, ABalanceOutOfRangeIsClampedAndTheNextPaymentsAreSaved) {
    const DamagedWalletCase& row = GetParam();
    ASSERT_EQ(Play({}, 100).exitCode, 0);
    // The number goes in as an integer and the text as a string, because the game reports a wrong
    // type differently from a value out of range.
    ASSERT_TRUE(row.number ? WriteStoredInt(Store(), "c_wallet_0", *row.number)
                           : WriteStoredString(Store(), "c_wallet_0", row.text));

    // To the cash desk, whose money flies into the wallet, then onto the orchard's pad (30).
    const std::string input =
        WriteWalk(dir, "walk.json", {{{3.8f, 0.2f}, 0.76, 4.0}, {{-3.8f, 8.4f}, 1.84, 6.0}});
    // The early dump catches the wallet before the desk's money arrives, which matters for the
    // text row: it must still read 0. The late one shows the orchard after the payments.
    GameRun run = Play({"--input", input, "--dump", "110:" + Path("start.json"), "--dump",
                        "899:" + Path("end.json")},
                       900);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[error] c_wallet_0 " + std::string(row.report)), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("refused to set"), std::string::npos) << run.output;
    const nlohmann::json start = ReadJsonFile(Path("start.json"));
    const nlohmann::json* amount = FindObject(start, "UI/GameplayScreen/Wallet/Amount");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ((*FieldsOf(*amount, "Text"))["text"], row.shown);

    const std::optional<long long> stored = ReadStoredInt(Store(), "c_wallet_0");
    ASSERT_TRUE(stored.has_value()) << "a balance again";
    const int remaining = NamedFields(ReadJsonFile(Path("end.json")), "Orchard Gate",
                                      "ZoneUnlockProgressComponent")["_remainingCost"];
    EXPECT_LT(remaining, 30) << "the orchard was paid";
    // A clamped wallet is full, so the desk adds nothing and the whole price is paid: 2147483647 -
    // 30 = 2147483617. A wallet read as 0 can pay only what the desk gave, so that branch checks
    // just that something was paid and the balance is not negative.
    if (row.number) {
        EXPECT_EQ(remaining, 0);
        EXPECT_EQ(*stored, 2147483647LL - 30) << "the desk's money stops at the top; 30 paid";
    } else {
        EXPECT_GE(*stored, 0);
    }
    // Values stored beside the damaged balance must survive, which shows that one bad entry does
    // not reset the whole save.
    EXPECT_EQ(ReadStoredInt(Store(), "arcade_idle_mechanic:is_first_launch"), 0);
    EXPECT_EQ(ReadStoredInt(Store(), "c_wallet_1"), 0) << "the other wallets are kept";
    EXPECT_TRUE(ReadStoredString(Store(), kRemainingCosts).has_value());
}

// The first number fits 64 bits but not a 32-bit int, and the second is the largest a 64-bit
// integer holds. Both clamp to 2147483647, shown as 2.1B. The last argument names each test after
// its row.
INSTANTIATE_TEST_SUITE_P(
    Balances, DamagedWalletScenario,
    ::testing::Values(
        DamagedWalletCase{"AboveTheRange", 3000000000LL, nullptr,
                          "holds 3000000000, outside a balance's range: read as 2147483647",
                          "2.1B"},
        DamagedWalletCase{"Largest64Bit", 9223372036854775807LL, nullptr,
                          "holds 9223372036854775807, outside a balance's range: read as "
                          "2147483647",
                          "2.1B"},
        DamagedWalletCase{"AText", std::nullopt, "lots", "holds a text, not a balance: read as 0",
                          "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values a damaged store can hold: each is reported, the game starts on a level instead of
// staying on the loading view, and the first frames play.
TEST_F(SaveScenario, DamagedStoredValuesAreReportedAndTheGameStartsOnALevel) {
    // damage changes the store and returns whether it managed to; reported is the expected
    // message, or empty when the game only has to start.
    struct Case {
        const char* name;
        std::function<bool(const std::string& store)> damage;
        const char* reported;
    };
    const std::string inventories = "arcade_idle_mechanic:inventories:";
    const Case cases[] = {
        {"a progress number beyond a double",
         [](const std::string& store) {
             // The largest double is about 1.8e308, so 1e309 is well-formed JSON whose number
             // cannot be represented.
             return WriteStoredString(store, "MV.PlayerData",
                                      R"({"levelData":[],"tutorialCurrentId":1e309})");
         },
         "Unreadable save MV.PlayerData"},
        {"the largest level number",
         [](const std::string& store) {
             // The value fits an int, so it reads back without trouble and only the check of the
             // level range can catch it.
             return WriteStoredInt(store, "qv_current_level", 2147483647);
         },
         "qv_current_level holds 2147483647, outside 0 to 9999"},
        {"the largest stock count",
         [&](const std::string& store) {
             // Edits the save of the first session instead of writing a new one, so the record
             // keeps its real shape. With no record it returns false, and the test stops instead
             // of passing on an undamaged store.
             std::optional<std::string> saved = ReadStoredString(store, inventories);
             if (!saved) {
                 return false;
             }
             nlohmann::json record = nlohmann::json::parse(*saved);
             for (auto& item : record["items"]) {
                 for (auto& count : item["resourceCountersInInventory"]) {
                     // Every count is now the largest int, so adding a single unit to one would
                     // overflow.
                     count = 2147483647;
                 }
             }
             return WriteStoredString(store, inventories, record.dump());
         },
         ""},
        {"the largest generated id",
         [](const std::string& store) {
             // The highest id handed out is already the largest int, so counting one further would
             // overflow.
             return WriteStoredString(
                 store, "arcade_idle_mechanic:occupied_inventory_ids:",
                 R"({"items":[{"inventoryIdKey":"arcade_idle_mechanic:inventory_id:client_","maxOccupiedId":2147483647}]})");
         },
         ""},
    };
    // A first session stores stock on the back, so that there are counts to damage.
    const std::string input = WriteWalk(dir, "walk.json", {{{-3.6f, 0.2f}, 0.72, 7.0}});
    ASSERT_EQ(Play({"--input", input}, 600).exitCode, 0);
    // A copy of the store taken after the first session has ended. Each case is restored from it,
    // so damage does not pile up from one case to the next.
    const std::filesystem::path fresh = dir.Path() / "fresh.db";
    std::filesystem::copy_file(Store(), fresh);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::copy_file(fresh, Store(),
                                   std::filesystem::copy_options::overwrite_existing);
        // SQLite keeps recent writes in these side files. One left from the previous case could be
        // applied to the restored database, so both go before the store is opened again.
        std::filesystem::remove(Store() + "-wal");
        std::filesystem::remove(Store() + "-shm");
        // A failed write must stop the test, or the run below would start from a healthy store and
        // prove nothing.
        ASSERT_TRUE(c.damage(Store()));
        GameRun run = Play({"--dump", "99:" + Path("start.json")}, 100);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // The two overflow cases expect no particular message; for them the exit status and the
        // level on screen are the whole check.
        if (*c.reported != 0) {
            EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
        }
        const nlohmann::json start = ReadJsonFile(Path("start.json"));
        EXPECT_NE(FindNamed(start, "Player"), nullptr) << "a level is on screen";
    }
}

TEST_F(SaveScenario, ASessionThatPaysAndMovesStockSavesAtMostOncePerFrame) {
    const std::string input = WriteWalk(dir, "session.json",
                                        {{{3.8f, 0.2f}, 0.76, 3.0},
                                         {{-3.8f, 8.4f}, 1.84, 6.0},
                                         {{-3.6f, -8.4f}, 1.83, 4.0},
                                         {{11.0f, 5.0f}, 2.42, 5.0}});
    // 1800 frames are 30 s at the default step, with stops at several places so that payments and
    // stock moves both cause saves.
    GameRun run = Play({"--input", input, "--prefs-trace", Path("trace.jsonl")}, 1800);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Every save writes the five keys together; count the saves by one of them.
    std::map<int, int> savesPerFrame;
    // The trace holds one JSON object per line, each a change to one key with the frame it
    // happened in.
    std::ifstream trace(Path("trace.jsonl"));
    for (std::string line; std::getline(trace, line);) {
        const nlohmann::json change = nlohmann::json::parse(line);
        // Counting all five keys would give five per save; this one alone gives one, so a frame
        // that saved twice shows up as 2.
        if (change["key"] == "arcade_idle_mechanic:is_first_launch") {
            ++savesPerFrame[change["frame"].get<int>()];
        }
    }
    // Guards the loop below, which would pass without checking anything if the session had hardly
    // saved.
    EXPECT_GT(savesPerFrame.size(), 20u) << "the session pays zones and moves stock";
    for (const auto& [frame, saves] : savesPerFrame) {
        EXPECT_EQ(saves, 1) << "frame " << frame;
    }
}

}  // namespace
}  // namespace scenarios
