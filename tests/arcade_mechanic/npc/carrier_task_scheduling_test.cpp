// Which task an idle carrier gets: what to gather, when to store, when to throw goods away.
#include "carrier_fixture.h"

namespace arcade_tests {
namespace {

// Checks which task the schedulers give a carrier that has none, judged after a single frame.
// Goods that no storage for clients takes come first: a carrier holding some goes dumping, and one
// with space left fetches them from the storages for employees. Otherwise a carrier gathers the
// kind with the lowest fill ratio over the storages for clients until it is full, and then stores
// one of the kinds it holds. The tests place storages before carriers, and read the result through
// GatherKind and StoringKind, where -1 stands for no such task.
struct NamedStorage {
    std::string id;
    StorageSetup setup;
};

class CarrierTaskSchedulingTest : public CarrierFixture {};

// A kind's ratio is its stock divided by its room, both summed over the unlocked storages for
// clients. Money, kinds the carrier cannot hold and kinds without room are left out before ratios
// are compared. Leaving out the last group matters for a capacity of 0, where the ratio would be 0
// divided by 0.
TEST_F(CarrierTaskSchedulingTest, AnEmptyCarrierGathersTheKindLeastFilledInTheStoragesForClients) {
    struct Case {
        const char* name;
        std::vector<NamedStorage> clientStorages;
        // In the last case each kind fails for its own reason: money is never gathered, the
        // carrier cannot hold bricks, and no storage takes planks.
        std::vector<ResourceType> carrierKinds;
        int expected;
    };
    // Summed rooms give planks 4 / (10 + 30) = 0.1 against 0.2 for bricks. Unlimited room counts
    // as 9999, so 50 planks come to about 0.005 and 5000 to about 0.5, which loses to 0.4. A
    // capacity of -1 must not be added as a number: 10 and -1 would give a room of 9, and 9 planks
    // would look full. With a limit of 4, 2 planks make 0.5 and bricks at 20 / 100 win, whereas
    // the capacity of 100 would make planks 0.02.
    const Case cases[] = {
        {"the lower fill ratio wins",
         {{"a", {.kinds = {Planks}, .capacity = 10, .stock = {{kPlanks, 6}}}},
          {"b", {.kinds = {Bricks}, .capacity = 10, .stock = {{kBricks, 3}}}}},
         {Planks, Bricks},
         kBricks},
        {"equal ratios: the kind met first over the storages",
         {{"a", {.kinds = {Planks}, .capacity = 10, .stock = {{kPlanks, 5}}}},
          {"b", {.kinds = {Bricks}, .capacity = 10, .stock = {{kBricks, 5}}}}},
         {Planks, Bricks},
         kPlanks},
        {"equal ratios: the kind met first in a storage's list",
         {{"a", {.kinds = {Bricks, Planks}, .capacity = 10}}},
         {Planks, Bricks},
         kBricks},
        {"the rooms of all storages add up",
         {{"a", {.kinds = {Planks}, .capacity = 10, .stock = {{kPlanks, 4}}}},
          {"b", {.kinds = {Planks}, .capacity = 30}},
          {"c", {.kinds = {Bricks}, .capacity = 10, .stock = {{kBricks, 2}}}}},
         {Planks, Bricks},
         kPlanks},
        {"the stocks of all storages add up",
         {{"a", {.kinds = {Planks}, .capacity = 10}},
          {"b", {.kinds = {Planks}, .capacity = 10, .stock = {{kPlanks, 5}}}},
          {"c", {.kinds = {Bricks}, .capacity = 10, .stock = {{kBricks, 2}}}}},
         {Planks, Bricks},
         kBricks},
        {"an unlimited storage looks nearly empty",
         {{"a", {.kinds = {Planks}, .capacity = -1, .stock = {{kPlanks, 50}}}},
          {"b", {.kinds = {Bricks}, .capacity = 10, .stock = {{kBricks, 1}}}}},
         {Planks, Bricks},
         kPlanks},
        {"an unlimited storage counts as room for 9999",
         {{"a", {.kinds = {Planks}, .capacity = -1, .stock = {{kPlanks, 5000}}}},
          {"b", {.kinds = {Bricks}, .capacity = 10, .stock = {{kBricks, 4}}}}},
         {Planks, Bricks},
         kBricks},
        {"an unlimited storage met last makes the kind's whole room unlimited",
         {{"a", {.kinds = {Planks}, .capacity = 10, .stock = {{kPlanks, 9}}}},
          {"b", {.kinds = {Planks}, .capacity = -1}},
          {"c", {.kinds = {Bricks}, .capacity = 10, .stock = {{kBricks, 1}}}}},
         {Planks, Bricks},
         kPlanks},
        {"an unlimited storage met first keeps the kind's room unlimited",
         {{"a", {.kinds = {Planks}, .capacity = -1}},
          {"b", {.kinds = {Planks}, .capacity = 10, .stock = {{kPlanks, 9}}}},
          {"c", {.kinds = {Bricks}, .capacity = 10, .stock = {{kBricks, 1}}}}},
         {Planks, Bricks},
         kPlanks},
        {"a kind's limit is its room, not the storage's capacity",
         {{"a",
           {.kinds = {Planks, Bricks},
            .capacity = 100,
            .stock = {{kPlanks, 2}, {kBricks, 20}},
            .limits = {{kPlanks, 4}}}}},
         {Planks, Bricks},
         kBricks},
        {"money is never gathered, even when rarest",
         {{"a", {.kinds = {ResourceType::Money, Planks}, .capacity = 10, .stock = {{kPlanks, 9}}}}},
         {ResourceType::Money, Planks},
         kPlanks},
        {"a kind the carrier cannot hold is passed over",
         {{"a", {.kinds = {Bricks, Planks}, .capacity = 10, .stock = {{kPlanks, 9}}}}},
         {Planks},
         kPlanks},
        {"locked storages do not count",
         {{"a", {.kinds = {Bricks}, .capacity = 10, .locked = true}},
          {"b", {.kinds = {Planks}, .capacity = 10, .stock = {{kPlanks, 9}}}}},
         {Planks, Bricks},
         kPlanks},
        {"a kind without room anywhere is not gathered",
         {{"a", {.kinds = {Bricks}, .capacity = 0}},
          {"b", {.kinds = {Planks}, .capacity = 10, .stock = {{kPlanks, 9}}}}},
         {Planks, Bricks},
         kPlanks},
        {"nothing the carrier can hold: no task",
         {{"a", {.kinds = {ResourceType::Money, Bricks}, .capacity = 10}}},
         {ResourceType::Money, Planks},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCarriers();
        for (const NamedStorage& storage : c.clientStorages) {
            MakeClientStorage(storage.id, storage.setup);
        }
        const Entity carrier = MakeCarrier({0, 0, 0}, 5, c.carrierKinds);
        Step();
        EXPECT_EQ(GatherKind(carrier), c.expected);
        // Gathering and storing exclude each other, and an empty carrier has nothing to store.
        EXPECT_FALSE(world.Has<CarrierHasStoringTask>(carrier));
        StopGroup();
    }
}

// Goods that no storage for clients takes are fetched first, so that they can be thrown away.
TEST_F(CarrierTaskSchedulingTest, GoodsNoStorageForClientsTakesAreGatheredBeforeAnyRareKind) {
    struct Case {
        const char* name;
        std::vector<NamedStorage> employeeStorages;
        // Adds a locked storage for clients that lists bricks. The lock does not turn bricks into
        // garbage, as the storage still takes them in principle, but it does keep them out of the
        // fill ratios, so planks are gathered.
        bool lockedClientStorageTakesBricks;
        std::vector<ResourceType> carrierKinds;
        int expected;
    };
    // In the second case the depot lists supplies before bricks, while the carrier lists bricks
    // before supplies. Supplies are expected, so the storage's order decides and not the
    // carrier's.
    const Case cases[] = {
        {"unsellable bricks come first",
         {{"depot", {.kinds = {Bricks}, .stock = {{kBricks, 1}}}}},
         false,
         {Planks, Bricks},
         kBricks},
        {"the first storage's first held kind in list order",
         {{"depot",
           {.kinds = {ResourceType::Supplies, Bricks}, .stock = {{kBricks, 1}, {kSupplies, 1}}}}},
         false,
         {Planks, Bricks, ResourceType::Supplies},
         kSupplies},
        {"a locked storage for clients still takes bricks",
         {{"depot", {.kinds = {Bricks}, .stock = {{kBricks, 4}}}}},
         true,
         {Planks, Bricks},
         kPlanks},
        {"money held in a till is not garbage",
         {{"till", {.kinds = {ResourceType::Money}, .stock = {{kMoney, 40}}}}},
         false,
         {ResourceType::Money, Planks, Bricks},
         kPlanks},
        {"a storage that lists bricks but holds none",
         {{"depot", {.kinds = {Bricks}}}},
         false,
         {Planks, Bricks},
         kPlanks},
        {"a locked storage for employees is passed over",
         {{"depot", {.kinds = {Bricks}, .stock = {{kBricks, 1}}, .locked = true}}},
         false,
         {Planks, Bricks},
         kPlanks},
        {"a carrier that cannot hold bricks is not sent for them",
         {{"depot", {.kinds = {Bricks}, .stock = {{kBricks, 1}}}}},
         false,
         {Planks},
         kPlanks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCarriers();
        // At 9 of 10 the shelf still has room for one plank. This keeps planks as the fallback
        // kind whenever no garbage is found.
        MakeClientStorage("shelf", {.kinds = {Planks}, .capacity = 10, .stock = {{kPlanks, 9}}});
        if (c.lockedClientStorageTakesBricks) {
            MakeClientStorage("closed", {.kinds = {Bricks}, .capacity = 10, .locked = true});
        }
        for (const NamedStorage& storage : c.employeeStorages) {
            MakeEmployeeStorage(storage.id, storage.setup);
        }
        const Entity carrier = MakeCarrier({0, 0, 0}, 5, c.carrierKinds);
        Step();
        EXPECT_EQ(GatherKind(carrier), c.expected);
        StopGroup();
    }
}

// One unit of an unwanted kind is enough to send a carrier dumping, even when it also holds goods
// that a shelf takes and has space left.
TEST_F(CarrierTaskSchedulingTest, ACarrierHoldingWhatNoStorageForClientsTakesGoesDumping) {
    struct Case {
        const char* name;
        // Maps kind to amount. An entry may stay at 0 after the goods are gone, so holding a kind
        // means an amount above 0 and not just an entry.
        std::map<int, int> held;
        bool lockedClientStorageTakesBricks;
        bool dumps;
    };
    const Case cases[] = {
        {"bricks nobody takes", {{kBricks, 1}, {kPlanks, 1}}, false, true},
        {"a locked storage for clients takes bricks", {{kBricks, 1}}, true, false},
        {"only planks, which a shelf takes", {{kPlanks, 2}}, false, false},
        {"an emptied entry for bricks is not holding bricks",
         {{kBricks, 0}, {kPlanks, 1}},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCarriers();
        MakeClientStorage("shelf", {.kinds = {Planks}, .capacity = 10});
        if (c.lockedClientStorageTakesBricks) {
            MakeClientStorage("closed", {.kinds = {Bricks}, .capacity = 10, .locked = true});
        }
        const Entity carrier = MakeCarrier({0, 0, 0}, 5, {Planks, Bricks}, c.held);
        Step();
        EXPECT_EQ(world.Has<CarrierHasGarbageDumpingTask>(carrier), c.dumps);
        if (c.dumps) {
            // With 2 of 5 places used and a shelf that wants planks, this carrier would otherwise
            // be sent gathering, so dumping has to block the other tasks.
            EXPECT_EQ(GatherKind(carrier), -1) << "a dumping carrier gathers nothing";
            EXPECT_EQ(StoringKind(carrier), -1);
        }
        StopGroup();
    }
}

TEST_F(CarrierTaskSchedulingTest, ACarrierGathersUntilFullAndOnlyAFullOneStores) {
    struct Case {
        const char* name;
        std::map<int, int> held;
        int gathers;
        int stores;
    };
    // The capacity is 3, so 2 planks still mean gathering and 3 mean storing. The entry of 0
    // bricks must neither be picked as the kind to store nor trigger dumping, although no storage
    // here takes bricks.
    const Case cases[] = {
        {"empty", {}, kPlanks, -1},
        {"one unit short of full", {{kPlanks, 2}}, kPlanks, -1},
        {"full", {{kPlanks, 3}}, -1, kPlanks},
        {"full, with an emptied entry for bricks", {{kBricks, 0}, {kPlanks, 3}}, -1, kPlanks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCarriers();
        MakeClientStorage("shelf", {.kinds = {Planks}, .capacity = 10});
        const Entity carrier = MakeCarrier({0, 0, 0}, 3, {Planks, Bricks}, c.held);
        Step();
        EXPECT_EQ(GatherKind(carrier), c.gathers);
        EXPECT_EQ(StoringKind(carrier), c.stores);
        StopGroup();
    }
}

// The kind to store is drawn among the kinds held, never among kinds the carrier has emptied.
TEST_F(CarrierTaskSchedulingTest, AFullCarrierStoresOneOfTheKindsItHolds) {
    StartCarriers();
    MakeClientStorage("shelf", {.kinds = {Planks, Bricks}, .capacity = 10});
    std::vector<Entity> carriers;
    // The draw is random, so many carriers are needed to see both kinds. If both were equally
    // likely, 40 draws would all agree about twice in 2^40 runs. Each carrier is full with 2 + 2
    // of 4, and its entry of 0 supplies is the trap.
    for (int i = 0; i < 40; ++i) {
        carriers.push_back(MakeCarrier({0, 0, 0}, 4, {ResourceType::Supplies, Planks, Bricks},
                                       {{kSupplies, 0}, {kPlanks, 2}, {kBricks, 2}}));
    }
    Step();
    std::map<int, int> drawn;
    for (Entity carrier : carriers) {
        drawn[StoringKind(carrier)] += 1;
    }
    // count is used because operator[] would add the missing key. The key -1 would stand for
    // carriers that got no storing task, so its absence shows that all of them got one.
    EXPECT_EQ(drawn.count(kSupplies), 0u);
    EXPECT_EQ(drawn.count(-1), 0u);
    EXPECT_GT(drawn[kPlanks], 0);
    EXPECT_GT(drawn[kBricks], 0);
}

TEST_F(CarrierTaskSchedulingTest, OutsideGameplayNoCarrierIsSentToGatherOrStore) {
    // Passing false starts the group outside gameplay. The same two loads, empty and 3 of 3, do
    // get a task in play, so the missing tasks come from the game state.
    StartCarriers(false);
    MakeClientStorage("shelf", {.kinds = {Planks}, .capacity = 10});
    const Entity empty = MakeCarrier({0, 0, 0}, 3);
    const Entity full = MakeCarrier({0, 0, 0}, 3, {Planks}, {{kPlanks, 3}});
    Step();
    EXPECT_EQ(GatherKind(empty), -1);
    EXPECT_EQ(StoringKind(full), -1);
}

TEST_F(CarrierTaskSchedulingTest, ATaskKeepsItsKindWhileTheStockChanges) {
    StartCarriers();
    const Entity planks = MakeClientStorage("planks", {.kinds = {Planks}, .capacity = 10});
    MakeClientStorage("bricks", {.kinds = {Bricks}, .capacity = 10, .stock = {{kBricks, 5}}});
    const Entity carrier = MakeCarrier({0, 0, 0}, 3);
    Step();
    ASSERT_EQ(GatherKind(carrier), kPlanks);
    // Planks go from 0 of 10 to 10 of 10 while bricks stay at 5 of 10, so a fresh choice would now
    // be bricks. The carrier keeps planks because only carriers without a task are given a kind.
    Fill(planks, {{kPlanks, 10}});
    Step();
    EXPECT_EQ(GatherKind(carrier), kPlanks);
}

}  // namespace
}  // namespace arcade_tests
