// Which orders are offered, which storage a client fetches from, and when it looks again.
#include "npc_fixture.h"

#include <set>

#include "arcade_mechanic/npc/clients/client_order_scheduler.h"
#include "arcade_mechanic/resources/resource_counters.h"

namespace arcade_tests {
namespace {

class ClientOrdersTest : public NpcFixture {
protected:
    // Reads the list from the first entity that carries AvailableOrders. An empty result means
    // either that the list is empty or that no entity has one, and the cases below do not tell
    // these apart.
    std::vector<int> Offered() {
        for (Entity entity : world.AliveEntities()) {
            if (world.Has<AvailableOrders>(entity)) {
                return world.Get<AvailableOrders>(entity).AvailableOrderIds;
            }
        }
        return {};
    }
};

// The fixture's config has a single order of two crates, so the offered ids can only be {0} or
// nothing.
TEST_F(ClientOrdersTest, AnOrderIsOfferedOnlyWhenItsGoodsAreProducedAndStocked) {
    struct Case {
        const char* name;
        bool source;
        bool storage;
        bool locked;
        std::vector<int> offered;
    };
    // Each later case spoils one condition of the first: the source is missing, the storage is
    // missing, or the storage is locked.
    const Case cases[] = {
        {"produced and stockable", true, true, false, {0}},
        {"stock but no source", false, true, false, {}},
        {"source but no storage", true, false, false, {}},
        {"only a locked storage", true, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartNpcs();
        if (c.source) {
            MakeCrateSource();
        }
        if (c.storage) {
            // Three crates are more than the two the order asks for, so a short stock is never the
            // reason an order is withheld.
            const Entity shelf = MakeShelf("shelf", {0, 0, 0}, 3);
            if (c.locked) {
                Inventory(shelf).GetObject().SetActive(false);  // a hidden zone is locked
            }
        }
        Step();
        EXPECT_EQ(Offered(), c.offered);
        StopGroup();
    }
}

// Of the three shelves, one is free but empty, one is stocked but already targeted, and one is
// both stocked and free. Only the last should win, although the targeted one is nearest to the
// client.
TEST_F(ClientOrdersTest, AClientFetchesFromAStockedShelfNobodyHeadsForFirst) {
    StartNpcs();
    MakeCrateSource();
    const Entity empty = MakeShelf("empty", {-3, 0, 0}, 0);
    const Entity targeted = MakeShelf("targeted", {0, 0, 0}, 5);
    const Entity stocked = MakeShelf("stocked", {3, 0, 0}, 5);
    // The count is written by hand; no client really heads for this shelf.
    world.Add<TargetedClients>(targeted).TargetedByClientsCount = 1;
    const Entity client = MakeClient({0, 0, -4});
    Step();
    EXPECT_EQ(TargetOf(client), stocked);
    // The amount is the whole order, CrateOrder(2, 5), because the client carries nothing yet.
    EXPECT_EQ(world.Get<ClientHasResourceGatherTarget>(client).AmountToGather, 2);
    // The shelf had no TargetedClients before, so choosing it brings the count to 1.
    EXPECT_EQ(world.Get<TargetedClients>(stocked).TargetedByClientsCount, 1);
    EXPECT_TRUE(world.Has<RetargetCooldown>(client));
    (void)empty;
}

TEST_F(ClientOrdersTest, WithNoStockAnywhereAClientStillPicksAShelfAndWaitsInItsLine) {
    StartNpcs();
    MakeCrateSource();
    const Entity shelf = MakeShelf("shelf", {0, 0, 0}, 0);
    const Entity client = MakeClient({0, 0, -4});
    // The second step gives the client time to join the line of the shelf it has picked.
    Steps(2);
    EXPECT_EQ(TargetOf(client), shelf);
    EXPECT_TRUE(LineOf(shelf).Has(client));
    EXPECT_EQ(Occupant(shelf), platform::ecs::NullEntity)
        << "a shelf that cannot serve is not reserved";
}

// The storage a client heads for empties; once its cooldown has run out, a restocked storage
// that nobody else heads for takes it over. Before that the client stays.
TEST_F(ClientOrdersTest, AClientWhoseShelfEmptiedMovesToARestockedOneAfterItsCooldown) {
    // The timing matters here: the second shelf is made only after the client has chosen, and it
    // is restocked once during the cooldown and once after it.
    StartNpcs();
    MakeCrateSource();
    const Entity first = MakeShelf("first", {0, 0, 0}, 5);
    const Entity client = MakeClient({0, 0, -4});
    Step();
    ASSERT_EQ(TargetOf(client), first);
    // It starts empty, so when the first shelf empties there is at first no better place to go.
    const Entity second = MakeShelf("second", {6, 0, 0}, 0);
    // A negative amount takes stock away: 5 - 5 leaves the shelf with nothing.
    Inventory(first).AddResource(kSupplies, -5);

    Inventory(second).AddResource(kSupplies, 3);  // restocked while the cooldown runs
    Step();
    EXPECT_EQ(TargetOf(client), first);

    Steps(60);  // the one-second cooldown runs out
    // The second shelf already holds 3 crates; this adds a restock that falls after the cooldown,
    // in contrast to the one above that moved nobody.
    Inventory(second).AddResource(kSupplies, 1);
    Step();
    EXPECT_EQ(TargetOf(client), second);
    // The component is removed when its last client turns away, not left with a count of 0, so
    // tests check for its absence.
    EXPECT_FALSE(world.Has<TargetedClients>(first));
    EXPECT_EQ(world.Get<TargetedClients>(second).TargetedByClientsCount, 1);
}

// The counter over the client's head shows what is still to fetch and goes once nothing is.
TEST_F(ClientOrdersTest, AClientCarryingItsOrderCompletesItAndHeadsForTheRegister) {
    StartNpcs();
    MakeCrateSource();
    const Entity shelf = MakeShelf("shelf", {0, 0, 0}, 5);
    // No till or cashier is made. This test only needs the register as a target, not to be served
    // there.
    const Entity cashRegister = MakeRegister({5, 0, 0}, "till");
    const Entity client = MakeClient({0, 0, -1});
    platform::SceneObject& head =
        Inventory(client).GetObject().AddChild(std::make_unique<platform::SceneObject>("Counter"));
    platform::SceneObject& panel = head.AddChild(std::make_unique<platform::SceneObject>("Panel"));
    auto& counter = head.AddComponent<OrderResourceCounterComponent>();
    counter.inventory = platform::Ref<InventoryComponent>(&Inventory(client));
    counter.resourceTypeIdToShow = kSupplies;
    counter.counterPanel =
        platform::Ref<platform::RectTransform>(&panel.AddComponent<platform::RectTransform>());
    // The counter's inventory, resource type and panel are all set before it is bound to the
    // client.
    counter.EntityInit(client, world, false);
    Step();
    ASSERT_EQ(TargetOf(client), shelf);
    EXPECT_TRUE(panel.ActiveSelf()) << "the counter shows the order";
    // One of the two crates is now carried, so one remains and the panel stays up. The second
    // crate brings the remainder to 0.
    Inventory(client).AddResource(kSupplies, 1);
    Step();
    EXPECT_TRUE(panel.ActiveSelf()) << "one still to fetch";
    Inventory(client).AddResource(kSupplies, 1);
    Step();
    EXPECT_FALSE(panel.ActiveSelf()) << "nothing left to fetch";
    // In the one step after the last crate, the order changes from ongoing to completed, the shelf
    // loses its client and the register becomes the target.
    EXPECT_TRUE(world.Has<CompletedOrder>(client));
    EXPECT_FALSE(world.Has<OngoingOrder>(client));
    EXPECT_TRUE(world.Has<ClientHasCashRegisterTargetTag>(client));
    EXPECT_EQ(TargetOf(client), cashRegister);
    EXPECT_FALSE(world.Has<TargetedClients>(shelf));
}

// Two schedulers built alike draw the same orders for the same clients.
TEST_F(ClientOrdersTest, AFixedSeedGivesTheSameOrderChoices) {
    // Runs the scheduler alone in a cleared world. A new scheduler is built for each draw, so the
    // second one starts from the seed again and does not continue the first one's sequence.
    auto draw = [this]() {
        world.Clear();
        platform::ecs::Systems group(world, "orders");
        group.Add(std::make_unique<ClientOrderScheduler>());
        group.Init();
        // No other system is in this group, so the list of offered orders is supplied by hand.
        world.Add<AvailableOrders>(world.NewEntity()).AvailableOrderIds = {0, 1, 2, 3, 4};
        std::vector<int> picks;
        for (int i = 0; i < 40; ++i) {
            // One client is added before each run, so every pick belongs to one known client and
            // the two lists can be compared place by place.
            const Entity client = world.NewEntity();
            world.Add<ClientTag>(client);
            group.Run();
            picks.push_back(world.Get<OngoingOrder>(client).OrderId);
        }
        group.Destroy();
        return picks;
    };
    Run();
    const std::vector<int> first = draw();
    EXPECT_EQ(draw(), first);
    // A scheduler that always took the same order would pass the comparison above; this rules it
    // out.
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 1u) << "the picks vary";
}

}  // namespace
}  // namespace arcade_tests
