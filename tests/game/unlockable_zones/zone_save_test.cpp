// What a zone payment leaves in the store: the charge and the remaining cost in one commit,
// kept however the stored costs were damaged, and never more taken than the player holds.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "arcade_mechanic/persistence/int_array_prefs.h"
#include "platform/log/log.h"
#include "unlockable_zone_fixture.h"

namespace unlockable_zone_tests {
namespace {

using Modules::ArcadeIdleMechanic::IntArrayPrefs;
using Modules::ArcadeIdleMechanic::RequestTransfer;
using Modules::ArcadeIdleMechanic::ResourceTargetReceiver;

constexpr const char* kCostsKey = "arcade_idle_mechanic:unlockables_remaining_costs";

class ZoneSaveTest : public UnlockableZoneFixture {
protected:
    // The store as the disk holds it now: only what was committed.
    std::unique_ptr<platform::PreferenceStore> Disk() {
        return std::make_unique<platform::PreferenceStore>(
            (dir.Path() / "data" / "preferences.db").string());
    }
    std::vector<int> CommittedCosts() {
        return IntArrayPrefs::Decode(kCostsKey, Disk()->GetString(kCostsKey));
    }
};

struct DamagedCostsCase {
    const char* name;
    const char* storedCosts;  // the text under the costs key before the game starts
    int zones;                // ids 0 .. zones-1, each 30 money in one instalment
    int paidZone;

    friend void PrintTo(const DamagedCostsCase& row, std::ostream* os) { *os << row.name; }
};

class DamagedCostsTest : public ZoneSaveTest,
                         public ::testing::WithParamInterface<DamagedCostsCase> {};

TEST_P(DamagedCostsTest, APaymentIsKeptAcrossARestartAndTheNextOneOpensTheZone) {
    const DamagedCostsCase& row = GetParam();
    std::map<int, UnlockableParameter> prices;
    for (int id = 0; id < row.zones; ++id) {
        prices[id] = Price(ResourceType::Money, 30, 1);
    }
    Run().Prefs().SetString(kCostsKey, row.storedCosts);
    Run().Prefs().SetInt("c_wallet_0", 25);
    Run().Prefs().Flush();
    Unlockables(prices);
    ZoneSetup setup;
    setup.id = row.paidZone;
    const Zone zone = MakeZone(setup);
    const Entity player = MakeInteractor({10.0f, 0.0f, 0.0f});
    StartGame();
    PayStep(zone, player);
    ASSERT_EQ(zone.progress->GetRemainingCost(), 5);

    // Nothing more has run: what a crash would leave already holds the charge and the booking.
    const std::vector<int> committed = CommittedCosts();
    ASSERT_GT(committed.size(), static_cast<size_t>(row.paidZone));
    EXPECT_EQ(committed[static_cast<size_t>(row.paidZone)], 5);
    EXPECT_EQ(Disk()->GetInt("c_wallet_0", -1), 0);

    StartRuntime();
    Unlockables(prices);
    const Zone again = MakeZone(setup);
    const Entity back = MakeInteractor({10.0f, 0.0f, 0.0f});
    StartGame();
    EXPECT_EQ(again.progress->GetRemainingCost(), 5);
    EXPECT_EQ(again.text->text, "25/30");
    EXPECT_EQ(wallets->Player().Amount(), 0);

    wallets->Player().SetAmount(8);
    PayStep(again, back);
    EXPECT_EQ(again.progress->GetRemainingCost(), 0);
    EXPECT_EQ(wallets->Player().Amount(), 3);
    EXPECT_EQ(CommittedCosts()[static_cast<size_t>(row.paidZone)], 0);
    StepFor(2.0f);
    EXPECT_FALSE(world.Has<LockedTag>(again.entity)) << "the zone opened";
}

INSTANTIATE_TEST_SUITE_P(
    Stores, DamagedCostsTest,
    ::testing::Values(DamagedCostsCase{"CorruptArray", "not base64 at all!", 1, 0},
                      DamagedCostsCase{"WrongTypeByte", "AgAAAAA=", 1, 0},
                      // One element saved before two zones were added to the config.
                      DamagedCostsCase{"ShorterThanTheConfig",
                                       "AQ8AAAA=",  // [15]
                                       3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoneSaveTest, TwoPadsPaidFromOneWalletInOneFrameTakeNoMoreThanItHolds) {
    Unlockables({{0, Price(ResourceType::Money, 30, 1)}, {1, Price(ResourceType::Money, 30, 1)}});
    ZoneSetup first;
    ZoneSetup second;
    second.id = 1;
    second.name = "Second";
    second.position = {20.0f, 0.0f, 0.0f};
    const Zone a = MakeZone(first);
    const Zone b = MakeZone(second);
    const Entity player = MakeInteractor({10.0f, 0.0f, 0.0f});
    StartGame();
    wallets->Player().SetAmount(40);

    world.GetOrAdd<ActivateZoneSignal>(a.entity).ActivatedBy.push_back(player);
    world.GetOrAdd<ActivateZoneSignal>(b.entity).ActivatedBy.push_back(player);
    Step(kDt);
    EXPECT_EQ(wallets->Player().Amount(), 0);
    EXPECT_EQ(a.progress->GetRemainingCost() + b.progress->GetRemainingCost(), 60 - 40)
        << "the zones were credited with exactly what was charged";
    StepFor(1.5f);  // the flights land and charge nobody again
    EXPECT_EQ(wallets->Player().Amount(), 0);
    EXPECT_EQ(Inventory(a.entity).ResourceAmountOfType(kMoney) +
                  Inventory(b.entity).ResourceAmountOfType(kMoney),
              40);
}

TEST_F(ZoneSaveTest, CratesStillFlyingToThePlayerDoNotPayUntilTheyLand) {
    Unlockables({{0, Price(ResourceType::Supplies, 10, 1)}});
    const Zone zone = MakeZone({});
    const Entity player = MakeInteractor({10.0f, 0.0f, 0.0f}, true, true, true);
    StartGame();
    // Crates sent from a shelf fly for half a second before they are in the player's hands.
    const Entity shelf = MakeHolder({.id = "shelf", .position = {5.0f, 0.0f, 0.0f}});
    Stock(shelf, kSupplies, 3);
    StepFor(1.0f);
    for (int i = 0; i < 3; ++i) {
        RequestTransfer(world, shelf, player, kSupplies);
    }
    Step(kDt);
    ASSERT_EQ(Inventory(player).ResourceAmountOfType(kSupplies), 3) << "counted on departure";

    platform::LogCapture log;
    PayStep(zone, player);
    EXPECT_EQ(zone.progress->GetRemainingCost(), 10);
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Zone> InfoNotEnough (Resource: Supplies)!"), 1);

    StepFor(1.0f);  // they land on the player's back
    PayStep(zone, player);
    EXPECT_EQ(zone.progress->GetRemainingCost(), 7);
    StepFor(1.5f);
    EXPECT_EQ(Inventory(zone.entity).ResourceAmountOfType(kSupplies), 3);
    EXPECT_EQ(Stack(player).ResourceCount(), 0);
    for (Entity unit : Units()) {
        EXPECT_TRUE(world.Has<ResourceTargetReceiver>(unit)) << "no unit is left without a place";
    }
}

}  // namespace
}  // namespace unlockable_zone_tests
