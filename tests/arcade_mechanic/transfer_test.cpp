// Moving units between holders: counts move at departure, units fly on an arc and land.
#include "arcade_fixture.h"

#include <set>

#include "arcade_mechanic/resources/role_components.h"
#include "platform/app/runtime.h"
#include "platform/audio/audio.h"
#include "platform/core/math.h"
#include "platform/log/log.h"
#include "shared/audio/sound_bank.h"

namespace arcade_tests {
namespace {

// The group is started in SetUp, so holders are made in a running world. Requests only create
// signals, and a test sees their effect after the next Step.
class TransferTest : public ArcadeFixture {
protected:
    void SetUp() override {
        ArcadeFixture::SetUp();
        StartGroup();
    }
    // Puts `count` units of the kind into the holder and lets them land.
    void StockLanded(Entity holder, int kind, int count) {
        Stock(holder, kind, count);
        Steps(40);
    }
    void Transfer(Entity source, Entity target, int kind) {
        RequestTransfer(world, source, target, kind);
    }
    // The tags set the player apart from other holders: money sent to it goes to the wallet
    // instead of its inventory count. Its limit of 10 is too small for the test that moves fifty
    // units, which builds a player of its own.
    Entity Player(glm::vec3 position = {5, 0, 0}) {
        const Entity player =
            MakeHolder({.id = "player", .capacity = 10, .piles = 1, .position = position});
        world.Add<PlayerInteractorTag>(player);
        world.Add<EmployeeZoneInteractorTag>(player);
        return player;
    }
    int PlayerMoney() { return wallets->Player().Amount(); }
    // A quadratic curve found by mixing twice. The middle point is halfway between the ends and
    // raised by `height`, but the path does not reach it: between ends at y = 0 with a height of
    // 1, the top is y = 0.5 at t = 0.5.
    static glm::vec3 Bezier(glm::vec3 p0, glm::vec3 p2, float height, float t) {
        const glm::vec3 p1 = p0 + (p2 - p0) * 0.5f + glm::vec3(0, height, 0);
        return glm::mix(glm::mix(p0, p1, t), glm::mix(p1, p2, t), t);
    }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Inventory and stack both change in the frame of departure, not on landing: after one Step the
// shelf has 2 and the player 1 while the unit is still in the air. The receiver component marks a
// unit on its way and is gone once the unit rests in its cell.
TEST_F(TransferTest, EachRequestMovesOneUnitAndTheCountsMoveWhenItDeparts) {
    const Entity shelf = MakeHolder({.id = "shelf", .piles = 2});
    StockLanded(shelf, kSupplies, 3);
    const Entity player = Player();
    ASSERT_EQ(Inventory(shelf).ResourceAmountOfType(kSupplies), 3);

    Transfer(shelf, player, kSupplies);
    Step();

    EXPECT_EQ(Inventory(shelf).ResourceAmountOfType(kSupplies), 2);
    EXPECT_EQ(Inventory(player).ResourceAmountOfType(kSupplies), 1);
    EXPECT_EQ(Stack(shelf).ResourceCount(), 2);
    EXPECT_EQ(Stack(player).ResourceCount(), 1);
    const Entity moving = Units().back();  // the newest unit leaves first
    EXPECT_TRUE(world.Has<FlyingToDestination>(moving));
    EXPECT_EQ(world.Get<ResourceTargetReceiver>(moving).ReceiverEntity, player);
    EXPECT_TRUE(Stack(player).HasResourceGuid(world.Get<ResourceUnit>(moving).ResourceGUID));

    Steps(40);
    EXPECT_FALSE(world.Has<ResourceTargetReceiver>(moving)) << "stored units rest in their cell";
    EXPECT_EQ(UnitObject(moving)->Parent()->Name(), "pileStorageCell0-0");
    // Still three units, so the transfer moved an existing one and did not spawn a copy.
    EXPECT_EQ(Units().size(), 3u);
}

TEST_F(TransferTest, AHolderWithOnlyACountSpawnsUnitsAtItsOwnPlaceUntilTheCountIsSpent) {
    const Entity register_ = MakeHolder({.id = "register", .position = {-3, 0, 2}});
    // AddResource raises the count without creating units, so the stack is empty and each transfer
    // has to spawn its unit. Five requests meet a count of 4, and the fifth produces nothing.
    Inventory(register_).AddResource(kSupplies, 4);
    const Entity player = Player();
    for (int i = 0; i < 5; ++i) {
        Transfer(register_, player, kSupplies);
        Step();
        // Only the first unit is checked for its start, in the frame in which it was spawned and
        // sent.
        if (i == 0) {
            ASSERT_EQ(Units().size(), 1u);
            ExpectNear(world.Get<FlyingToDestination>(Units()[0]).StartPosition, {-3, 0, 2});
        }
    }
    EXPECT_EQ(Units().size(), 4u);
    EXPECT_EQ(Inventory(register_).ResourceAmountOfType(kSupplies), 0);
    EXPECT_EQ(Inventory(player).ResourceAmountOfType(kSupplies), 4);
}

TEST_F(TransferTest, AnInfiniteHolderSpawnsForEveryRequestAndItsCountStaysAtZero) {
    const Entity well = MakeHolder({.id = "well"});
    // With the tag, a count of zero does not stop a transfer and is not lowered by one either. All
    // six requests are served in a single Step, and the bin's count reaches 6 at once, although it
    // has no stack to hold the units.
    world.Add<HasInfiniteResourcesTag>(well);
    const Entity bin = MakeHolder({.id = "bin", .stack = false});
    for (int i = 0; i < 6; ++i) {
        Transfer(well, bin, kSupplies);
    }
    Step();
    EXPECT_EQ(Units().size(), 6u);
    EXPECT_EQ(Inventory(well).ResourceAmountOfType(kSupplies), 0);
    EXPECT_EQ(Inventory(bin).ResourceAmountOfType(kSupplies), 6);
}

// The register counts 50, but its three units show only 30, so 20 have no unit to carry them. One
// request moves those 20 straight to the wallet and also sends one unit of 10, which leaves 50 -
// 20 - 10 = 20, exactly the two units still lying there. The flown unit brings the wallet to 30
// when it lands.
TEST_F(TransferTest, MoneyBeyondTheVisibleUnitsReachesThePlayersWalletAtOnce) {
    const Entity register_ = MakeHolder({.id = "register", .piles = 1});
    StockLanded(register_, kMoney, 3);  // 3 units of 10
    Inventory(register_).AddResource(kMoney, 20);
    ASSERT_EQ(Inventory(register_).ResourceAmountOfType(kMoney), 50);
    const Entity player = Player();
    const int before = PlayerMoney();

    Transfer(register_, player, kMoney);
    Step();
    EXPECT_EQ(PlayerMoney(), before + 20) << "the overflow, without flight";
    EXPECT_EQ(Inventory(register_).ResourceAmountOfType(kMoney), 20);
    EXPECT_EQ(Inventory(player).ResourceAmountOfType(kMoney), 0)
        << "money for the player is no count";

    Steps(40);
    EXPECT_EQ(PlayerMoney(), before + 30) << "the flown unit is credited when it lands";
    EXPECT_EQ(Units().size(), 2u) << "the unit is gone once credited";
}

TEST_F(TransferTest, AFlightOfHalfASecondAtFifthSecondFramesLandsInItsThirdFrame) {
    const Entity shelf = MakeHolder({.id = "shelf"});
    StockLanded(shelf, kSupplies, 1);
    const Entity target = MakeHolder({.id = "target", .position = {4, 0, 0}});
    const Entity unit = Units()[0];
    // The start is read before the request, while the unit still rests in its place.
    const glm::vec3 start = UnitObject(unit)->GetTransform().Position();
    const glm::vec3 end{4, 0, 0};

    Transfer(shelf, target, kSupplies);
    // A frame places the unit by the time elapsed before it and adds its own time afterwards. The
    // first frame therefore shows t = 0, and the second shows 0.2 / 0.5 = 0.4.
    const float ts[] = {0.0f, 0.4f};
    for (float t : ts) {
        Step(0.2f);
        SCOPED_TRACE(t);
        ASSERT_TRUE(world.Has<FlyingToDestination>(unit));
        ExpectNear(UnitObject(unit)->GetTransform().Position(), Bezier(start, end, 1.0f, t));
    }
    Step(
        0.2f);  // animated at t = 0.8, then elapsed 0.6 > 0.5 ends the flight and the snap lands it
    EXPECT_FALSE(world.Has<FlyingToDestination>(unit));
    ExpectNear(UnitObject(unit)->GetTransform().Position(), end);
    // The target has no piles, so the landed unit becomes a child of the holder's own object.
    EXPECT_EQ(UnitObject(unit)->Parent(), &Inventory(target).GetObject());
}

// Six units leave one shelf in the same frame for three holders. Each must keep its own start,
// destination and angles, so a value shared by mistake between flights would show up in at least
// one group.
TEST_F(TransferTest, UnitsFlyingAtOnceToSeveralPlacesEachFollowTheirOwnArcAndTurnToItsAngles) {
    struct Target {
        const char* name;
        glm::vec3 position;
        glm::vec3 angles;
        int piles;  // 0: the units fly to the holder itself
        int units;
    };
    const Target targets[] = {
        {"two units to one holder", {4, 0, 0}, {0, 90, 0}, 0, 2},
        {"one unit to another holder", {-4, 0, 3}, {0, -45, 0}, 0, 1},
        {"three units to the cells of a pile", {0, 0, 5}, {0, 30, 0}, 2, 3},
    };
    const Entity shelf = MakeHolder({.id = "shelf", .piles = 3, .position = {0, 0, -3}});
    // The shelf is turned before it is stocked, so the flights do not begin at zero angles and the
    // check covers the start angles as well as the target ones.
    Inventory(shelf).GetObject().GetTransform().SetRotation(platform::QuatFromEuler({0, 15, 0}));
    StockLanded(shelf, kSupplies, 6);
    std::vector<Entity> holders;
    for (const Target& target : targets) {
        holders.push_back(
            MakeHolder({.id = target.name, .piles = target.piles, .position = target.position}));
        Inventory(holders.back())
            .GetObject()
            .GetTransform()
            .SetRotation(platform::QuatFromEuler(target.angles));
        for (int i = 0; i < target.units; ++i) {
            Transfer(shelf, holders.back(), kSupplies);
        }
    }
    Step(0.2f);  // sent, and placed at the start of their arcs
    Step(0.2f);  // a flight of 0.5 s at t = 0.4
    constexpr float t = 0.4f;
    for (size_t k = 0; k < std::size(targets); ++k) {
        SCOPED_TRACE(targets[k].name);
        int flying = 0;
        std::set<const platform::SceneObject*> places;
        for (Entity unit : Units()) {
            // A unit belongs to this row if it is still flying and its receiver is this row's
            // holder. The count after the loop guards against a row that matches no units and so
            // checks nothing.
            if (!world.Has<FlyingToDestination>(unit) ||
                world.Get<ResourceTargetReceiver>(unit).ReceiverEntity != holders[k]) {
                continue;
            }
            ++flying;
            const FlyingToDestination& flight = world.Get<FlyingToDestination>(unit);
            const platform::Transform& place = flight.Destination->GetTransform();
            places.insert(flight.Destination.Get());
            // Only a holder without piles has a destination known beforehand. For cells the
            // position is read from the destination itself.
            if (targets[k].piles == 0) {
                ExpectNear(place.Position(), targets[k].position);
            }
            const platform::Transform& moved = UnitObject(unit)->GetTransform();
            ExpectNear(moved.Position(), Bezier(flight.StartPosition, place.Position(), 1.0f, t));
            // The angles are mixed one by one and then made into a rotation. A yaw going from 15
            // to 90 stands at 15 + 0.4 * 75 = 45.
            const glm::quat turned = platform::QuatFromEuler(
                flight.StartEulerAngles + t * (place.EulerAngles() - flight.StartEulerAngles));
            // A quaternion and its negative are the same rotation, so the absolute value of the
            // dot product is compared with 1.
            EXPECT_NEAR(std::abs(glm::dot(moved.Rotation(), turned)), 1.0f, 1e-5f);
        }
        EXPECT_EQ(flying, targets[k].units);
        // Units sent to a holder itself share one destination, while units sent to piles must each
        // have a cell of their own.
        EXPECT_EQ(places.size(),
                  targets[k].piles == 0 ? 1u : static_cast<size_t>(targets[k].units));
    }
}

TEST_F(TransferTest, UnitsFlyToTheirCellOrElseToTheHolderItself) {
    const Entity shelf = MakeHolder({.id = "shelf"});
    StockLanded(shelf, kSupplies, 2);
    const Entity piled = MakeHolder({.id = "piled", .piles = 2, .position = {3, 0, 0}});
    const Entity plain = MakeHolder({.id = "plain", .position = {-3, 0, 0}});
    Transfer(shelf, piled, kSupplies);
    Transfer(shelf, plain, kSupplies);
    Step();
    const std::vector<Entity> units = Units();
    // The newest unit leaves first, so the first request, to the piled holder, took units[1], and
    // the second took units[0].
    EXPECT_EQ(world.Get<ResourceTargetReceiver>(units[1]).Destination->Name(),
              "pileStorageCell0-0");
    EXPECT_EQ(world.Get<ResourceTargetReceiver>(units[0]).Destination.Get(),
              &Inventory(plain).GetObject());
}

// The setting belongs to the receiving holder. One Step covers departure, landing and collection,
// so neither the flight nor the receiver component is left afterwards.
TEST_F(TransferTest, TakingWithoutAnimationLandsTheUnitInTheSameFrame) {
    const Entity shelf = MakeHolder({.id = "shelf"});
    StockLanded(shelf, kSupplies, 1);
    const Entity client = MakeHolder({.id = "client", .piles = 1, .position = {2, 0, 2}});
    world.Add<ResourceTakingParameters>(client).TakeResourcesWithoutAnimation = true;
    Transfer(shelf, client, kSupplies);
    Step();
    const Entity unit = Units()[0];
    EXPECT_FALSE(world.Has<FlyingToDestination>(unit));
    EXPECT_FALSE(world.Has<ResourceTargetReceiver>(unit)) << "collected into the client's stack";
    ExpectNear(UnitObject(unit)->GetTransform().Position(), {2, 0, 2});
}

TEST_F(TransferTest, TwoEntriesOfOneRequestMoveTwoUnitsInOneFrame) {
    const Entity shelf = MakeHolder({.id = "shelf"});
    StockLanded(shelf, kSupplies, 3);
    const Entity player = Player();
    // Both entries are identical on purpose: they must be served one after the other and not
    // merged, which takes the shelf from 3 to 1.
    auto& signal = world.Add<TransferResourceSignal>(world.NewEntity());
    signal.Transfers.push_back({shelf, player, kSupplies});
    signal.Transfers.push_back({shelf, player, kSupplies});
    Step();
    EXPECT_EQ(Inventory(shelf).ResourceAmountOfType(kSupplies), 1);
    EXPECT_EQ(Stack(player).ResourceCount(), 2);
}

// Fifty units landing on the player in one frame are one pickup to the ear, and fifty leaving
// the player's hands for a storage in one frame one drop; every one of them was asked for.
TEST_F(TransferTest, FiftyUnitsInOneFramePlayOneEffect) {
    platform::Audio& audio = platform::Runtime::Current().GetAudio();
    Modules::Shared::InstallSoundBank(audio);
    // The device counts the sounds that were really played, while the audio object counts the
    // requests. Comparing the two shows that fifty requests were made and one effect was heard.
    platform::NullAudioDevice& device = *audio.CountingDevice();
    const Entity shelf = MakeHolder({.id = "shelf"});
    StockLanded(shelf, kSupplies, 50);
    // The capacity of 60 leaves room for all fifty units.
    const Entity player =
        MakeHolder({.id = "player", .capacity = 60, .piles = 1, .position = {5, 0, 0}});
    world.Add<PlayerInteractorTag>(player);
    auto& take = world.Add<TransferResourceSignal>(world.NewEntity());
    for (int i = 0; i < 50; ++i) {
        take.Transfers.push_back({shelf, player, kSupplies});
    }
    Steps(40);
    ASSERT_EQ(Stack(player).ResourceCount(), 50);
    EXPECT_EQ(audio.RequestCount(platform::SoundRequest::Pickup), 50);
    EXPECT_EQ(device.PlayCount("pickup"), 1);

    const Entity storage = MakeHolder({.id = "storage", .piles = 2, .position = {0, 0, 5}});
    auto& put = world.Add<TransferResourceSignal>(world.NewEntity());
    for (int i = 0; i < 50; ++i) {
        put.Transfers.push_back({player, storage, kSupplies});
    }
    Steps(40);
    ASSERT_EQ(Stack(storage).ResourceCount(), 50);
    EXPECT_EQ(audio.RequestCount(platform::SoundRequest::Drop), 50);
    EXPECT_EQ(device.PlayCount("drop"), 1);
    // The counters run through the whole test, so a 1 here means that the second phase added no
    // pickup to the one from the first.
    EXPECT_EQ(device.PlayCount("pickup"), 1) << "landing in a storage is no pickup";
}

// The inventory count and the stack have separate limits. The count rises to 2 because it moves at
// departure, but the stack has room for one unit, so the second finds no place on landing and is
// destroyed. One unit is left in the world.
TEST_F(TransferTest, AFullTargetStorageTakesTheCountButTheUnitIsDestroyedOnLanding) {
    const Entity shelf = MakeHolder({.id = "shelf"});
    StockLanded(shelf, kSupplies, 2);
    const Entity small = MakeHolder({.id = "small", .stackCapacity = 1});
    Transfer(shelf, small, kSupplies);
    Steps(40);
    Transfer(shelf, small, kSupplies);
    Steps(40);
    EXPECT_EQ(Inventory(small).ResourceAmountOfType(kSupplies), 2);
    EXPECT_EQ(Stack(small).ResourceCount(), 1);
    EXPECT_EQ(Units().size(), 1u);
}

TEST_F(TransferTest, RequestsThatCannotBeServedDoNothing) {
    const Entity shelf = MakeHolder({.id = "shelf"});
    StockLanded(shelf, kSupplies, 1);
    const Entity full = MakeHolder({.id = "full", .capacity = 1});
    Inventory(full).AddResource(kSupplies, 1);
    const Entity moneyOnly = MakeHolder({.id = "money-only", .kinds = {ResourceType::Money}});
    // The entity had an inventory before it was deleted, so its handle refers to something that
    // used to be a holder. It is tried both as target and as source.
    const Entity dead = world.NewEntity();
    world.Add<ResourceInventory>(dead);
    world.DelEntity(dead);
    // This holder has a count of 1 but no stack, and so gives nothing. A holder with an empty
    // stack and a count would spawn a unit instead.
    const Entity noStorage = MakeHolder({.id = "no-storage", .stack = false});
    Inventory(noStorage).AddResource(kSupplies, 1);

    Transfer(shelf, full, kSupplies);
    Transfer(shelf, moneyOnly, kSupplies);
    Transfer(shelf, dead, kSupplies);
    Transfer(dead, shelf, kSupplies);
    Transfer(noStorage, shelf, kSupplies);
    Transfer(shelf, full, kMoney);  // nothing of the kind to give
    Step();
    EXPECT_EQ(Inventory(shelf).ResourceAmountOfType(kSupplies), 1);
    EXPECT_EQ(Inventory(noStorage).ResourceAmountOfType(kSupplies), 1);
    EXPECT_EQ(Units().size(), 1u);
    EXPECT_FALSE(world.Has<FlyingToDestination>(Units()[0]));
}

TEST_F(TransferTest, ASpawnRequestForAKindTheConfigDoesNotDescribeSpawnsNothingAndIsConsumed) {
    platform::LogCapture log;
    const Entity shelf = MakeHolder({.id = "shelf"});
    RequestSpawn(world, 42, {}, platform::ecs::NullEntity, shelf, false);
    // The second frame shows that the request is not tried again: the error is logged once, and
    // the signal pool is empty.
    Step();
    Step();
    EXPECT_TRUE(Units().empty());
    EXPECT_EQ(world.GetPool<SpawnResourceSignal>().Count(), 0u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "Resource kind 42"), 1);
}

// The player is passed as the source of the spawn, so its wallet pays the 10 that one money unit
// is worth. The zone's count rises in the same frame, before the unit has landed.
TEST_F(TransferTest, PaidByThePlayerASpawnedMoneyUnitLeavesTheWalletNotTheCount) {
    const Entity player = Player();
    const Entity zone = MakeHolder({.id = "zone", .position = {0, 0, 6}});
    const int before = PlayerMoney();
    RequestSpawn(world, kMoney,
                 platform::Ref<platform::SceneObject>(&Inventory(player).GetObject()), player, zone,
                 false);
    Step();
    EXPECT_EQ(PlayerMoney(), before - 10);
    EXPECT_EQ(Inventory(zone).ResourceAmountOfType(kMoney), 10);
}

}  // namespace
}  // namespace arcade_tests
