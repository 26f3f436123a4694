/*
 * Checks the wallets directly against a real preference store and a bare world. Each write to a
 * wallet goes three ways: to the balance in memory, to the store under a key made from the
 * wallet's id, and as a signal to the bound world if it is alive. Creating a facade reads the
 * store but restores neither the round reward nor the offline earnings. The facade is not given a
 * store, so a runtime has to exist before it is created. The last test closes one runtime and
 * opens another on the same data to show what survives.
 */
#include "shared/currency/wallet.h"

#include <gtest/gtest.h>
#include <limits>

#include <optional>

#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "support/runtime_fixture.h"
#include "support/temp_dir.h"

namespace shared_test {
namespace {

using Modules::Shared::CurrencyChangedSignal;
using Modules::Shared::Wallet;
using Modules::Shared::WalletsFacade;
using Modules::Shared::WalletType;

class WalletTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Run();
    }
    platform::PreferenceStore& Prefs() { return Run().Prefs(); }
    // Reads the store and not the wallet, so it proves a save took place. An empty result means
    // the key was never written, which is different from a stored 0.
    std::optional<int64_t> Stored(int id) {
        const std::string key = "c_wallet_" + std::to_string(id);
        if (!Prefs().HasKey(key)) {
            return std::nullopt;
        }
        return Prefs().GetInt(key);
    }
    // Nothing in these tests removes the signals, so this is a running total over the whole test.
    size_t Signals() { return world.GetPool<CurrencyChangedSignal>().Count(); }

    platform::ecs::World world{"Wallets"};
};

TEST_F(WalletTest, EveryWriteIsSavedAndSignalledEvenWithoutAChange) {
    WalletsFacade wallets(3, &world);
    ASSERT_EQ(wallets.Wallets.size(), 3u);
    EXPECT_EQ(Stored(0), std::nullopt) << "creating the facade writes nothing";

    wallets.Player().SetAmount(40);
    EXPECT_EQ(wallets.Player().Amount(), 40);
    EXPECT_EQ(Stored(0), 40);
    EXPECT_EQ(Signals(), 1u);
    for (platform::ecs::Entity entity : world.GetPool<CurrencyChangedSignal>().Entities()) {
        EXPECT_EQ(world.ComponentCount(entity), 1) << "on an entity of its own";
    }

    // With the key gone, finding 40 again can only come from the write below, even though the
    // balance does not change.
    Prefs().DeleteKey("c_wallet_0");
    wallets.Player().SetAmount(wallets.Player().Amount() + 0);
    EXPECT_EQ(Stored(0), 40) << "adding 0 rewrites the key";
    EXPECT_EQ(Signals(), 2u) << "and still signals";

    // This wallet has id 2, so its balance goes to the third key.
    wallets.Get(WalletType::OfflineEarnings).SetAmount(7);
    EXPECT_EQ(Stored(2), 7);
    EXPECT_EQ(Signals(), 3u);
}

TEST_F(WalletTest, WalletsWithoutALiveWorldStillSave) {
    Wallet alone(5);
    alone.SetAmount(12);
    EXPECT_EQ(Stored(5), 12);

    WalletsFacade wallets(3);
    {
        // The inner scope destroys the world while the wallets are still bound to it. The write
        // after it must save without touching that world.
        platform::ecs::World gone("Gone");
        wallets.BindWorld(&gone);
        wallets.Player().SetAmount(1);
        EXPECT_EQ(gone.GetPool<CurrencyChangedSignal>().Count(), 1u);
    }
    wallets.Player().SetAmount(2);  // the world it was bound to no longer exists
    EXPECT_EQ(Stored(0), 2);

    wallets.BindWorld(&world);
    // Only this write counts in the new world; the two before it went to the destroyed world or to
    // none.
    wallets.RoundReward().SetAmount(3);
    EXPECT_EQ(Signals(), 1u) << "rebinding sends signals to the new world";
}

TEST_F(WalletTest, ANewFacadeRestoresOnlyThePlayersBalance) {
    Prefs().SetInt("c_wallet_0", 120);
    Prefs().SetInt("c_wallet_1", 50);
    Prefs().SetInt("c_wallet_2", 9);
    Prefs().SetInt("c_wallet_3", 4);
    // Four wallets, one more than the named ones, to show that the rule about not restoring
    // applies to ids 1 and 2 and not to everything after the player.
    WalletsFacade wallets(4, &world);
    EXPECT_EQ(wallets.Player().Amount(), 120);
    EXPECT_EQ(wallets.RoundReward().Amount(), 0) << "the round reward always starts at 0";
    EXPECT_EQ(wallets.OfflineEarnings().Amount(), 0);
    EXPECT_EQ(wallets.Wallets[3].Amount(), 4) << "other wallets load too";
    EXPECT_EQ(Signals(), 0u) << "loading raises no signal";
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(wallets.Wallets[id].ID(), id);
    }

    wallets.Load();
    EXPECT_EQ(wallets.RoundReward().Amount(), 50) << "an explicit Load reads every wallet";
    wallets.Wallets[3].SetAmount(0);
    // Emptying the store first means that whatever is found afterwards was written by Save.
    Prefs().DeleteAll();
    wallets.Save();
    EXPECT_EQ(Stored(0), 120);
    EXPECT_EQ(Stored(1), 50);
    // A balance of 0 is written as well and not left out, so an old value cannot come back.
    EXPECT_EQ(Stored(3), 0);
}

// A stored balance comes from outside: a value no balance can hold is reported and brought
// into range, never shown as a negative number.
TEST_F(WalletTest, StoredBalancesOutOfRangeAreReportedAndClamped) {
    struct Case {
        const char* name;
        std::optional<int64_t> number;
        const char* text;
        int loaded;
        bool reported;
    };
    const Case cases[] = {
        {"InRange", 1234, nullptr, 1234, false},
        {"AboveTheRange", 3000000000LL, nullptr, 2147483647, true},
        {"Largest64Bit", std::numeric_limits<int64_t>::max(), nullptr, 2147483647, true},
        {"Negative", -40, nullptr, 0, true},
        {"AText", {}, "lots", 0, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A row without a number stores its text instead, so the wallet meets a value of the wrong
        // type under its key.
        if (row.number) {
            Prefs().SetInt("c_wallet_0", *row.number);
        } else {
            Prefs().SetString("c_wallet_0", row.text);
        }
        // Has to start before the facade is created, because the balance is read and reported in
        // the constructor.
        platform::LogCapture log;
        Modules::Shared::WalletsFacade wallets(3);
        EXPECT_EQ(wallets.Player().Amount(), row.loaded);
        EXPECT_EQ(log.Count(platform::LogLevel::Error, "c_wallet_0"), row.reported ? 1 : 0);
    }
}

// A clamped balance sits at the top of the range: what is gained after it stops there, with no
// error and no wrap to a negative balance, and a payment after it is saved.
TEST_F(WalletTest, GainsStopAtTheLargestBalanceAndPaymentsAfterThemAreSaved) {
    constexpr int kTop = std::numeric_limits<int>::max();
    WalletsFacade wallets(3, &world);
    // Five below the top, so adding 10 would go 5 too far. The balance has to stop at 2147483647.
    wallets.Player().SetAmount(kTop - 5);
    platform::LogCapture log;
    wallets.Player().Add(10);
    EXPECT_EQ(wallets.Player().Amount(), kTop);
    EXPECT_EQ(Stored(0), kTop);
    wallets.AddRoundReward(kTop);
    wallets.AddRoundReward(1);
    EXPECT_EQ(wallets.RoundReward().Amount(), kTop);
    // The player is already full, so the sum would be twice the top. It stays where it is.
    wallets.TransitRewardToPlayer();
    EXPECT_EQ(wallets.Player().Amount(), kTop);
    wallets.OfflineEarnings().SetAmount(kTop);
    // The source is emptied in full even though the player had no room for any of it.
    wallets.ConsumeOfflineEarnings();
    EXPECT_EQ(wallets.Player().Amount(), kTop);
    EXPECT_EQ(wallets.OfflineEarnings().Amount(), 0);
    // The shared start of the keys covers all the wallets, so none of the steps above may have
    // logged an error.
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "c_wallet_"), 0);

    wallets.Player().SetAmount(wallets.Player().Amount() - 30);
    EXPECT_EQ(Stored(0), kTop - 30);
}

TEST_F(WalletTest, TransfersBetweenWallets) {
    WalletsFacade wallets(3, &world);
    wallets.Player().SetAmount(10);
    wallets.AddRoundReward(25);
    wallets.AddRoundReward(5);
    EXPECT_EQ(wallets.RoundReward().Amount(), 30);
    // Signals are counted from here, so the checks below do not depend on the writes of the setup.
    const size_t before = Signals();

    // Adds 30 to the player's 10. Only the player's wallet is written, hence a single signal.
    wallets.TransitRewardToPlayer();
    EXPECT_EQ(wallets.Player().Amount(), 40);
    EXPECT_EQ(wallets.RoundReward().Amount(), 30) << "the reward keeps its balance until cleared";
    EXPECT_EQ(Stored(0), 40);
    EXPECT_EQ(Signals(), before + 1);

    wallets.ClearReward();
    EXPECT_EQ(wallets.RoundReward().Amount(), 0);
    EXPECT_EQ(Stored(1), 0);
    EXPECT_EQ(Signals(), before + 2);

    wallets.OfflineEarnings().SetAmount(15);
    wallets.ConsumeOfflineEarnings();
    EXPECT_EQ(wallets.Player().Amount(), 55);
    EXPECT_EQ(wallets.OfflineEarnings().Amount(), 0);
    EXPECT_EQ(Stored(0), 55);
    EXPECT_EQ(Stored(2), 0);
    // Two signals from before, one for setting 15, and two for moving it: one for the wallet that
    // gains and one for the wallet that is emptied.
    EXPECT_EQ(Signals(), before + 5) << "a transit is two writes";

    // A transit also works towards the round reward. That wallet was cleared above, so it ends
    // with exactly the player's 55.
    wallets.Player().TransitAll(wallets.RoundReward());
    EXPECT_EQ(wallets.RoundReward().Amount(), 55);
    EXPECT_EQ(wallets.Player().Amount(), 0);
    EXPECT_EQ(Stored(1), 55);
    EXPECT_EQ(Stored(0), 0);
}

TEST(WalletRestartTest, ARestartedRunSeesTheLastWrittenPlayerBalance) {
    testing_support::TempDir assets;
    assets.Write("scenes/build.json", R"({"scenes": ["boot"]})");
    assets.Write("scenes/boot.json", R"({"objects": []})");
    testing_support::TempDir data;
    platform::RuntimeSettings settings;
    settings.assetsDir = assets.Path();
    // Both runtimes use these settings, so the second one opens the data the first one left.
    settings.dataDir = data.Path();
    {
        // The scope ends the first runtime before the second is created, as a real restart would.
        // The facade is declared after it and so is destroyed before it.
        platform::Runtime first(settings);
        WalletsFacade wallets(3);
        wallets.Player().SetAmount(70);
        // Replaces the 70, so the restart has to show 65 and not the first value or a sum.
        wallets.Player().SetAmount(65);
        wallets.AddRoundReward(30);
        wallets.OfflineEarnings().SetAmount(8);
    }
    platform::Runtime second(settings);
    // Created after the second runtime, so it reads that runtime's store.
    WalletsFacade wallets(3);
    EXPECT_EQ(wallets.Player().Amount(), 65);
    EXPECT_EQ(wallets.RoundReward().Amount(), 0);
    EXPECT_EQ(wallets.OfflineEarnings().Amount(), 0);
    EXPECT_EQ(second.Prefs().GetInt("c_wallet_1"), 30) << "saved, just not restored";
}

}  // namespace
}  // namespace shared_test
