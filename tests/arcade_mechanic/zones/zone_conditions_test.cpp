// The start conditions of zones, and how a failed condition restarts the countdown.
#include <functional>

#include "zone_fixture.h"

#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/resource_components.h"
#include "arcade_mechanic/sources/resource_source.h"

namespace arcade_tests {
namespace {

// The case table's set-up functions use these helpers from outside the fixture's own members.
class ZoneConditionsTest : public ZoneFixture {
public:
    using ZoneFixture::Inventory;
    using ZoneFixture::MakeInteractor;
    using ZoneFixture::world;

    // Adds a component that the case needs only for its presence.
    template <class Tag>
    void Mark(Entity entity) {
        world.Add<Tag>(entity);
    }
    // Makes the zone a source of supplies. `direct` adds the tag without which a carrier is
    // blocked there, as the source cases below show.
    void MakeSource(Entity zone, bool direct) {
        world.Add<ResourceSource>(zone).SpawnedResourceTypeId = ResourceType::Supplies;
        if (direct) {
            world.Add<DirectCollectionSourceTag>(zone);
        }
    }
    // Gives the client an order for supplies. Without one, a client is blocked even at a stocked
    // client storage.
    void WantsSupplies(Entity client) {
        world.Add<ClientHasResourceGatherTarget>(client) = {3, kSupplies};
    }
};

// One row of the table: who enters, what its inventory can store, how zone and interactor are
// prepared, and whether the zone's conditions then fail.
struct ConditionCase {
    const char* name;
    Who who;
    // Restricts the interactor's inventory only. The zone's inventory keeps both kinds, so a row
    // can give the zone something that the interactor cannot store.
    std::vector<ResourceType> interactorKinds;
    // Sets up roles and stock of the zone (an inventory storing money and supplies, room for 2)
    // and of the interactor (an inventory of `interactorKinds`, room for 2).
    std::function<void(ZoneConditionsTest&, Entity zone, Entity interactor)> setUp;
    bool blocked;
};

// Builds one zone with one interactor standing in it, applies the row's set-up and looks at a
// single frame. Neighbouring rows tend to differ in one condition, so a failing row points to the
// rule that changed.
TEST_F(ZoneConditionsTest, EachKindOfZoneLetsOnlyInteractorsThatCanDoSomethingThere) {
    using T = ZoneConditionsTest;
    const std::vector<ResourceType> both{ResourceType::Money, ResourceType::Supplies};
    const std::vector<ResourceType> money{ResourceType::Money};
    // The lambdas capture nothing and receive the fixture as an argument, which is why the helpers
    // they call have to be public in the test class.
    const std::vector<ConditionCase> cases = {
        {"a plain zone lets anyone in", Who::Player, both, [](T&, Entity, Entity) {}, false},
        // Storage for clients.
        {"client at a client storage without its kind", Who::Client, both,
         [](T& t, Entity z, Entity i) {
             t.Mark<ResourceStorageForClientsTag>(z);
             t.WantsSupplies(i);
             // The storage is not empty, so the client is blocked by the kind it lacks and not by
             // missing stock.
             t.Inventory(z).AddResource(kMoney, 1);
         },
         true},
        {"client at a client storage with its kind", Who::Client, both,
         [](T& t, Entity z, Entity i) {
             t.Mark<ResourceStorageForClientsTag>(z);
             t.WantsSupplies(i);
             t.Inventory(z).AddResource(kSupplies, 1);
         },
         false},
        {"client with no order at a client storage", Who::Client, both,
         [](T& t, Entity z, Entity) {
             t.Mark<ResourceStorageForClientsTag>(z);
             // Supplies are in stock, which leaves the missing order as the reason for the block.
             t.Inventory(z).AddResource(kSupplies, 1);
         },
         true},
        {"client with no room for its kind", Who::Client, both,
         [](T& t, Entity z, Entity i) {
             t.Mark<ResourceStorageForClientsTag>(z);
             t.WantsSupplies(i);
             t.Inventory(z).AddResource(kSupplies, 1);
             // Two of money use up the room for 2. Capacity is shared between the kinds, so no
             // supplies fit even though none are held.
             t.Inventory(i).AddResource(kMoney, 2);
         },
         true},
        {"client storage with infinite stock", Who::Client, both,
         [](T& t, Entity z, Entity i) {
             t.Mark<ResourceStorageForClientsTag>(z);
             // The zone's inventory stays empty here. The tag alone stands for the stock that the
             // client's order needs.
             t.Mark<HasInfiniteResourcesTag>(z);
             t.WantsSupplies(i);
         },
         false},
        {"carrier holding nothing at a client storage", Who::Carrier, both,
         [](T& t, Entity z, Entity) { t.Mark<ResourceStorageForClientsTag>(z); }, true},
        {"carrier holding supplies at a client storage with room", Who::Carrier, both,
         [](T& t, Entity z, Entity i) {
             t.Mark<ResourceStorageForClientsTag>(z);
             t.Inventory(i).AddResource(kSupplies, 1);
         },
         false},
        {"carrier holding supplies at a full client storage", Who::Carrier, both,
         [](T& t, Entity z, Entity i) {
             t.Mark<ResourceStorageForClientsTag>(z);
             // The storage is full of money, and the carrier's supplies have no room although the
             // storage holds none of them.
             t.Inventory(z).AddResource(kMoney, 2);
             t.Inventory(i).AddResource(kSupplies, 1);
         },
         true},
        // Storage for employees.
        {"client paying into an employee storage with room", Who::Client, both,
         [](T& t, Entity z, Entity) { t.Mark<ResourceStorageForEmployeesTag>(z); }, false},
        {"client paying into a full employee storage", Who::Client, both,
         [](T& t, Entity z, Entity) {
             t.Mark<ResourceStorageForEmployeesTag>(z);
             // A client brings something to an employee storage, so for a client it is the zone's
             // room that counts and not its stock.
             t.Inventory(z).AddResource(kMoney, 2);
         },
         true},
        {"carrier at an empty employee storage", Who::Carrier, both,
         [](T& t, Entity z, Entity) { t.Mark<ResourceStorageForEmployeesTag>(z); }, true},
        {"carrier at an employee storage holding only what it cannot carry", Who::Carrier, money,
         [](T& t, Entity z, Entity) {
             t.Mark<ResourceStorageForEmployeesTag>(z);
             // This carrier's inventory stores money only, so a stock of supplies is as good as
             // none to it.
             t.Inventory(z).AddResource(kSupplies, 1);
         },
         true},
        {"a full player still passes at a stocked employee storage", Who::Player, both,
         [](T& t, Entity z, Entity i) {
             t.Mark<ResourceStorageForEmployeesTag>(z);
             t.Inventory(z).AddResource(kSupplies, 1);
             // The player's own room for 2 is used up, yet a full inventory does not block the
             // player at this storage.
             t.Inventory(i).AddResource(kSupplies, 2);
         },
         false},
        // Garbage bins.
        {"client at a bin", Who::Client, both,
         [](T& t, Entity z, Entity) { t.Mark<GarbageCollectorTag>(z); }, true},
        {"carrier with something to throw away", Who::Carrier, both,
         [](T& t, Entity z, Entity i) {
             t.Mark<GarbageCollectorTag>(z);
             // Having anything to throw away is enough for a carrier; a client is turned away from
             // the bin by its role.
             t.Inventory(i).AddResource(kMoney, 1);
         },
         false},
        // Resource sources.
        {"carrier at a source without direct collection", Who::Carrier, both,
         [](T& t, Entity z, Entity) { t.MakeSource(z, false); }, true},
        {"carrier at a direct source", Who::Carrier, both,
         [](T& t, Entity z, Entity) { t.MakeSource(z, true); }, false},
        {"carrier that cannot store the source's kind", Who::Carrier, money,
         [](T& t, Entity z, Entity) { t.MakeSource(z, true); }, true},
        {"carrier with no room for the source's kind", Who::Carrier, both,
         [](T& t, Entity z, Entity i) {
             t.MakeSource(z, true);
             // The carrier can store supplies but has no room left, unlike in the row before,
             // where the kind itself is not accepted.
             t.Inventory(i).AddResource(kMoney, 2);
         },
         true},
        // Cash registers.
        {"client at a register without a cashier", Who::Client, both,
         [](T& t, Entity z, Entity i) {
             // The register is left as created, and the row relies on that meaning no cashier.
             t.world.Add<CashRegister>(z);
             t.Mark<ClientHasCashRegisterTargetTag>(i);
         },
         true},
        {"paying client at a served register", Who::Client, both,
         [](T& t, Entity z, Entity i) {
             t.world.Add<CashRegister>(z).HasCashier = true;
             t.Mark<ClientHasCashRegisterTargetTag>(i);
         },
         false},
        {"client carrying its payment at a served register", Who::Client, both,
         [](T& t, Entity z, Entity i) {
             t.world.Add<CashRegister>(z).HasCashier = true;
             t.Mark<ClientHasCashRegisterTargetTag>(i);
             // Differs from the row before only in this target: a client that still has its
             // payment to carry is blocked even though a cashier is there.
             t.world.Add<ClientHasRewardTarget>(i) = {1, kMoney};
         },
         true},
        {"carrier at a served register", Who::Carrier, both,
         [](T& t, Entity z, Entity) { t.world.Add<CashRegister>(z).HasCashier = true; }, true},
        // Reservations, targets and lines.
        {"carrier at an employee storage reserved by another", Who::Carrier, both,
         [](T& t, Entity z, Entity) {
             t.Mark<ResourceStorageForEmployeesTag>(z);
             t.Inventory(z).AddResource(kSupplies, 1);
             // The right side of the assignment is evaluated first, so the other carrier is fully
             // built before the reservation is added and written through the returned reference.
             // That carrier stands 9 units away, outside the zone, and so cannot appear among
             // those who start interacting.
             t.world.Add<OccupiedForTaking>(z).InteractorEntity =
                 t.MakeInteractor({.who = Who::Carrier, .position = {9.0f, 0.0f, 0.0f}});
         },
         true},
        {"carrier putting into a client storage reserved by another", Who::Carrier, both,
         [](T& t, Entity z, Entity i) {
             t.Mark<ResourceStorageForClientsTag>(z);
             t.Inventory(i).AddResource(kSupplies, 1);
             // The reservation concerns taking only, so a carrier that brings supplies may still
             // enter.
             t.world.Add<OccupiedForTaking>(z).InteractorEntity =
                 t.MakeInteractor({.who = Who::Client, .position = {9.0f, 0.0f, 0.0f}});
         },
         false},
        {"carrier heading for another zone", Who::Carrier, both,
         [](T& t, Entity, Entity i) {
             // A new entity serves as a target that is certainly not this zone.
             t.world.Add<MovementTarget>(i).TargetEntity = t.world.NewEntity();
         },
         true},
        {"carrier heading for this zone", Who::Carrier, both,
         [](T& t, Entity z, Entity i) { t.world.Add<MovementTarget>(i).TargetEntity = z; }, false},
        {"client waiting in a line", Who::Client, both,
         [](T& t, Entity z, Entity i) { t.world.Add<IsInWaitingLine>(i).LineEntity = z; }, true},
    };
    for (const ConditionCase& test : cases) {
        SCOPED_TRACE(test.name);
        Restart();
        // Type 2 has periods of 9 seconds, so no activation can fall into the single frame
        // observed here.
        const Entity zone = MakeZone({.type = 2, .inventory = true, .capacity = 2});
        // Both stand at the default position, which puts the interactor inside the zone from the
        // first frame.
        const Entity interactor = MakeInteractor(
            {.who = test.who, .inventory = true, .kinds = test.interactorKinds, .capacity = 2});
        // Roles and stock have to be in place before the group starts, because the first step
        // already checks the conditions.
        test.setUp(*this, zone, interactor);
        StartZones();
        Step();
        // Entering is reported even for an interactor that is blocked in the same frame. The exact
        // list also proves that nobody else, such as the holder of a reservation, was in the zone.
        ASSERT_EQ(Last(zone).started, std::vector<Entity>{interactor});
        EXPECT_EQ(Lists(Last(zone).blocked, interactor), test.blocked);
        EXPECT_EQ(IsInteracting(zone, interactor), !test.blocked)
            << "a blocked interactor leaves the list in the same frame";
    }
}

// The source is its own interactor, so nobody else has to enter for its countdown to run, and its
// inventory decides whether there is room for another spawn.
TEST_F(ZoneConditionsTest, ASelfSpawningSourceWithItsOwnInventoryNeedsRoomForItsKind) {
    const Entity source =
        MakeZone({.type = 2, .inventory = true, .kinds = {ResourceType::Supplies}, .capacity = 1});
    MakeSource(source, false);
    Mark<SelfInteractorTag>(source);
    StartZones();
    Step();
    EXPECT_TRUE(Last(source).blocked.empty());
    EXPECT_TRUE(IsInteracting(source, source));

    Inventory(source).AddResource(kSupplies, 1);
    Step();
    EXPECT_EQ(Last(source).blocked, std::vector<Entity>{source});
}

// Player period 0.5 s: with frames of 0.07 s it takes 8 uninterrupted frames.
TEST_F(ZoneConditionsTest, APlayerRunningOverAnUnlockablePlotCountsOnlyOnceItStandsStill) {
    // The radius is large enough that the player, moving 1.4 units in 20 frames at speed 1, does
    // not leave the plot and so cannot restart the countdown that way.
    const Entity plot = MakeZone({.radius = 20.0f});
    Mark<UnlockableZoneTag>(plot);
    const Entity player = MakeInteractor({.body = true});
    platform::PhysicsBody& body = *ObjectOf(player).GetComponent<platform::PhysicsBody>();
    StartZones();

    body.SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(20, 0.07f);  // frames 0 to 19
    EXPECT_TRUE(ActivationFrames(plot, player).empty());
    // Moving makes the condition fail, so the player is still reported as blocked in the last of
    // these frames.
    EXPECT_TRUE(Lists(Last(plot).blocked, player));

    body.SetVelocity({0.0f, 0.0f, 0.0f});
    Steps(5, 0.07f);  // from frame 20, 5 of the 8 frames
    // A slow movement along another axis interrupts the countdown just as well.
    body.SetVelocity({0.0f, 0.0f, 0.5f});
    Step(0.07f);  // frame 25 interrupts
    body.SetVelocity({0.0f, 0.0f, 0.0f});
    Steps(10, 0.07f);  // counting again from frame 26
    // Counting 8 frames from frame 26 ends in frame 33. Had the 5 frames before the interruption
    // been kept, the activation would have come in frame 28. The 10 steps end with frame 35, too
    // early for a second one.
    EXPECT_EQ(ActivationFrames(plot, player), std::vector<int>{33});
}

}  // namespace
}  // namespace arcade_tests
