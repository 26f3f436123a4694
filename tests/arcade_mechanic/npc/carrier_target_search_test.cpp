// Where a carrier with a task heads, and when it looks for another target.
#include <limits>

#include "carrier_fixture.h"
#include "platform/reflect/json_writer.h"

namespace arcade_tests {
namespace {

// Checks which entity a carrier with a gathering, storing or dumping task takes as its
// MovementTarget, and when that target is given up for another. The tests build zones and sources
// first, then a carrier, and read the target after running a frame with Step. Gathering and
// storing tasks are put on by hand through Gatherer and Storer, while dumping tasks come from the
// schedulers because of what the carrier holds. Later steps change the world under a chosen target
// by locking, destroying, filling or emptying it. A search that finds nothing leaves the task in
// place, so the carrier can search again next frame.
class CarrierTargetSearchTest : public CarrierFixture {
protected:
    // A carrier at the origin with a task given ahead, so the schedulers leave it as it is.
    Entity Gatherer(int typeId) {
        const Entity carrier = MakeCarrier({0, 0, 0}, 5);
        world.Add<CarrierHasGatherTask>(carrier).ResourceTypeId = typeId;
        return carrier;
    }
    // The default load of 2 out of a capacity of 5 leaves the carrier short of full. The
    // schedulers store only with a full carrier, so the storing task has to be put on by hand
    // here.
    Entity Storer(int typeId, int held = 2) {
        const Entity carrier = MakeCarrier({0, 0, 0}, 5, {Planks, Bricks}, {{typeId, held}});
        world.Add<CarrierHasStoringTask>(carrier).ResourceTypeId = typeId;
        return carrier;
    }
};

struct Placed {
    std::string id;
    StorageSetup setup;
};

// Storages are ranked by their stock of the task's kind, then by distance. Sources come into play
// only when no unlocked storage holds the kind, and among them distance alone decides.
TEST_F(CarrierTargetSearchTest, AGathererHeadsForTheRichestStorageThenTheNearestDirectSource) {
    struct SourceSetup {
        ResourceType kind;
        glm::vec3 position;
        // A source that is not direct must never be chosen by a gatherer, however near it is.
        bool direct = true;
        bool locked = false;
    };
    struct Case {
        const char* name;
        std::vector<Placed> storages;
        std::vector<SourceSetup> sources;
        std::string expected;  // a storage's id, "source<i>", or empty for no target
    };
    // The broken storage is listed first on purpose: every comparison with NaN is false, so a
    // plain "is it nearer" test would never replace it. In the locked case "open" wins with 1
    // plank at distance 9, although a plank source stands at distance 1, because storages go
    // before sources. In the direct source case, source1 makes bricks, source2 is not direct and
    // source3 is locked, which leaves distance 8 against 5 and so source4.
    const Case cases[] = {
        {"the richer storage wins regardless of distance",
         {{"near", {.kinds = {Planks}, .stock = {{kPlanks, 2}}, .position = {1, 0, 0}}},
          {"far", {.kinds = {Planks}, .stock = {{kPlanks, 3}}, .position = {9, 0, 0}}}},
         {},
         "far"},
        {"equal stock: the nearer storage",
         {{"far", {.kinds = {Planks}, .stock = {{kPlanks, 3}}, .position = {0, 0, 9}}},
          {"near", {.kinds = {Planks}, .stock = {{kPlanks, 3}}, .position = {0, 0, -2}}}},
         {},
         "near"},
        {"equal stock: a storage at a broken position counts as farthest",
         {{"broken",
           {.kinds = {Planks},
            .stock = {{kPlanks, 3}},
            .position = {std::numeric_limits<float>::quiet_NaN(), 0, 0}}},
          {"far", {.kinds = {Planks}, .stock = {{kPlanks, 3}}, .position = {0, 0, 9}}}},
         {},
         "far"},
        {"a storage without the kind and a locked one are passed over",
         {{"bricks", {.kinds = {Bricks}, .stock = {{kBricks, 9}}, .position = {1, 0, 0}}},
          {"closed",
           {.kinds = {Planks}, .stock = {{kPlanks, 9}}, .position = {1, 0, 0}, .locked = true}},
          {"open", {.kinds = {Planks}, .stock = {{kPlanks, 1}}, .position = {9, 0, 0}}}},
         {{Planks, {1, 0, 0}}},
         "open"},
        {"no storage holds the kind: the nearest direct source of it",
         {{"bricks", {.kinds = {Bricks}, .stock = {{kBricks, 9}}, .position = {1, 0, 0}}}},
         {{Planks, {8, 0, 0}},
          {Bricks, {1, 0, 0}},
          {Planks, {2, 0, 0}, false},
          {Planks, {3, 0, 0}, true, true},
          {Planks, {0, 0, 5}}},
         "source4"},
        {"nothing to gather from: no target",
         {{"empty", {.kinds = {Planks}}}},
         {{Bricks, {1, 0, 0}}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a world without the zones of the one before. The last case expects no
        // target, which would fail if an earlier plank storage were still there.
        StartCarriers();
        std::map<std::string, Entity> named;
        for (const Placed& storage : c.storages) {
            named[storage.id] = MakeEmployeeStorage(storage.id, storage.setup);
        }
        for (size_t i = 0; i < c.sources.size(); ++i) {
            const SourceSetup& source = c.sources[i];
            // The name carries the index in the case's list, counted from 0, so putting a source
            // in the middle of a list shifts the names that expected refers to.
            named["source" + std::to_string(i)] =
                MakeSource(source.kind, source.position, source.direct, source.locked);
        }
        const Entity carrier = Gatherer(kPlanks);
        Step();
        // The text in expected must match a storage id or a source name exactly, since operator[]
        // on the map adds a default Entity for an unknown key instead of failing.
        EXPECT_EQ(TargetOf(carrier),
                  c.expected.empty() ? platform::ecs::NullEntity : named[c.expected]);
        EXPECT_EQ(GatherKind(carrier), kPlanks) << "the task stays whatever the search finds";
        StopGroup();
    }
}

// The ranking is the reverse of gathering: the lowest stock of the kind wins and distance only
// breaks ties. A storage has to be unlocked, take the kind and have room for it before it is
// ranked at all.
TEST_F(CarrierTargetSearchTest, AStorerHeadsForTheStorageWithTheLeastOfTheKindThatHasRoom) {
    struct Case {
        const char* name;
        std::vector<Placed> storages;
        std::string expected;
    };
    // In the case with five storages, each one passed over would beat "open" and its 7 planks on
    // stock, so only the checks for room, limit, lock and kind can rule it out. "limited" shows
    // that a limit of 0 for planks closes a storage to them even with all 10 places free.
    const Case cases[] = {
        {"the emptier storage wins regardless of distance",
         {{"near", {.kinds = {Planks}, .stock = {{kPlanks, 2}}, .position = {1, 0, 0}}},
          {"far", {.kinds = {Planks}, .stock = {{kPlanks, 1}}, .position = {9, 0, 0}}}},
         "far"},
        {"equal stock: the nearer storage",
         {{"far", {.kinds = {Planks}, .stock = {{kPlanks, 1}}, .position = {9, 0, 0}}},
          {"near", {.kinds = {Planks}, .stock = {{kPlanks, 1}}, .position = {-3, 0, 0}}}},
         "near"},
        {"full, limited, locked and unfitting storages are passed over",
         {{"full", {.kinds = {Planks}, .capacity = 3, .stock = {{kPlanks, 3}}}},
          {"limited",
           {.kinds = {Planks, Bricks},
            .capacity = 10,
            .stock = {{kPlanks, 0}},
            .limits = {{kPlanks, 0}}}},
          {"closed", {.kinds = {Planks}, .locked = true}},
          {"bricks", {.kinds = {Bricks}}},
          {"open", {.kinds = {Planks}, .stock = {{kPlanks, 7}}, .position = {9, 0, 0}}}},
         "open"},
        {"no room anywhere: no target",
         {{"full", {.kinds = {Planks}, .capacity = 1, .stock = {{kPlanks, 1}}}}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartCarriers();
        std::map<std::string, Entity> named;
        for (const Placed& storage : c.storages) {
            named[storage.id] = MakeClientStorage(storage.id, storage.setup);
        }
        const Entity carrier = Storer(kPlanks);
        Step();
        EXPECT_EQ(TargetOf(carrier),
                  c.expected.empty() ? platform::ecs::NullEntity : named[c.expected]);
        // The storing task outlives a search without result, so the carrier is still a storer when
        // room appears.
        EXPECT_EQ(StoringKind(carrier), kPlanks);
        StopGroup();
    }
}

// Collectors are not compared by distance. "first" at distance 9 is chosen over "second" at
// distance 2 because it was made earlier, and "closed" is skipped for its lock although it is both
// the earliest and the nearest.
TEST_F(CarrierTargetSearchTest, ADumperHeadsForTheFirstUnlockedGarbageCollector) {
    StartCarriers();
    const Entity closed = MakeGarbageCollector("closed", {1, 0, 0}, true);
    const Entity first = MakeGarbageCollector("first", {9, 0, 0});
    MakeGarbageCollector("second", {2, 0, 0});
    // No storage for clients exists here, so the single brick counts as goods nobody takes and the
    // scheduler hands out the dumping task itself.
    const Entity carrier = MakeCarrier({0, 0, 0}, 5, {Planks, Bricks}, {{kBricks, 1}});
    Step();
    ASSERT_TRUE(world.Has<CarrierHasGarbageDumpingTask>(carrier));
    EXPECT_EQ(TargetOf(carrier), first);
    (void)closed;
}

TEST_F(CarrierTargetSearchTest, WithoutAnOpenGarbageCollectorADumperWaitsWithItsTask) {
    StartCarriers();
    const Entity bin = MakeGarbageCollector("bin", {3, 0, 0}, true);
    const Entity carrier = MakeCarrier({0, 0, 0}, 5, {Planks, Bricks}, {{kBricks, 1}});
    // Several frames are run to show that the task is not given up after one failed search.
    Steps(3);
    EXPECT_TRUE(world.Has<CarrierHasGarbageDumpingTask>(carrier));
    EXPECT_EQ(TargetOf(carrier), platform::ecs::NullEntity);
    world.Del<LockedTag>(bin);
    Step();
    EXPECT_EQ(TargetOf(carrier), bin) << "a carrier without target searches every frame";
}

// The zone a carrier heads for gets locked: the carrier drops it in that frame and heads for the
// next best one, or waits without target.
TEST_F(CarrierTargetSearchTest, ATargetThatGetsLockedIsDropped) {
    StartCarriers();
    const Entity rich = MakeEmployeeStorage("rich", {.kinds = {Planks}, .stock = {{kPlanks, 5}}});
    const Entity poor = MakeEmployeeStorage("poor", {.kinds = {Planks}, .stock = {{kPlanks, 1}}});
    const Entity carrier = Gatherer(kPlanks);
    Step();
    // This has to be an ASSERT: locking "rich" proves nothing unless the carrier was heading for
    // it. It is chosen first with 5 planks against 1.
    ASSERT_EQ(TargetOf(carrier), rich);
    world.Add<LockedTag>(rich);
    Step();
    EXPECT_EQ(TargetOf(carrier), poor);
    world.Add<LockedTag>(poor);
    Step();
    // Waiting means that the MovementTarget component is gone, not that it stays with an empty
    // entity inside.
    EXPECT_FALSE(world.Has<MovementTarget>(carrier));
    EXPECT_EQ(GatherKind(carrier), kPlanks);
}

TEST_F(CarrierTargetSearchTest, ATargetThatIsDestroyedIsDroppedAndReplaced) {
    StartCarriers();
    const Entity first = MakeGarbageCollector("first", {1, 0, 0});
    const Entity second = MakeGarbageCollector("second", {2, 0, 0});
    const Entity carrier = MakeCarrier({0, 0, 0}, 5, {Planks, Bricks}, {{kBricks, 1}});
    Step();
    ASSERT_EQ(TargetOf(carrier), first);
    // The target now names an entity that no longer exists, so the carrier must notice this and
    // search again within the next frame.
    world.DelEntity(first);
    Step();
    EXPECT_EQ(TargetOf(carrier), second);
}

// The storage for clients a carrier heads for fills up before it arrives.
TEST_F(CarrierTargetSearchTest, AStorerWhoseStorageFillsLooksAgainOrWaits) {
    StartCarriers();
    // "first" starts with no planks and "second" with 1, so the storer picks "first" by the lowest
    // stock.
    const Entity first = MakeClientStorage("first", {.kinds = {Planks}, .capacity = 3});
    const Entity second =
        MakeClientStorage("second", {.kinds = {Planks}, .capacity = 3, .stock = {{kPlanks, 1}}});
    const Entity carrier = Storer(kPlanks);
    Step();
    ASSERT_EQ(TargetOf(carrier), first);

    Fill(first, {{kPlanks, 1}});
    Step();
    EXPECT_EQ(TargetOf(carrier), first) << "room is left, so the carrier keeps its target";

    // Fill adds to the stock, so "first" goes from 1 to 3 of 3 and is full, while "second" still
    // has room at 1 of 3.
    Fill(first, {{kPlanks, 2}});
    Step();
    EXPECT_EQ(TargetOf(carrier), second);

    Fill(second, {{kPlanks, 2}});
    Step();
    EXPECT_FALSE(world.Has<MovementTarget>(carrier)) << "no room anywhere: it waits";
    EXPECT_EQ(StoringKind(carrier), kPlanks);

    // A negative amount takes goods out. "first" drops to 2 of 3 while "second" stays full, so
    // "first" is the only storage with room.
    Fill(first, {{kPlanks, -1}});
    Step();
    EXPECT_EQ(TargetOf(carrier), first) << "while waiting it searches every frame";
}

// The storage for employees a carrier gathers from runs out of the task's kind.
TEST_F(CarrierTargetSearchTest, AGathererWhoseStorageRunsOutLooksAgain) {
    StartCarriers();
    const Entity first = MakeEmployeeStorage(
        "first", {.kinds = {Planks, Bricks}, .stock = {{kPlanks, 3}, {kBricks, 4}}});
    const Entity second =
        MakeEmployeeStorage("second", {.kinds = {Planks}, .stock = {{kPlanks, 2}}});
    const Entity source = MakeSource(Planks, {5, 0, 0});
    const Entity carrier = Gatherer(kPlanks);
    Step();
    ASSERT_EQ(TargetOf(carrier), first);

    Fill(first, {{kPlanks, -1}});
    Step();
    EXPECT_EQ(TargetOf(carrier), first) << "it still holds planks";

    // "first" is down to 0 planks but keeps its 4 bricks. A check for an empty storage would hold
    // the carrier there, so the check has to look at the task's kind.
    Fill(first, {{kPlanks, -2}});
    Step();
    EXPECT_EQ(TargetOf(carrier), second) << "bricks left there do not keep a plank gatherer";

    // With both storages out of planks the search falls back to the direct source, which was
    // passed over as long as a storage held any.
    Fill(second, {{kPlanks, -2}});
    Step();
    EXPECT_EQ(TargetOf(carrier), source);
}

// Scenario runs read carriers from the world dump: the task with its kind and the target.
TEST_F(CarrierTargetSearchTest, TheWorldDumpShowsACarriersTaskAndTarget) {
    StartCarriers();
    const Entity depot = MakeEmployeeStorage("depot", {.kinds = {Planks}, .stock = {{kPlanks, 2}}});
    const Entity carrier = Gatherer(kPlanks);
    Step();
    ASSERT_EQ(TargetOf(carrier), depot);
    // The dump writes entities as text, both as ids and inside components, so the carrier and its
    // target are compared through EntityToString.
    const std::string id = platform::reflect::EntityToString(carrier);
    for (const nlohmann::json& entity : world.Dump()) {
        if (entity["id"] != id) {
            continue;
        }
        const nlohmann::json& components = entity["components"];
        // The component keys are full type names with their namespaces. Renaming or moving one of
        // these types, or its fields, changes what readers of the dump have to look up.
        EXPECT_TRUE(components.contains("Modules::ArcadeIdleMechanic::CarrierTag"));
        EXPECT_EQ(components["Modules::ArcadeIdleMechanic::CarrierHasGatherTask"]["ResourceTypeId"],
                  kPlanks);
        EXPECT_EQ(components["Modules::ArcadeIdleMechanic::MovementTarget"]["TargetEntity"],
                  platform::reflect::EntityToString(depot));
        return;
    }
    // Reached only when the loop found no entry with the carrier's id. Without it, a dump that
    // lacks the carrier would pass with nothing checked.
    ADD_FAILURE() << "the carrier is not in the dump";
}

}  // namespace
}  // namespace arcade_tests
