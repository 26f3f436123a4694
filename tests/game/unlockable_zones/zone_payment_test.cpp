// Paying for an unlockable zone: the size of each instalment, where it is taken from and how it
// reaches the zone, and the activations that pay nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/app/runtime.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/settings/comfort_settings.h"
#include "platform/ui/rect_transform.h"
#include "unlockable_zone_fixture.h"

namespace unlockable_zone_tests {
namespace {

// Drives payments by hand and compares what left the player with what reached the zone. The tests
// set a price, build a zone and an interactor, start the game, hand out money or supplies and then
// call PayStep for one activation at a time. The interactor stands at x = 10, off the default pad
// of radius 1 at the origin, so no countdown adds activations of its own. Results are read from
// the remaining cost, the player's holdings, the pending spawn requests and the captured log, with
// a StepFor where flights or animations have to finish first.
class ZonePaymentTest : public UnlockableZoneFixture {
protected:
    // What the player holds of the kind: its wallet for money, its inventory otherwise.
    int Held(Entity player, ResourceType kind) {
        return kind == ResourceType::Money
                   ? wallets->Player().Amount()
                   : Inventory(player).ResourceAmountOfType(static_cast<int>(kind));
    }
    // Money replaces what the wallet held, while supplies add to what the inventory has, so a
    // second call behaves differently for the two kinds.
    void Give(Entity player, ResourceType kind, int amount) {
        if (kind == ResourceType::Money) {
            wallets->Player().SetAmount(amount);
        } else {
            Inventory(player).AddResource(static_cast<int>(kind), amount);
        }
    }
};

// The largest instalment is the cost divided by the steps and rounded up, and a payment is the
// smallest of that, the remaining cost and what the player holds. Cost 10 in 3 steps gives 4, so
// 4, 4 and then the last 2 are paid. Cost 60 in 2 steps gives 30, so a wallet of 40 pays 30 and
// then 10. Zero steps gives instalments of 1.
struct InstalmentCase {
    const char* name;
    ResourceType kind;
    int cost;
    int steps;
    int held;
    std::vector<int> payments;
    // A partial payment does not count as short: with 3 held against an instalment of 4, the first
    // activation pays 3 without a line and the second, with nothing left, logs one.
    int notEnoughLines;  // activations that found the player short

    friend void PrintTo(const InstalmentCase& row, std::ostream* os) { *os << row.name; }
};

class InstalmentTest : public ZonePaymentTest,
                       public ::testing::WithParamInterface<InstalmentCase> {};

TEST_P(InstalmentTest, EachActivationPaysUpToTheStepShareOfWhatThePlayerHolds) {
    const InstalmentCase& row = GetParam();
    Unlockables({{0, Price(row.kind, row.cost, row.steps)}});
    const Zone zone = MakeZone({});
    const Entity player = MakeInteractor({10.0f, 0.0f, 0.0f});
    StartGame();
    Give(player, row.kind, row.held);

    platform::LogCapture log;
    std::vector<int> paid;
    int remaining = row.cost;
    // The extra activation proves that payment has stopped. It meets either a fully paid zone,
    // which must log nothing, or a player with nothing left, which gives the single shortage line.
    for (size_t i = 0; i <= row.payments.size(); ++i) {  // one activation more than payments
        PayStep(zone, player);
        // An activation that pays nothing leaves the cost unchanged and is not recorded, so a gap
        // between payments would not show up as a zero in the list.
        if (zone.progress->GetRemainingCost() != remaining) {
            paid.push_back(remaining - zone.progress->GetRemainingCost());
            remaining = zone.progress->GetRemainingCost();
        }
        EXPECT_EQ(IdleGameSaveLoader::Instance().GetRemainingCost(0), remaining)
            << "each payment is saved";
    }
    EXPECT_EQ(paid, row.payments);
    const std::string kindName = row.kind == ResourceType::Money ? "Money" : "Supplies";
    EXPECT_EQ(
        log.Count(platform::LogLevel::Info, "Zone> InfoNotEnough (Resource: " + kindName + ")!"),
        row.notEnoughLines);

    StepFor(1.5f);  // the flights land and a paid zone opens
    const int total = std::accumulate(paid.begin(), paid.end(), 0);
    EXPECT_EQ(Held(player, row.kind), row.held - total);
    EXPECT_EQ(Inventory(zone.entity).ResourceAmountOfType(static_cast<int>(row.kind)), total);
}

INSTANTIATE_TEST_SUITE_P(
    Prices, InstalmentTest,
    ::testing::Values(
        InstalmentCase{"TenInThreeSteps", ResourceType::Supplies, 10, 3, 50, {4, 4, 2}, 0},
        InstalmentCase{"NoStepsPaysOneAtATime", ResourceType::Supplies, 3, 0, 50, {1, 1, 1}, 0},
        InstalmentCase{"HoldingThreeOfFour", ResourceType::Supplies, 8, 2, 3, {3}, 1},
        InstalmentCase{"MoneyTenInThreeSteps", ResourceType::Money, 10, 3, 100, {4, 4, 2}, 0},
        InstalmentCase{"MoneyShortOfTheLast", ResourceType::Money, 60, 2, 40, {30, 10}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// An instalment of money is split into whole units for the flights, but the charge and the booking
// use the full sum. Cost 50 in 2 steps gives 25: two flights of 10 start, while the wallet goes
// from 100 to 75 and the zone's inventory gets 25.
struct ChargeCase {
    const char* name;
    ResourceType kind;
    int cost;
    int steps;
    int held;
    bool zoneInventory;
    int flights;           // spawn requests, one per whole unit paid
    int heldAfterPayment;  // the whole instalment is charged when it is booked
    int heldAfterFlights;

    friend void PrintTo(const ChargeCase& row, std::ostream* os) { *os << row.name; }
};

class ChargeTest : public ZonePaymentTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(ChargeTest, ThePaymentLeavesThePlayerAtOnceAndFliesToTheZoneAsUnits) {
    const ChargeCase& row = GetParam();
    Unlockables({{0, Price(row.kind, row.cost, row.steps)}});
    ZoneSetup setup;
    setup.inventory = row.zoneInventory;
    const Zone zone = MakeZone(setup);
    const Entity player = MakeInteractor({10.0f, 0.0f, 0.0f});
    StartGame();
    Give(player, row.kind, row.held);
    const int instalment = zone.progress->MaxResourceSpendAtATime();

    PayStep(zone, player);
    EXPECT_EQ(frames.back().inventoryUpdates, row.zoneInventory ? 1 : 0);
    EXPECT_EQ(Held(player, row.kind), row.heldAfterPayment);
    // The requests have to be inspected between PayStep and the next Step, which consumes them.
    const auto& requests = world.GetPool<SpawnRequest>();
    ASSERT_EQ(static_cast<int>(requests.Count()), row.flights);
    // For the zone without an inventory the count is zero and this loop checks nothing; the held
    // amount and the remaining cost carry that case.
    for (Entity entity : requests.Entities()) {
        const SpawnRequest& request = world.Get<SpawnRequest>(entity);
        EXPECT_EQ(request.ResourceTypeId, static_cast<int>(row.kind));
        EXPECT_EQ(request.SpawnPosition.Get(), &Inventory(player).GetObject());
        EXPECT_EQ(request.SourceEntity, Entity{}) << "charged already: the flight charges nobody";
        EXPECT_EQ(request.TargetEntity, zone.entity);
        EXPECT_FALSE(request.LoadedResource);
    }

    Step(kDt);  // the mechanic spawns the units
    EXPECT_EQ(world.GetPool<SpawnRequest>().Count(), 0u);
    EXPECT_EQ(Held(player, row.kind), row.heldAfterFlights);
    if (row.zoneInventory) {
        EXPECT_EQ(Inventory(zone.entity).ResourceAmountOfType(static_cast<int>(row.kind)),
                  instalment);
        EXPECT_EQ(zone.progress->GetRemainingCost(), row.cost - instalment);
    } else {
        EXPECT_EQ(zone.progress->GetRemainingCost(), row.cost) << "nothing taken, nothing booked";
    }
}

// Money comes in units of 10, supplies in units of 1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ChargeTest,
    ::testing::Values(
        ChargeCase{"SuppliesFromTheInventory", ResourceType::Supplies, 10, 3, 5, true, 4, 1, 1},
        ChargeCase{"MoneyFromTheWallet", ResourceType::Money, 60, 2, 100, true, 3, 70, 70},
        ChargeCase{"MoneyBeyondWholeUnits", ResourceType::Money, 50, 2, 100, true, 2, 75, 75},
        // Designer data without a place to pay into: reported, nothing leaves the player and the
        // zone is not credited, so it can never open for free.
        ChargeCase{"ZoneWithoutInventory", ResourceType::Supplies, 10, 3, 5, false, 0, 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZonePaymentTest, AZoneWithoutAnInventoryIsReportedOnce) {
    Unlockables({{0, Price(ResourceType::Supplies, 10, 3)}});
    ZoneSetup setup;
    setup.inventory = false;
    const Zone zone = MakeZone(setup);
    const Entity player = MakeInteractor({10.0f, 0.0f, 0.0f});
    StartGame();
    // Nine covers the instalment of 4, which rules out a shortage as the reason nothing is paid.
    Give(player, ResourceType::Supplies, 9);

    platform::LogCapture log;
    PayStep(zone, player);
    // The failure repeats on the second activation but the error line must not, since a pad can be
    // activated many times while someone stands on it.
    PayStep(zone, player);
    EXPECT_EQ(
        log.Count(platform::LogLevel::Error,
                  "Zone ID:0 on Zone has no inventory, so it takes no payment and stays locked"),
        1);
    EXPECT_EQ(zone.progress->GetRemainingCost(), 10);
}

TEST_F(ZonePaymentTest, CarriedUnitsLeaveThePlayersStackForTheZone) {
    Unlockables({{0, Price(ResourceType::Supplies, 10, 3)}});
    const Zone zone = MakeZone({});
    const Entity player = MakeInteractor({10.0f, 0.0f, 0.0f}, true, true, true);
    StartGame();
    Stock(player, kSupplies, 5);
    StepFor(1.0f);  // they land on the player's back
    ASSERT_EQ(Stack(player).ResourceCount(), 5);

    PayStep(zone, player);
    EXPECT_EQ(Stack(player).ResourceCount(), 1) << "the four leave the stack at once";
    const auto& requests = world.GetPool<SpawnRequest>();
    ASSERT_EQ(requests.Count(), 4u);
    // A set drops duplicates, so four entries prove four different starting objects; flights
    // sharing one start would collapse into a single entry.
    std::set<const platform::SceneObject*> from;
    for (Entity entity : requests.Entities()) {
        from.insert(world.Get<SpawnRequest>(entity).SpawnPosition.Get());
    }
    EXPECT_EQ(from.size(), 4u) << "each flight starts where its unit stood";
    StepFor(1.5f);  // the units fly into the zone and are gone

    EXPECT_EQ(Inventory(player).ResourceAmountOfType(kSupplies), 1);
    EXPECT_EQ(Stack(player).ResourceCount(), 1) << "the stack shows what the player still has";
    EXPECT_EQ(Inventory(zone.entity).ResourceAmountOfType(kSupplies), 4);
    EXPECT_EQ(Units().size(), 1u);
}

TEST_F(ZonePaymentTest, ActivationsThatCannotPayLeaveTheZoneAsItIs) {
    Unlockables({{0, Price(ResourceType::Supplies, 10, 3)}});
    const Zone zone = MakeZone({});
    // The arguments after the position make the first interactor someone other than the player and
    // the second a player without an inventory; the third is a player who owns no supplies.
    const Entity carrier = MakeInteractor({10.0f, 0.0f, 0.0f}, false);
    const Entity withoutInventory = MakeInteractor({10.0f, 0.0f, 0.0f}, true, false);
    const Entity emptyHanded = MakeInteractor({10.0f, 0.0f, 0.0f});
    StartGame();
    wallets->Player().SetAmount(100);

    platform::LogCapture log;
    // The capture keeps its lines from here on, so the checks that nothing was logged must come
    // before the later activations, which do log.
    PayStep(zone, carrier);
    EXPECT_FALSE(log.Contains("Zone>")) << "only the player pays";
    EXPECT_FALSE(log.Contains("No inventory"));
    PayStep(zone, withoutInventory);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "> No inventory"), 1);
    PayStep(zone, emptyHanded);
    PayStep(zone, emptyHanded);
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Zone> InfoNotEnough (Resource: Supplies)!"), 2)
        << "the wallet's money does not pay for supplies";

    EXPECT_EQ(zone.progress->GetRemainingCost(), 10);
    EXPECT_EQ(world.GetPool<SpawnRequest>().Count(), 0u);
    EXPECT_EQ(wallets->Player().Amount(), 100);
    // The store answers -1 for a zone with no saved cost; a saved 10 would mean that a failed
    // activation had written.
    EXPECT_EQ(IdleGameSaveLoader::Instance().GetRemainingCost(0), -1) << "nothing to save";
}

// A player on a pad they cannot pay sees the price shake and flash red, once per shake however
// often the pad asks, and the price comes back to its place and colour.
TEST_F(ZonePaymentTest, APadThatCannotBePaidShakesItsPriceAndFlashesItRed) {
    Unlockables({{0, Price(ResourceType::Money, 30, 3)}});
    const Zone zone = MakeZone({});
    auto& rect = zone.text->GetObject().AddComponent<platform::RectTransform>();
    // A place away from zero shows whether the shake returns to where the price stood or to a
    // fixed origin.
    rect.anchoredPosition = {40.0f, 14.0f};
    zone.text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    const Entity player = MakeInteractor({10.0f, 0.0f, 0.0f});
    StartGame();
    wallets->Player().SetAmount(0);

    PayStep(zone, player);
    ASSERT_TRUE(zone.progress->IsShowingShortage());
    EXPECT_LT(zone.text->color.g, 0.6f) << "red at first";
    StepFor(0.1f);
    EXPECT_GT(std::abs(rect.anchoredPosition.x - 40.0f), 1.0f) << "swinging sideways";
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 14.0f);
    // The green channel drops when the flash starts and climbs back to 1. A restart would drop it
    // again, so a value no lower than before proves that the running flash went on.
    const float greenBefore = zone.text->color.g;
    PayStep(zone, player);
    EXPECT_GE(zone.text->color.g, greenBefore) << "a second ask does not restart the flash";

    StepFor(0.5f);
    EXPECT_FALSE(zone.progress->IsShowingShortage());
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 40.0f);
    EXPECT_FLOAT_EQ(zone.text->color.g, 1.0f);

    wallets->Player().SetAmount(30);
    PayStep(zone, player);
    EXPECT_FALSE(zone.progress->IsShowingShortage()) << "a payment does not shake";
}

// With reduced motion the price only turns red: it never moves.
TEST_F(ZonePaymentTest, WithReducedMotionAShortageTurnsThePriceRedWithoutShaking) {
    Unlockables({{0, Price(ResourceType::Money, 30, 3)}});
    const Zone zone = MakeZone({});
    auto& rect = zone.text->GetObject().AddComponent<platform::RectTransform>();
    rect.anchoredPosition = {40.0f, 14.0f};
    zone.text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    const Entity player = MakeInteractor({10.0f, 0.0f, 0.0f});
    StartGame();
    platform::ComfortSettings::Edit().reducedMotion = true;
    wallets->Player().SetAmount(0);

    PayStep(zone, player);
    // Without this the position checks below could pass simply because no shortage was being
    // shown.
    ASSERT_TRUE(zone.progress->IsShowingShortage());
    EXPECT_LT(zone.text->color.g, 0.6f) << "red at first";
    // Samples the position about every 0.02 s over 0.4 s, because a single look could catch a
    // swing just as it passes through its resting place.
    for (int i = 0; i < 20; ++i) {
        StepFor(0.02f);
        EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 40.0f);
    }
    StepFor(0.5f);
    EXPECT_FLOAT_EQ(zone.text->color.g, 1.0f);
}

// Each instalment asks for its sound, and the payment that opens the zone for the opening's.
TEST_F(ZonePaymentTest, InstalmentsAndTheOpeningAreHeard) {
    Unlockables({{0, Price(ResourceType::Money, 30, 3)}});
    const Zone zone = MakeZone({});
    const Entity player = MakeInteractor({10.0f, 0.0f, 0.0f});
    StartGame();
    wallets->Player().SetAmount(100);
    platform::Audio& audio = platform::Runtime::Current().GetAudio();
    // The count adds up over the run, so comparing it with the payment number shows one request
    // per instalment of 10, the last one included even though it also completes the price.
    for (int paid = 1; paid <= 3; ++paid) {
        PayStep(zone, player);
        EXPECT_EQ(audio.RequestCount(platform::SoundRequest::Instalment), paid);
    }
    EXPECT_EQ(zone.progress->GetRemainingCost(), 0);
    StepFor(3.0f);
    EXPECT_EQ(audio.RequestCount(platform::SoundRequest::ZoneOpen), 1);
}

TEST_F(ZonePaymentTest, EveryInstalmentSwellsThePriceAndInstalmentsInARowNeverGrowIt) {
    Unlockables({{0, Price(ResourceType::Money, 30, 3)}});
    const Zone zone = MakeZone({});
    platform::Transform& text = zone.text->GetObject().GetTransform();
    const Entity player = MakeInteractor({10.0f, 0.0f, 0.0f});
    StartGame();
    wallets->Player().SetAmount(30);

    PayStep(zone, player);
    ASSERT_TRUE(zone.progress->IsTicking());
    Step(0.05f);
    EXPECT_GT(text.LocalScale().x, 1.02f) << "swelling";
    // A tick that took the already swollen size as its base would settle above 1, so the second
    // payment is made mid-swell and the final scale compared with 1.
    PayStep(zone, player);  // the next instalment while the first still swells
    StepFor(0.5f);
    EXPECT_FALSE(zone.progress->IsTicking());
    EXPECT_FLOAT_EQ(text.LocalScale().x, 1.0f) << "back at its size";

    // Two instalments of 10 leave a cost of 10, so the empty wallet, not a finished price, is what
    // stops this payment.
    wallets->Player().SetAmount(0);
    PayStep(zone, player);
    EXPECT_FALSE(zone.progress->IsTicking()) << "nothing paid, no tick";
}

}  // namespace
}  // namespace unlockable_zone_tests
