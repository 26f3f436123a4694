// Space, limits and counts of inventories, their ids, and saving their counts.
#include "arcade_fixture.h"

#include <ostream>
#include "arcade_mechanic/persistence/save_components.h"
#include "arcade_mechanic/persistence/save_systems.h"
#include "arcade_mechanic/upgrades/upgrade_values.h"

#include "platform/log/log.h"

namespace arcade_tests {
namespace {

// Tests the inventory component mostly by direct calls on holders from MakeHolder, without
// starting the mechanic's group. Since no end-of-frame systems run, signals stay on the entity
// until a test deletes them or clears the world. The tests go from space and counting, through
// capacity upgrades and generated ids, to saving and loading through the shared save loader. An
// inventory keeps a count per kind and a separate total, and many checks here concern how the two
// are bounded.
class InventoryTest : public ArcadeFixture {};

// One row describes a holder, what it is given first, and one question about room for a further
// amount.
struct SpaceCase {
    const char* name;
    int capacity;
    std::vector<ResourceLimit> limits;
    std::vector<ResourceType> kinds;
    std::vector<std::pair<int, int>> held;  // (kind, amount) added first
    // Puts PlayerInteractorTag on the holder, which is what lets money in when the capacity is
    // used up.
    bool player;
    int kind;
    int amount;
    bool expected;
};

TEST_F(InventoryTest, SpaceFollowsCapacityKindsLimitsAndThePlayersMoneyException) {
    const std::vector<ResourceType> both{ResourceType::Money, ResourceType::Supplies};
    // Capacity and kind limit are separate tests, and both must pass. With capacity 5, holding 5
    // and asking for 1 makes 6 and is refused, while holding 4 makes exactly 5 and fits. With a
    // supplies limit of 3 and 3 held, supplies are refused although 7 places are free, and money
    // still fits.
    const std::vector<SpaceCase> cases = {
        {"full refuses supplies", 5, {}, both, {{kSupplies, 5}}, false, kSupplies, 1, false},
        {"full refuses money to a storage", 5, {}, both, {{kSupplies, 5}}, false, kMoney, 1, false},
        {"full takes money for the player", 5, {}, both, {{kSupplies, 5}}, true, kMoney, 1, true},
        {"full refuses supplies to the player",
         5,
         {},
         both,
         {{kSupplies, 5}},
         true,
         kSupplies,
         1,
         false},
        {"exactly filling is allowed", 5, {}, both, {{kSupplies, 4}}, false, kSupplies, 1, true},
        {"unlimited takes any amount",
         -1,
         {},
         both,
         {{kSupplies, 1000}},
         false,
         kSupplies,
         500,
         true},
        {"unlimited refuses a kind it cannot store",
         -1,
         {},
         {ResourceType::Money},
         {},
         false,
         kSupplies,
         1,
         false},
        {"kind limit reached refuses that kind",
         10,
         {{kSupplies, 3}},
         both,
         {{kSupplies, 3}},
         false,
         kSupplies,
         1,
         false},
        {"kind limit leaves other kinds free",
         10,
         {{kSupplies, 3}},
         both,
         {{kSupplies, 3}},
         false,
         kMoney,
         1,
         true},
        {"kind limit below it",
         10,
         {{kSupplies, 3}},
         both,
         {{kSupplies, 2}},
         false,
         kSupplies,
         1,
         true},
    };
    for (const SpaceCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Removes the previous row's entity and tags, so a player row does not influence the row
        // after it.
        world.Clear();
        HolderSetup setup;
        setup.id = "holder";
        setup.capacity = test.capacity;
        setup.limits = test.limits;
        setup.kinds = test.kinds;
        const Entity holder = MakeHolder(setup);
        if (test.player) {
            world.Add<PlayerInteractorTag>(holder);
        }
        for (auto [kind, amount] : test.held) {
            Inventory(holder).AddResource(kind, amount);
        }
        EXPECT_EQ(Inventory(holder).HasSpaceFor(test.kind, test.amount), test.expected);
    }
}

TEST_F(InventoryTest, RemovingMoreThanHeldClampsAtZeroAndSignalsTheNegativeAmount) {
    const Entity holder = MakeHolder({.id = "shelf"});
    InventoryComponent& inventory = Inventory(holder);
    inventory.AddResource(kMoney, 4);
    inventory.AddResource(kSupplies, 2);
    // Clears the signals of the two gains above, so the checks below see only what the removal
    // raises.
    world.Del<CollectedResourceSignal>(holder);
    world.Del<InventoryUpdateSignal>(holder);

    inventory.AddResource(kSupplies, -5);

    EXPECT_EQ(inventory.ResourceAmountOfType(kSupplies), 0);
    // The total drops by the whole amount asked for, not by the 2 supplies held, so it ends at 1
    // while money still counts 4.
    EXPECT_EQ(inventory.ResourceAmountOfType(), 1);  // 6 - 5
    ASSERT_TRUE(world.Has<LostResourceSignal>(holder));
    const auto& lost = world.Get<LostResourceSignal>(holder);
    EXPECT_EQ(lost.ResourceTypeIds, std::vector<int>{kSupplies});
    // The signal repeats the requested -5, not the 2 units that were really there.
    EXPECT_EQ(lost.ResourceAmounts, std::vector<int>{-5});
    EXPECT_EQ(lost.LoserInventoryIds, std::vector<std::string>{"shelf"});
    EXPECT_TRUE(world.Has<InventoryUpdateSignal>(holder));
    EXPECT_FALSE(world.Has<CollectedResourceSignal>(holder));

    // Taking 10 from a total of 1 stops at 0.
    inventory.AddResource(kMoney, -10);
    EXPECT_EQ(inventory.ResourceAmountOfType(), 0) << "the total never falls below 0";
}

TEST_F(InventoryTest, ChangesOfOneFrameShareTheSignalListsAndZeroSignalsNothing) {
    const Entity holder = MakeHolder({.id = "shelf"});
    InventoryComponent& inventory = Inventory(holder);
    // A change of zero leaves the entity without any of the three signals, so systems waiting for
    // them do not react.
    inventory.AddResource(kSupplies, 0);
    EXPECT_FALSE(world.Has<CollectedResourceSignal>(holder));
    EXPECT_FALSE(world.Has<LostResourceSignal>(holder));
    EXPECT_FALSE(world.Has<InventoryUpdateSignal>(holder));

    inventory.AddResource(kSupplies, 2);
    inventory.AddResource(kMoney, 10);
    // The lists run in parallel: entry 0 is 2 supplies and entry 1 is 10 money. A second gain
    // appends to the signal already present.
    const auto& collected = world.Get<CollectedResourceSignal>(holder);
    EXPECT_EQ(collected.ResourceTypeIds, (std::vector<int>{kSupplies, kMoney}));
    EXPECT_EQ(collected.ResourceAmounts, (std::vector<int>{2, 10}));
}

TEST_F(InventoryTest, TotalIsClampedAtCapacityWhilePerKindCountsAreNot) {
    const Entity holder = MakeHolder({.id = "shelf", .capacity = 5});
    world.Add<PlayerInteractorTag>(holder);
    InventoryComponent& inventory = Inventory(holder);
    inventory.AddResource(kSupplies, 5);
    inventory.AddResource(kMoney, 10);  // the player's money passes the capacity test
    EXPECT_EQ(inventory.ResourceAmountOfType(kMoney), 10);
    EXPECT_EQ(inventory.ResourceAmountOfType(), 5);
    // HasFreeSpace is not told a kind, so the player's exception for money does not help here: 5
    // of 5 is full.
    EXPECT_FALSE(inventory.HasFreeSpace(1));
}

// An upgrade source with a different bonus per role, so the resulting capacity shows which bonus
// was taken. Other ids give zero.
class FixedUpgrades final : public IUpgradeValues {
public:
    float GetUpgradeValue(int id) const override {
        return id == UpgradeIds::PlayerCapacity    ? 3.0f
               : id == UpgradeIds::CarrierCapacity ? 7.0f
                                                   : 0.0f;
    }
};

TEST_F(InventoryTest, CapacityWithUpgradesDependsOnTheHoldersRole) {
    FixedUpgrades upgrades;
    // The source is global and points to a local object, so it has to be set back to null before
    // this test returns.
    UpgradeValues::SetSource(&upgrades);
    const Entity player = MakeHolder({.id = "player", .capacity = 10});
    world.Add<PlayerInteractorTag>(player);
    // The player carries the employee tag too, to show that the player's role wins: 10 + 3 = 13,
    // not 10 + 7 = 17.
    world.Add<EmployeeZoneInteractorTag>(player);
    const Entity carrier = MakeHolder({.id = "carrier", .capacity = 10});
    world.Add<EmployeeZoneInteractorTag>(carrier);
    const Entity storage = MakeHolder({.id = "storage", .capacity = 10});
    const Entity unlimited = MakeHolder({.id = "bin"});
    world.Add<PlayerInteractorTag>(unlimited);

    EXPECT_EQ(Inventory(player).GetMaxCapacityWithUpgrades(), 13);
    EXPECT_EQ(Inventory(carrier).GetMaxCapacityWithUpgrades(), 17);
    // A holder with neither tag gets no bonus.
    EXPECT_EQ(Inventory(storage).GetMaxCapacityWithUpgrades(), 10);
    // Unlimited stays -1; adding the bonus of 3 would turn it into a real limit of 2.
    EXPECT_EQ(Inventory(unlimited).GetMaxCapacityWithUpgrades(), -1);
    UpgradeValues::SetSource(nullptr);
    // With no source set, the capacity is the plain configured one.
    EXPECT_EQ(Inventory(player).GetMaxCapacityWithUpgrades(), 10);
}

TEST_F(InventoryTest, CapacitiesByKindTakeTheSmallerOfCapacityAndLimit) {
    const Entity limited = MakeHolder({.id = "a", .capacity = 10, .limits = {{kSupplies, 3}}});
    // For supplies the limit of 3 is below the capacity of 10 and wins. Money is reported as -1,
    // unbounded, although the holder has a capacity.
    EXPECT_EQ(Inventory(limited).GetMaxCapacitiesByTypes(),
              (std::map<int, int>{{kMoney, -1}, {kSupplies, 3}}));
    // Here the capacity of 2 is below the limit of 3, so the capacity wins.
    const Entity small = MakeHolder({.id = "b", .capacity = 2, .limits = {{kSupplies, 3}}});
    EXPECT_EQ(Inventory(small).GetMaxCapacitiesByTypes(),
              (std::map<int, int>{{kMoney, -1}, {kSupplies, 2}}));
    EXPECT_EQ(Inventory(small).GetTypeLimit(kMoney), -1);
}

TEST_F(InventoryTest, GeneratedIdsCountUpPerPrefixAndAskForASaveWhenSaved) {
    Run();
    platform::SceneObject& object =
        Run().Scenes().ActiveScene()->AddRoot(std::make_unique<platform::SceneObject>("client"));
    // Built by hand, because MakeHolder gives its inventories a fixed id and this test needs a
    // generated one.
    auto& inventory = object.AddComponent<InventoryComponent>();
    inventory.useFixedId = false;
    inventory.idGenerationPrefix = "client_";
    inventory.resourcesConfig.asset = config;

    // Binding draws the first id, number 0. The direct calls below take 1 and 2 from the same
    // counter.
    inventory.EntityInit(world.NewEntity(), world, true);
    EXPECT_EQ(inventory.InventoryId(), "arcade_idle_mechanic:inventory_id:client_0");
    EXPECT_EQ(inventory.GenerateUniqueInventoryId(), "arcade_idle_mechanic:inventory_id:client_1");
    EXPECT_EQ(world.GetPool<SaveIdleGameTag>().Count(), 0u)
        << "unsaved inventories ask for no save";

    // From here a new id must also be remembered across runs, so drawing one raises a save
    // request.
    inventory.shouldSaveInventory = true;
    EXPECT_EQ(inventory.GenerateUniqueInventoryId(), "arcade_idle_mechanic:inventory_id:client_2");
    EXPECT_EQ(world.GetPool<SaveIdleGameTag>().Count(), 1u);
    // Numbers 0 to 2 are taken, so 3 is the next free one.
    EXPECT_EQ(IdleGameSaveLoader::Instance().GetFreeInventoryIdByPrefix("client_"), 3);
}

TEST_F(InventoryTest, InactiveInventoriesDoNotBind) {
    Run();
    platform::SceneObject& object =
        Run().Scenes().ActiveScene()->AddRoot(std::make_unique<platform::SceneObject>("off"));
    // Deactivated before binding, since EntityInit is where an inactive object is turned away.
    object.SetActive(false);
    auto& inventory = object.AddComponent<InventoryComponent>();
    const Entity entity = world.NewEntity();
    // Binding is called directly, without the view element's Spawn, so the entity is given its
    // SceneView by hand.
    world.Add<Modules::Core::SceneView>(entity);
    inventory.EntityInit(entity, world, true);
    EXPECT_FALSE(world.Has<ResourceInventory>(entity));
    EXPECT_FALSE(world.Has<LoadInventoryTag>(entity));
}

TEST_F(InventoryTest, SavingStoresCountsByIdExceptForClientsAndBins) {
    const Entity shelf = MakeHolder({.id = "shelf", .save = true});
    // Saving is switched on for the client as well, so only its tag can keep it out of the save;
    // the third holder is kept out by the flag alone.
    const Entity client = MakeHolder({.id = "client", .save = true});
    world.Add<ClientZoneInteractorTag>(client);
    const Entity unsaved = MakeHolder({.id = "unsaved"});
    for (Entity holder : {shelf, client, unsaved}) {
        Inventory(holder).AddResource(kSupplies, 3);
        Inventory(holder).SaveResources();
    }
    IdleGameSaveLoader& save = IdleGameSaveLoader::Instance();
    EXPECT_EQ(save.GetInventory("shelf"), (std::map<int, int>{{kSupplies, 3}}));
    EXPECT_TRUE(save.GetInventory("client").empty());
    EXPECT_TRUE(save.GetInventory("unsaved").empty());
    // Three calls to SaveResources leave one request, as only the shelf had something to store.
    EXPECT_EQ(world.GetPool<SaveIdleGameTag>().Count(), 1u);
}

// One row gives the saved counts, the holder's bounds and the counts expected after loading.
struct LoadedCountsCase {
    const char* name;
    std::map<int, int> saved;
    int capacity;
    std::vector<ResourceLimit> limits;
    std::map<int, int> loaded;
    // How many error lines the load should write about kinds the config does not describe.
    int missingKindReports;

    friend void PrintTo(const LoadedCountsCase& row, std::ostream* os) { *os << row.name; }
};

// The parameter comes through WithParamInterface because the fixture already derives from gtest's
// Test class, and a second copy of that base would be ambiguous.
class LoadedCountsTest : public InventoryTest,
                         public ::testing::WithParamInterface<LoadedCountsCase> {};

// Saved counts come from outside: whatever they say, the holder never holds more than its
// capacity and limits allow, nor less than nothing, and its total is the sum of its kinds.
TEST_P(LoadedCountsTest, SavedCountsLoadWithinTheHoldersBounds) {
    const LoadedCountsCase& row = GetParam();
    Run();
    IdleGameSaveLoader::Instance().SetInventory("shelf", row.saved);
    const Entity shelf =
        MakeHolder({.id = "shelf", .capacity = row.capacity, .limits = row.limits, .save = true});
    Inventory(shelf).AddResource(kSupplies, 1);  // replaced by what was saved

    platform::LogCapture log;
    Inventory(shelf).LoadResources();
    EXPECT_EQ(Inventory(shelf).GetResources(), row.loaded);
    // The sum stays within an int in all rows; even the row with two huge kinds expects 2147483647
    // plus 0.
    int sum = 0;
    for (const auto& [kind, amount] : row.loaded) {
        sum += amount;
    }
    EXPECT_EQ(Inventory(shelf).ResourceAmountOfType(), sum);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "is not described in the resources config"),
              row.missingKindReports);
    // Loading only leaves this tag; the units themselves are asked for later by
    // RespawnLoadedResourcesInInventories.
    EXPECT_TRUE(world.Has<RespawnLoadedResourcesTag>(shelf));
}

// Kinds are cut one after another, each to the room the earlier ones left. With capacity 10, money
// 20 becomes 10 and leaves nothing for 7 supplies. A negative count becomes 0 and frees no room.
// Even without a capacity the total may not pass the largest int, so the second huge kind gets 0.
// A kind missing from the config is dropped and reported once.
INSTANTIATE_TEST_SUITE_P(
    Saves, LoadedCountsTest,
    ::testing::Values(
        LoadedCountsCase{"WithinBounds", {{kSupplies, 7}}, 10, {}, {{kSupplies, 7}}, 0},
        // Kinds take the capacity in their order: money (0) before supplies (1).
        LoadedCountsCase{"OverTheCapacity",
                         {{kSupplies, 7}, {kMoney, 20}},
                         10,
                         {},
                         {{kMoney, 10}, {kSupplies, 0}},
                         0},
        LoadedCountsCase{"AMillion", {{kSupplies, 1000000}}, 24, {}, {{kSupplies, 24}}, 0},
        LoadedCountsCase{"OverItsKindsLimit",
                         {{kSupplies, 20000}, {kMoney, 3}},
                         -1,
                         {{kSupplies, 12}},
                         {{kMoney, 3}, {kSupplies, 12}},
                         0},
        LoadedCountsCase{"NegativeCount",
                         {{kSupplies, -5}, {kMoney, 4}},
                         10,
                         {},
                         {{kMoney, 4}, {kSupplies, 0}},
                         0},
        LoadedCountsCase{"TwoHugeKindsUnlimited",
                         {{kSupplies, 2147483647}, {kMoney, 2147483647}},
                         -1,
                         {},
                         {{kMoney, 2147483647}, {kSupplies, 0}},
                         0},
        LoadedCountsCase{"UnknownKind", {{7, 5}, {kSupplies, 2}}, 10, {}, {{kSupplies, 2}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A holder without limits loaded at the largest count an int holds overflowed on its next gain.
TEST_F(InventoryTest, AHolderAtTheLargestCountGainsAndLosesWithoutOverflowAndSavesIt) {
    Run();
    // 2147483647 is the largest value of a 32-bit int, so the smallest further gain would overflow
    // a plain addition.
    IdleGameSaveLoader::Instance().SetInventory("shelf", {{kSupplies, 2147483647}});
    const Entity shelf = MakeHolder({.id = "shelf", .save = true});
    InventoryComponent& inventory = Inventory(shelf);
    inventory.LoadResources();
    ASSERT_EQ(inventory.ResourceAmountOfType(kSupplies), 2147483647);
    EXPECT_TRUE(inventory.HasSpaceFor(kSupplies, 2147483647)) << "no capacity: always room";
    EXPECT_TRUE(inventory.HasFreeSpace(2147483647));
    // Doubling the count cannot be represented, and signed overflow is undefined in C++, so both
    // the count and the total have to stop at the maximum.
    inventory.AddResource(kSupplies, 2147483647);
    EXPECT_EQ(inventory.ResourceAmountOfType(kSupplies), 2147483647) << "the count saturates";
    EXPECT_EQ(inventory.ResourceAmountOfType(), 2147483647);
    // The saturated count forgets the excess, so taking the maximum away once brings it to exactly
    // 0.
    inventory.AddResource(kSupplies, -2147483647);
    EXPECT_EQ(inventory.ResourceAmountOfType(kSupplies), 0);
    inventory.AddResource(kSupplies, 5);
    inventory.SaveResources();
    EXPECT_EQ(IdleGameSaveLoader::Instance().GetInventory("shelf"),
              (std::map<int, int>{{kSupplies, 5}}))
        << "the next write keeps the new count";

    // Capacity and limit now equal the count held, so there is no room. A check written as held +
    // 1 <= capacity could wrap to a negative number and wrongly say yes, so these calls pin the
    // comparison at the edge.
    const Entity limited =
        MakeHolder({.id = "limited", .capacity = 2147483647, .limits = {{kSupplies, 2147483647}}});
    Inventory(limited).AddResource(kSupplies, 2147483647);
    EXPECT_FALSE(Inventory(limited).HasSpaceFor(kSupplies, 1));
    EXPECT_FALSE(Inventory(limited).HasFreeSpace(2147483647));
    EXPECT_FALSE(Inventory(limited).FitsTypeLimit(kSupplies, 2147483647));
}

// A saved count of two billion on a holder without a storage asked for two billion units.
TEST_F(InventoryTest, LoadedCountsOnAHolderWithoutAStorageRespawnAtMostAThousandUnitsAKind) {
    Run();
    IdleGameSaveLoader::Instance().SetInventory("shelf", {{kSupplies, 2147483647}});
    const Entity shelf = MakeHolder({.id = "shelf", .save = true});
    Inventory(shelf).LoadResources();
    // This group holds only the respawn system, so its requests stay in the world to be counted
    // and no units are spawned from them.
    platform::ecs::Systems group(world, "respawn");
    group.Add(std::make_unique<RespawnLoadedResourcesInInventories>(*config));
    group.Init();
    group.Run();
    std::map<int, int> requested;
    // Each request stands for one unit, so counting requests by kind gives the number of units
    // asked for.
    for (const Entity request : world.GetPool<SpawnResourceSignal>().Entities()) {
        ++requested[world.Get<SpawnResourceSignal>(request).ResourceTypeId];
    }
    EXPECT_EQ(
        requested,
        (std::map<int, int>{{kSupplies, RespawnLoadedResourcesInInventories::kMaxRespawnedUnits}}));
    // The cap applies to the visible units only; the inventory still counts all it had loaded.
    EXPECT_EQ(Inventory(shelf).ResourceAmountOfType(kSupplies), 2147483647) << "the count stays";
}

TEST_F(InventoryTest, AnInventoryNeverSavedLoadsEmptyAndAsksForNoUnits) {
    const Entity empty = MakeHolder({.id = "never-saved", .save = true});
    Inventory(empty).LoadResources();
    EXPECT_TRUE(Inventory(empty).IsEmpty());
    // With nothing loaded there is nothing to show, so the tag that starts a respawn must be
    // absent.
    EXPECT_FALSE(world.Has<RespawnLoadedResourcesTag>(empty));
}

TEST_F(InventoryTest, AKindMissingFromTheConfigIsRefusedAndReportedOncePerHolder) {
    platform::LogCapture log;
    // The fixture's config describes only money and supplies. The holder itself lists kind 7 as
    // storable, so the refusal comes from the config and not from the holder's own list.
    const Entity holder = MakeHolder({.id = "odd-shelf", .kinds = {static_cast<ResourceType>(7)}});
    EXPECT_FALSE(Inventory(holder).HasSpaceFor(7, 1));
    EXPECT_FALSE(Inventory(holder).HasSpaceFor(7, 1));
    // Two questions give one error line, so an inventory asked every frame does not flood the log.
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "Resource kind 7"), 1);
    EXPECT_TRUE(log.Contains("odd-shelf"));
}

}  // namespace
}  // namespace arcade_tests
