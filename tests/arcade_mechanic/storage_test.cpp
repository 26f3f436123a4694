// Physical stacks and their pile layout: which unit is taken, where units lie, how piles close
// their gaps.
#include "arcade_fixture.h"

#include "arcade_mechanic/resources/resource_unit_template.h"
#include "platform/log/log.h"

namespace arcade_tests {
namespace {

class StorageTest : public ArcadeFixture {
protected:
    // A unit record for the storages, without an entity behind it.
    static ResourceUnit Unit(int guid, int kind = kSupplies, int amount = 1) {
        ResourceUnit unit;
        unit.ResourceGUID = guid;
        unit.ResourceTypeId = static_cast<ResourceType>(kind);
        unit.ResourceAmount = amount;
        return unit;
    }
    // A unit without a cell gives "none" instead of a null pointer, so the tests can compare a
    // missing cell as text.
    std::string CellName(const PileResourceStorageVisualizationComponent& pile, int guid) {
        platform::SceneObject* cell = pile.GetResourceStorageTransform(guid);
        return cell != nullptr ? cell->Name() : "none";
    }
};

// Unit 3 is the newest of its kind but is flying, so it is passed over: the stack hands out unit
// 2, then unit 1, then nothing. The money unit was put in last and is not touched, because only
// the requested kind is searched.
TEST_F(StorageTest, TakingGivesTheNewestUnitOfTheKindThatIsNotFlying) {
    const Entity holder = MakeHolder({.id = "shelf"});
    StackResourceStorage& stack = Stack(holder);
    const Entity a = world.NewEntity(), b = world.NewEntity(), c = world.NewEntity(),
                 money = world.NewEntity();
    for (Entity unit : {a, b, c, money}) {
        world.Add<ResourceUnit>(unit);
    }
    world.Add<FlyingToDestination>(c);
    stack.PutResource(Unit(1), a);
    stack.PutResource(Unit(2), b);
    stack.PutResource(Unit(3), c);
    stack.PutResource(Unit(4, kMoney, 10), money);
    stack.PutResource(Unit(2), b);  // the same GUID again is ignored

    // Five puts leave four records, since GUID 2 came twice. The amount of supplies is 1 + 1 + 1 =
    // 3 and still includes the flying unit, although it cannot be taken.
    EXPECT_EQ(stack.ResourceCount(), 4);
    EXPECT_EQ(stack.ResourceAmountOfType(kSupplies), 3) << "flying units count";
    EXPECT_EQ(stack.TakeResourceOfType(kSupplies), b);
    EXPECT_EQ(stack.TakeResourceOfType(kSupplies), a);
    EXPECT_TRUE(stack.TakeResourceOfType(kSupplies).IsNull()) << "only the flying one is left";
    EXPECT_TRUE(stack.HasResourceGuid(3));
    EXPECT_FALSE(stack.HasResourceGuid(2));
}

TEST_F(StorageTest, AStoredUnitDestroyedElsewhereIsNeverHandedOut) {
    const Entity holder = MakeHolder({.id = "shelf"});
    const Entity gone = world.NewEntity();
    world.Add<ResourceUnit>(gone);
    Stack(holder).PutResource(Unit(9), gone);
    // The entity goes away while the stack still holds its record. The next take must notice this,
    // return null and also drop the stale record, which is why the count is 0 afterwards.
    world.DelEntity(gone);
    EXPECT_TRUE(Stack(holder).TakeResourceOfType(kSupplies).IsNull());
    EXPECT_EQ(Stack(holder).ResourceCount(), 0);
}

TEST_F(StorageTest, CapacityCountsUnits) {
    const Entity holder = MakeHolder({.id = "shelf", .stackCapacity = 2});
    const Entity unit = world.NewEntity();
    world.Add<ResourceUnit>(unit);
    // Both records share one entity, and only their GUIDs tell them apart. Each is worth 10, yet
    // two of them fill a capacity of 2: the limit is compared with the number of units, not with
    // their amounts.
    Stack(holder).PutResource(Unit(1, kMoney, 10), unit);
    EXPECT_TRUE(Stack(holder).HasSpace());
    Stack(holder).PutResource(Unit(2, kMoney, 10), unit);
    EXPECT_FALSE(Stack(holder).HasSpace());
    EXPECT_TRUE(Stack(MakeHolder({.id = "unlimited"})).HasSpace());
}

TEST_F(StorageTest, CellsFillThePilesInTurnLayerByLayerAndFreedCellsAreReusedFirst) {
    const Entity holder = MakeHolder({.id = "shelf", .piles = 3, .pileOffset = 0.5f});
    auto& pile = Pile(holder);
    // Cell names read pile first, then layer. With three piles, units 1 to 3 take the bases of
    // piles 0, 1 and 2, and unit 4 opens the second layer on pile 0.
    for (int guid = 1; guid <= 4; ++guid) {
        pile.AllocateStorageCell(Unit(guid));
    }
    EXPECT_EQ(CellName(pile, 1), "pileStorageCell0-0");
    EXPECT_EQ(CellName(pile, 2), "pileStorageCell1-0");
    EXPECT_EQ(CellName(pile, 3), "pileStorageCell2-0");
    EXPECT_EQ(CellName(pile, 4), "pileStorageCell0-1");
    // The height is a number of layers, not the index of the top one: pile 0 has layers 0 and 1,
    // so it is 2.
    EXPECT_EQ(pile.CurrentMaxPileHeight(), 2);
    // Cells sit above their pile base, one offset per layer, as children of the base.
    platform::SceneObject* cell = pile.GetResourceStorageTransform(4);
    EXPECT_EQ(cell->Parent()->Name(), "pile0");
    EXPECT_NEAR(cell->GetTransform().Position().y, 0.5f, 1e-5f);

    // Unit 5 takes over the cell that unit 2 left, so the count stays at 4. Unit 6 then finds no
    // free cell and gets a new one on pile 1, next in turn after the second layer of pile 0.
    pile.DeallocateStorageCell(2);
    EXPECT_EQ(CellName(pile, 2), "none");
    pile.AllocateStorageCell(Unit(5));
    EXPECT_EQ(CellName(pile, 5), "pileStorageCell1-0") << "the freed cell, not a new one";
    EXPECT_EQ(pile.CellCount(), 4u);
    pile.AllocateStorageCell(Unit(6));
    EXPECT_EQ(CellName(pile, 6), "pileStorageCell1-1");
}

// Each row fills the piles in turn, frees some cells and follows one unit through the compaction.
// With one pile, units 1 to 3 lie in layers 0 to 2; freeing 1 and 2 lets unit 3 drop two layers at
// once. With two piles, freeing unit 1 leaves a gap in pile 0 only, so unit 2 must stay at the
// base of pile 1.
TEST_F(StorageTest, CompactionMovesUnitsDownIntoFreedCellsOfTheirPile) {
    struct Case {
        const char* name;
        int piles;
        int units;                 // GUIDs 1..units allocated in order
        std::vector<int> leaving;  // GUIDs freed before compaction
        int moved;                 // GUID that must end up in `into`
        const char* into;
    };
    const std::vector<Case> cases = {
        {"base of the first pile", 3, 4, {1}, 4, "pileStorageCell0-0"},
        {"two free layers below", 1, 3, {1, 2}, 3, "pileStorageCell0-0"},
        {"gap in the middle of a pile", 1, 3, {2}, 3, "pileStorageCell0-1"},
        {"other piles keep their units", 2, 4, {1}, 2, "pileStorageCell1-0"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        world.Clear();
        auto& pile = Pile(MakeHolder({.id = "shelf", .piles = test.piles}));
        for (int guid = 1; guid <= test.units; ++guid) {
            pile.AllocateStorageCell(Unit(guid));
        }
        for (int guid : test.leaving) {
            pile.DeallocateStorageCell(guid);
        }
        // Freeing a cell only leaves a gap; the units above it move down when UpdateStorage runs.
        pile.UpdateStorage();
        EXPECT_EQ(CellName(pile, test.moved), test.into);
    }
}

// A unit's place is recorded in three spots: the parent of its scene object, the destination of
// its flight and the destination of its receiver component. Compaction has to change all three
// together, or the unit would fly to a cell that is no longer its own.
TEST_F(StorageTest, CompactionMovesTheUnitsObjectAndRetargetsItsFlight) {
    StartGroup();
    const Entity shelf = MakeHolder({.id = "shelf", .piles = 1});
    Stock(shelf, kSupplies, 2);
    Steps(40);  // both have landed
    std::vector<Entity> units = Units();
    ASSERT_EQ(units.size(), 2u);
    auto& pile = Pile(shelf);
    // The GUIDs are read from the units because the counter does not start from a known value in
    // each test.
    const int lower = world.Get<ResourceUnit>(units[0]).ResourceGUID;
    const int upper = world.Get<ResourceUnit>(units[1]).ResourceGUID;
    // The upper unit is still on its way in when the lower one leaves.
    world.Add<FlyingToDestination>(units[1]).Destination =
        platform::Ref<platform::SceneObject>(pile.GetResourceStorageTransform(upper));
    world.Add<ResourceTargetReceiver>(units[1]).Destination =
        platform::Ref<platform::SceneObject>(pile.GetResourceStorageTransform(upper));
    pile.DeallocateStorageCell(lower);
    pile.UpdateStorage();

    // The cell is looked up again after compaction, as the one fetched earlier is the upper cell
    // the unit has just left.
    platform::SceneObject* base = pile.GetResourceStorageTransform(upper);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->Name(), "pileStorageCell0-0");
    EXPECT_EQ(UnitObject(units[1])->Parent(), base);
    EXPECT_EQ(world.Get<FlyingToDestination>(units[1]).Destination.Get(), base);
    EXPECT_EQ(world.Get<ResourceTargetReceiver>(units[1]).Destination.Get(), base);
}

TEST_F(StorageTest, APileStorageWithoutPilesReportsAndKeepsWorking) {
    // The capture is set up before the allocation so that it catches the message logged there.
    platform::LogCapture log;
    HolderSetup setup{.id = "bare", .piles = 1};
    const Entity holder = MakeHolder(setup);
    auto& pile = Pile(holder);
    // The holder is made with one pile and then loses it, which leaves the component alive with an
    // empty list. Allocation must then report the problem and assign no cell, and the later
    // UpdateStorage must cope with the empty list.
    pile.piles.clear();
    pile.AllocateStorageCell(Unit(1));
    EXPECT_EQ(pile.GetResourceStorageTransform(1), nullptr);
    EXPECT_TRUE(log.Contains("has no piles"));
    pile.UpdateStorage();
}

TEST_F(StorageTest, UnitGuidsGrowByOneAndNeverRestart) {
    StartGroup();
    const Entity shelf = MakeHolder({.id = "shelf"});
    Stock(shelf, kSupplies, 2);
    Step();
    std::vector<Entity> units = Units();
    ASSERT_EQ(units.size(), 2u);
    // Numbers are checked relative to the first unit, since the counter outlives a world and may
    // already have advanced. If the first is 7, the second is 8 and the unit of the next level is
    // 9.
    const int first = world.Get<ResourceUnit>(units[0]).ResourceGUID;
    EXPECT_EQ(world.Get<ResourceUnit>(units[1]).ResourceGUID, first + 1);
    EXPECT_EQ(ResourceUnitTemplate::LastResourceGuid(), first + 1);

    // A new level (a cleared world) keeps counting.
    StopGroup();
    StartGroup();
    const Entity again = MakeHolder({.id = "shelf"});
    Stock(again, kMoney, 1);
    Step();
    ASSERT_EQ(Units().size(), 1u);
    EXPECT_EQ(world.Get<ResourceUnit>(Units()[0]).ResourceGUID, first + 2);
    // One stocked money unit carries an amount of 10, whereas its GUID grows by just one.
    EXPECT_EQ(world.Get<ResourceUnit>(Units()[0]).ResourceAmount, 10);
    EXPECT_TRUE(world.Get<ResourceUnit>(Units()[0]).IsMoney);
}

}  // namespace
}  // namespace arcade_tests
