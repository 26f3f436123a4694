// What fired zones do at sources, storages and bins, and how landed units are settled.
#include "arcade_fixture.h"

#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/sources/activation_systems.h"
#include "arcade_mechanic/sources/resource_source.h"

namespace arcade_tests {
namespace {

// Fires zones by hand and checks which transfers they ask for and where the units end up. Activate
// followed by RunConsumers runs just three activation systems, so the raw requests can be read
// with Requests(). Activate followed by Step runs the whole group and shows the result in
// inventories, units and the collected signals. The helpers build holders whose tags decide how
// the systems treat them. Units need many frames to land, so tests about landing run 40 of them.
class SourcesTest : public ArcadeFixture {
protected:
    // The group is started once the base fixture is ready, so the holders that tests make come
    // after the start.
    void SetUp() override {
        ArcadeFixture::SetUp();
        StartGroup();
    }
    void StockLanded(Entity holder, int kind, int count) {
        Stock(holder, kind, count);
        Steps(40);
    }
    // The order of kinds matters, since the player takes the first kind of its own list that a
    // storage can give; the default puts money first.
    Entity Carrier(std::vector<ResourceType> kinds = {ResourceType::Money,
                                                      ResourceType::Supplies}) {
        const Entity carrier =
            MakeHolder({.id = "carrier", .kinds = kinds, .capacity = 10, .piles = 1});
        world.Add<EmployeeZoneInteractorTag>(carrier);
        return carrier;
    }
    // toGather is the total the client wants, not what is missing: with 3 wanted and 1 held, two
    // more are asked for.
    Entity Client(int toGather, int kind = kSupplies) {
        const Entity client = MakeHolder({.id = "client", .piles = 1});
        world.Add<ClientZoneInteractorTag>(client);
        world.Add<ClientHasResourceGatherTarget>(client) = {toGather, kind};
        return client;
    }
    Entity Source(bool storageReference, bool direct, bool once = false) {
        platform::SceneObject& object = Run().Scenes().ActiveScene()->AddRoot(
            std::make_unique<platform::SceneObject>("source"));
        auto& source = object.AddComponent<ResourceSourceComponent>();
        source._spawnedResourceType = ResourceType::Supplies;
        source.spawnPosition = platform::Ref<platform::SceneObject>(&object);
        source.resourcesConfig.asset = config;
        source.directCollectionIsEnabled = direct;
        source.onceInteractive = once;
        const Entity entity = world.NewEntity();
        world.Add<Modules::Core::SceneView>(entity).SceneObject =
            platform::Ref<platform::SceneObject>(&object);
        // The component's fields and the scene view are filled in before EntityInit so that it can
        // use them. The storage reference is added afterwards with a fixed id, so a test that
        // passes storageReference has to make a holder named warehouse.
        source.EntityInit(entity, world, true);
        if (storageReference) {
            world.Add<ReferenceToResourceStorage>(entity).StorageId = "warehouse";
        }
        return entity;
    }
    // Kinds of the transfer requests made since the last frame, as (source, target, kind).
    std::vector<ResourceTransferData> Requests() {
        std::vector<ResourceTransferData> all;
        // Reading removes nothing, so requests from several RunConsumers calls add up as long as
        // no full frame runs in between.
        for (Entity entity : world.AliveEntities()) {
            if (world.Has<TransferResourceSignal>(entity)) {
                for (const auto& transfer : world.Get<TransferResourceSignal>(entity).Transfers) {
                    all.push_back(transfer);
                }
            }
        }
        return all;
    }
    // Runs only the activation consumers of one frame, so their requests can be read.
    void RunConsumers() {
        platform::ecs::Systems group(world, "consumers");
        group.Add(std::make_unique<SpawnResourcesFromActivatedSource>());
        group.Add(std::make_unique<PutResourcesToActivatedResourceStorage>());
        group.Add(std::make_unique<TakeResourcesFromActivatedStorage>());
        group.Init();
        group.Run();
        // This short group does not clear the signals itself, so the fired zones are removed by
        // hand; left in place they would fire again in the next call. The transfer requests stay
        // for Requests() to read.
        world.GetPool<ActivateZoneSignal>().RemoveAll();
    }
};

TEST_F(SourcesTest, ACarrierPutsTheFirstListedKindThatFitsAndThatItHolds) {
    // The shelf lists supplies first, but the carrier holds only money, so the first kind is
    // passed over and the second is requested.
    const Entity shelf =
        MakeHolder({.id = "shelf", .kinds = {ResourceType::Supplies, ResourceType::Money}});
    world.Add<ResourceStorageForClientsTag>(shelf);
    const Entity carrier = Carrier();
    Inventory(carrier).AddResource(kMoney, 10);
    Activate(shelf, {carrier});
    RunConsumers();
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].ResourceTypeId, kMoney);
    EXPECT_EQ(requests[0].SourceEntity, carrier);
    EXPECT_EQ(requests[0].TargetEntity, shelf);
}

TEST_F(SourcesTest, ABinTakesOnlyWhatItsOwnInventoryListsAndDestroysIt) {
    const Entity bin = MakeHolder({.id = "bin", .kinds = {ResourceType::Supplies}, .stack = false});
    world.Add<GarbageCollectorTag>(bin);
    const Entity carrier = Carrier();
    StockLanded(carrier, kMoney, 1);
    Activate(bin, {carrier});
    RunConsumers();
    EXPECT_TRUE(Requests().empty()) << "money is not listed by the bin";

    StockLanded(carrier, kSupplies, 1);
    Activate(bin, {carrier});
    Step();
    EXPECT_EQ(Inventory(carrier).ResourceAmountOfType(kSupplies), 0);
    EXPECT_EQ(Inventory(bin).ResourceAmountOfType(kSupplies), 0) << "a bin counts nothing";
    // Earlier signals are dropped, so the one found after the landing is the bin's own: it reports
    // supplies as collected although the bin's inventory stays at 0.
    collected.clear();
    Steps(40);
    EXPECT_EQ(Units().size(), 1u) << "only the money unit is left";
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].first, bin);
    EXPECT_EQ(collected[0].second.ResourceTypeIds, std::vector<int>{kSupplies});
}

TEST_F(SourcesTest, AClientTakingAllAtOnceAsksForWhatIsStillMissing) {
    const Entity shelf = MakeHolder({.id = "shelf"});
    world.Add<ResourceStorageForClientsTag>(shelf);
    Inventory(shelf).AddResource(kSupplies, 5);
    const Entity client = Client(3);
    Inventory(client).AddResource(kSupplies, 1);

    // With this flag the whole rest is asked for at once: 3 wanted minus 1 held gives 2 requests,
    // within the 5 on the shelf.
    world.Add<ResourceTakingParameters>(shelf).IfClientTakeAllInOneInteraction = true;
    Activate(shelf, {client});
    RunConsumers();
    EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(SourcesTest, OneClientTakeAtATimeWithoutTakeAllAndNoneWhenSatisfied) {
    const Entity shelf = MakeHolder({.id = "shelf"});
    world.Add<ResourceStorageForClientsTag>(shelf);
    Inventory(shelf).AddResource(kSupplies, 5);
    // Both clients stand in the same activation. The first lacks 3 but gets one request, as
    // take-all is not set; the second wants 1, holds 1 and gets none.
    const Entity waiting = Client(3);
    const Entity done = Client(1);
    Inventory(done).AddResource(kSupplies, 1);
    Activate(shelf, {waiting, done});
    RunConsumers();
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].TargetEntity, waiting);
}

TEST_F(SourcesTest, ThePlayerTakesTheFirstKindOfItsOwnListFromAStorageForEmployees) {
    const Entity storage = MakeHolder({.id = "warehouse"});
    world.Add<ResourceStorageForEmployeesTag>(storage);
    Inventory(storage).AddResource(kMoney, 10);
    Inventory(storage).AddResource(kSupplies, 1);
    const Entity player = Carrier({ResourceType::Money, ResourceType::Supplies});
    world.Add<PlayerInteractorTag>(player);
    Activate(storage, {player});
    RunConsumers();
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].ResourceTypeId, kMoney);
}

TEST_F(SourcesTest, ClientsPayOneUnitPerActivationUntilTheirRewardIsPaid) {
    const Entity desk = MakeHolder({.id = "desk"});
    world.Add<ResourceStorageForEmployeesTag>(desk);
    const Entity client = Client(0);
    world.Add<ClientHasRewardTarget>(client) = {2, kMoney};
    // AmountToPut goes 2, 1, 0 and then stays: the third activation must neither ask for another
    // unit nor make it negative.
    for (int i = 0; i < 3; ++i) {
        Activate(desk, {client});
        RunConsumers();
    }
    EXPECT_EQ(world.Get<ClientHasRewardTarget>(client).AmountToPut, 0);
    EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(SourcesTest, LockedZonesAndDeadActivatorsArePassedOver) {
    const Entity storage = MakeHolder({.id = "warehouse"});
    world.Add<ResourceStorageForEmployeesTag>(storage);
    world.Add<LockedTag>(storage);
    Inventory(storage).AddResource(kSupplies, 3);
    const Entity carrier = Carrier();
    const Entity gone = world.NewEntity();
    world.Add<EmployeeZoneInteractorTag>(gone);
    world.DelEntity(gone);
    Activate(storage, {carrier, gone});
    RunConsumers();
    EXPECT_TRUE(Requests().empty());

    world.Del<LockedTag>(storage);
    // The dead entity now comes first, so this also shows that skipping it does not end the loop
    // over the activators.
    Activate(storage, {gone, carrier});
    RunConsumers();
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(SourcesTest, ASourceWithAStorageReferenceOnlyEverProducesIntoItsStorage) {
    const Entity warehouse = MakeHolder({.id = "warehouse", .capacity = 1});
    world.Add<ResourceStorageForEmployeesTag>(warehouse);
    // Direct collection is switched on as well, yet the storage reference wins: the carrier gets
    // nothing, and a second activation makes no unit once the storage holds its 1.
    const Entity source = Source(true, true);
    const Entity carrier = Carrier();
    Activate(source, {carrier});
    Step();
    EXPECT_EQ(Inventory(warehouse).ResourceAmountOfType(kSupplies), 1);
    EXPECT_EQ(Inventory(carrier).ResourceAmountOfType(kSupplies), 0);

    Activate(source, {carrier});
    Step();
    EXPECT_EQ(Units().size(), 1u) << "a full storage gets nothing more";
}

TEST_F(SourcesTest, DirectCollectionGivesOneUnitPerActivationAndAOnceSourceStops) {
    const Entity source = Source(false, true, true);
    const Entity carrier = Carrier();
    const Entity passerby = MakeHolder({.id = "passerby"});  // no employee marker
    // The passerby is listed first but has no employee marker, so the unit goes to the carrier.
    // After that the ResourceSource component is gone, which is why the second activation leaves
    // the count at 1.
    Activate(source, {passerby, carrier});
    Step();
    EXPECT_EQ(Inventory(carrier).ResourceAmountOfType(kSupplies), 1);
    EXPECT_EQ(Inventory(passerby).ResourceAmountOfType(kSupplies), 0);
    EXPECT_FALSE(world.Has<ResourceSource>(source));

    Activate(source, {carrier});
    Step();
    EXPECT_EQ(Inventory(carrier).ResourceAmountOfType(kSupplies), 1);
}

TEST_F(SourcesTest, LandedMoneyReachesThePlayersWalletWhileSuppliesStayInTheStack) {
    const Entity shelf = MakeHolder({.id = "shelf"});
    StockLanded(shelf, kMoney, 1);
    StockLanded(shelf, kSupplies, 1);
    const Entity player = Carrier();
    world.Add<PlayerInteractorTag>(player);
    const int before = wallets->Player().Amount();
    RequestTransfer(world, shelf, player, kMoney);
    RequestTransfer(world, shelf, player, kSupplies);
    // Cleared after the requests and before the frames, so both gains fall into the window.
    // Supplies come first with 1 although money was requested first, and the landed money unit
    // then counts as 10.
    collected.clear();
    Steps(40);
    EXPECT_EQ(wallets->Player().Amount(), before + 10);
    // The player gained supplies at departure and the money when it landed.
    std::vector<int> gained;
    for (const auto& [entity, signal] : collected) {
        if (entity == player) {
            gained.insert(gained.end(), signal.ResourceAmounts.begin(),
                          signal.ResourceAmounts.end());
        }
    }
    EXPECT_EQ(gained, (std::vector<int>{1, 10}));
    ASSERT_EQ(Units().size(), 1u);
    EXPECT_EQ(world.Get<ResourceUnit>(Units()[0]).ResourceTypeId, ResourceType::Supplies);
    EXPECT_EQ(UnitObject(Units()[0])->Parent()->Name(), "pileStorageCell0-0");
}

}  // namespace
}  // namespace arcade_tests
