// Ending carrier tasks: a gather task ends when the carrier is full or its kind can no longer be
// gathered; a storing task ends when the task's kind is gone; a dumping task when nothing is left.
#include "carrier_work_fixture.h"

namespace arcade_tests {
namespace {

// Checks in which frame a carrier's task is taken away, and that its MovementTarget goes along
// with it. Each test puts task and target on by hand, sets up the load and the supply, runs one
// frame and looks at whether the components are still there. The reasons to end differ by task:
// gathering looks at free space and at supply, storing at one kind, dumping at the whole load.
class CarrierTaskCompletionTest : public CarrierWorkFixture {};

TEST_F(CarrierTaskCompletionTest, AGatherTaskEndsWhenFullOrWhenTheKindCanNoLongerBeGathered) {
    enum class Supply { OpenDepot, EmptyDepot, LockedDepot, OpenSource, LockedSource, None };
    struct Case {
        const char* name;
        int carried;  // of a capacity of 4
        Supply supply;
        bool ends;
    };
    // The "full" case keeps a stocked, open depot, so only the 4 of 4 carried can end the task.
    // The locked depot holds 5 crates, so there it is the lock alone that ends it.
    const Case cases[] = {
        {"one short of full, crates in a depot", 3, Supply::OpenDepot, false},
        {"full", 4, Supply::OpenDepot, true},
        {"an open source makes the kind", 0, Supply::OpenSource, false},
        {"the only depot is empty", 0, Supply::EmptyDepot, true},
        {"the only depot with crates is locked", 0, Supply::LockedDepot, true},
        {"the only source is locked", 0, Supply::LockedSource, true},
        {"nothing makes or holds the kind", 0, Supply::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartNpcs();
        // The shelf serves only as a target to be removed. It is set up without crates, so it adds
        // nothing to gather from.
        const Entity shelf = MakeShelf("shelf", {6, 0, 0}, 0);
        const Entity carrier = MakeCarrier({0, 0, 0});
        Inventory(carrier).AddResource(kSupplies, c.carried);
        switch (c.supply) {
            case Supply::OpenDepot:
            case Supply::EmptyDepot:
            case Supply::LockedDepot: {
                const Entity depot =
                    MakeDepot("depot", {-6, 0, 0}, c.supply == Supply::EmptyDepot ? 0 : 5);
                if (c.supply == Supply::LockedDepot) {
                    world.Add<LockedTag>(depot);
                }
                break;
            }
            case Supply::OpenSource:
            case Supply::LockedSource: {
                const Entity source = MakeCrateSource();
                if (c.supply == Supply::LockedSource) {
                    world.Add<LockedTag>(source);
                }
                break;
            }
            case Supply::None:
                break;
        }
        // Given and, where it cannot be done, ended within the same frame.
        world.Add<CarrierHasGatherTask>(carrier).ResourceTypeId = kSupplies;
        // The target is set by hand so that its absence after the frame shows a removal, and not
        // merely that none was ever found.
        world.Add<MovementTarget>(carrier).TargetEntity = shelf;
        Step();
        EXPECT_EQ(!world.Has<CarrierHasGatherTask>(carrier), c.ends);
        if (c.ends) {
            EXPECT_FALSE(world.Has<MovementTarget>(carrier)) << "the target goes with the task";
        }
        StopGroup();
    }
}

TEST_F(CarrierTaskCompletionTest, StoringEndsWithTheTasksKindAndDumpingOnlyWhenEmpty) {
    enum class Task { Storing, Dumping };
    struct Case {
        const char* name;
        Task task;
        int crates;
        int money;
        bool ends;  // after one crate is put down
    };
    // Both tasks meet the same load of 1 crate and 2 money. Once the crate is gone the storer is
    // done, because its kind is at 0, while the dumper goes on for the 2 money.
    const Case cases[] = {
        {"storing: the last crate goes, money is left", Task::Storing, 1, 2, true},
        {"storing: crates are left", Task::Storing, 2, 0, false},
        {"dumping: money is left", Task::Dumping, 1, 2, false},
        {"dumping: crates are left", Task::Dumping, 2, 0, false},
        {"dumping: the last unit goes", Task::Dumping, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartNpcs();
        const Entity shelf = MakeShelf("shelf", {6, 0, 0}, 0);
        const Entity carrier = MakeCarrier({0, 0, 0}, 4);
        InventoryComponent& carried = Inventory(carrier);
        carried.AddResource(kSupplies, c.crates);
        carried.AddResource(kMoney, c.money);
        if (c.task == Task::Storing) {
            world.Add<CarrierHasStoringTask>(carrier).ResourceTypeId = kSupplies;
        } else {
            world.Add<CarrierHasGarbageDumpingTask>(carrier);
        }
        world.Add<MovementTarget>(carrier).TargetEntity = shelf;
        // This must come after the task is given and before Step, so that the frame sees a carrier
        // at work whose load has just shrunk.
        carried.AddResource(kSupplies, -1);  // put down at the target this frame
        Step();
        const bool hasTask = c.task == Task::Storing
                                 ? world.Has<CarrierHasStoringTask>(carrier)
                                 : world.Has<CarrierHasGarbageDumpingTask>(carrier);
        EXPECT_EQ(!hasTask, c.ends);
        // The target must stay as long as the task does, so this is checked for both outcomes and
        // not only when the task ends.
        EXPECT_EQ(!world.Has<MovementTarget>(carrier), c.ends);
        StopGroup();
    }
}

// In play both tasks would end in this frame: there is no supply for the gatherer, and the carrier
// holds nothing to dump. Their survival therefore comes from the group being started with false.
TEST_F(CarrierTaskCompletionTest, OutsideOfPlayNoTaskEnds) {
    StartNpcs(false);
    const Entity carrier = MakeCarrier({0, 0, 0});
    world.Add<CarrierHasGatherTask>(carrier).ResourceTypeId = kSupplies;  // nothing makes it
    world.Add<CarrierHasGarbageDumpingTask>(carrier);
    Step();
    EXPECT_TRUE(world.Has<CarrierHasGatherTask>(carrier));
    EXPECT_TRUE(world.Has<CarrierHasGarbageDumpingTask>(carrier));
}

}  // namespace
}  // namespace arcade_tests
