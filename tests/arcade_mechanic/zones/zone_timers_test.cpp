// Countdowns: the period of each kind of interactor with its upgrade, one activation per
// interactor and frame, restarts, dead interactors, the states that stop the timers and zones
// that interact with themselves.
#include "zone_fixture.h"

#include "arcade_mechanic/interactive_zones/interaction_period.h"
#include "arcade_mechanic/resources/resource_components.h"
#include "arcade_mechanic/sources/resource_source.h"

namespace arcade_tests {
namespace {

// Frames are counted from 0, and the frame in which an interactor joins already counts towards its
// period. Joining in frame j with a period p and frames of length d, it is first activated in
// frame j + ceil(p / d) - 1: for 0.4 s and 0.07 s that is frame j + 5.
class ZoneTimersTest : public ZoneFixture {};

// The upgrades map an upgrade id to a percentage taken off the base period. The expected period is
// in seconds, or -1 when no rule matches.
struct PeriodCase {
    const char* name;
    std::vector<Who> tags;  // Plain adds the self-interactor marker
    std::unordered_map<int, float> upgrades;
    float period;
};

TEST_F(ZoneTimersTest, ThePeriodIsTheBaseOfTheFirstMatchingKindShortenedByItsOwnUpgrade) {
    // The four bases differ, so a result without upgrades tells which rule was applied.
    InteractionTimers timers;
    timers.PlayerTimeUntilActivationWithoutUpgrades = 0.5f;
    timers.CarrierTimeUntilActivationWithoutUpgrades = 0.8f;
    timers.ClientTimeUntilActivationWithoutUpgrades = 1.2f;
    timers.AutoResourceSpawnTimeWithoutUpgrades = 2.0f;
    // The period is base x (1 - percent / 100), held at 0 from below: 0.5 x 0.8 = 0.4 for the
    // player, 0.8 x 0.75 = 0.6 for the carrier. The carrier row also sets upgrade 1 to 90, which
    // must not count. Rows with two tags check the order in which the rules are tried.
    const std::vector<PeriodCase> cases = {
        {"player", {Who::Player}, {}, 0.5f},
        {"player with upgrade 1 at 20", {Who::Player}, {{1, 20.0f}}, 0.4f},
        {"player ignores the carrier upgrade", {Who::Player}, {{4, 50.0f}}, 0.5f},
        {"player upgraded past 100 never goes below 0", {Who::Player}, {{1, 150.0f}}, 0.0f},
        {"carrier with upgrade 4 at 25", {Who::Carrier}, {{1, 90.0f}, {4, 25.0f}}, 0.6f},
        {"client with upgrade 6 at 50", {Who::Client}, {{6, 50.0f}}, 0.6f},
        {"self interactor is never upgraded", {Who::Plain}, {{1, 50.0f}, {4, 50.0f}}, 2.0f},
        {"player rule before client rule", {Who::Client, Who::Player}, {}, 0.5f},
        {"client rule before self rule", {Who::Plain, Who::Client}, {}, 1.2f},
        {"no kind at all", {}, {}, -1.0f},
    };
    for (const PeriodCase& test : cases) {
        SCOPED_TRACE(test.name);
        const Entity interactor = world.NewEntity();
        for (Who who : test.tags) {
            switch (who) {
                case Who::Player:
                    world.Add<PlayerInteractorTag>(interactor);
                    // A player carries the employee tag as well, so the player rule must be tried
                    // before the carrier rule; otherwise players would get 0.8 s instead of 0.5 s.
                    // GetOrAdd allows for the tag being there already.
                    world.GetOrAdd<EmployeeZoneInteractorTag>(interactor);
                    break;
                case Who::Carrier:
                    world.GetOrAdd<EmployeeZoneInteractorTag>(interactor);
                    break;
                case Who::Client:
                    world.Add<ClientZoneInteractorTag>(interactor);
                    break;
                case Who::Plain:
                    world.Add<SelfInteractorTag>(interactor);
                    break;
            }
        }
        // The whole map is replaced, so no upgrade of the previous case is left over.
        upgrades.values = test.upgrades;
        EXPECT_NEAR(MaxTimeUntilActivationWithUpgrades(world, interactor, timers), test.period,
                    1e-5f);
    }
}

// Zone type 1: player 0.5 s, carrier 0.8 s, client 1.2 s. With frames of 0.07 s a period of p
// activates every ceil(p / 0.07) frames, far from any rounding edge.
TEST_F(ZoneTimersTest, EachInteractorCountsItsOwnPeriodFromTheFrameItJoins) {
    // The upgrades bring the carrier's 0.8 s and the client's 1.2 s both to 0.6 s, so these two
    // must fire in the same frames although their bases differ.
    upgrades.values = {{1, 20.0f}, {4, 25.0f}, {6, 50.0f}};
    const Entity zone = MakeZone({});
    const Entity player = MakeInteractor({.who = Who::Player});
    const Entity carrier = MakeInteractor({.who = Who::Carrier});
    const Entity client = MakeInteractor({.who = Who::Client});
    StartZones();
    // Each countdown restarts from the full period, and the overshoot is dropped. Six frames make
    // 0.42 s, 0.02 s more than the player needs; if that were carried over, its fourth activation
    // would come in frame 22 instead of 23.
    Steps(60, 0.07f);
    // Joined in frame 0: 0.4 s -> every 6 frames, 0.6 s -> every 9 frames.
    EXPECT_EQ(ActivationFrames(zone, player),
              (std::vector<int>{5, 11, 17, 23, 29, 35, 41, 47, 53, 59}));
    EXPECT_EQ(ActivationFrames(zone, carrier), (std::vector<int>{8, 17, 26, 35, 44, 53}));
    EXPECT_EQ(ActivationFrames(zone, client), (std::vector<int>{8, 17, 26, 35, 44, 53}));
}

TEST_F(ZoneTimersTest, LeavingAndReenteringRestartsTheCountdownFromFull) {
    upgrades.values = {{1, 20.0f}};  // 0.4 s: every 6 frames of 0.07 s
    const Entity zone = MakeZone({});
    const Entity player = MakeInteractor({});
    StartZones();
    Steps(9, 0.07f);  // activated in frame 5, then 3 frames into the next countdown
    MoveTo(player, {5.0f, 0.0f, 0.0f});
    Step(0.07f);  // frame 9: ends
    EXPECT_FALSE(IsInteracting(zone, player));
    MoveTo(player, {0.0f, 0.0f, 0.0f});
    // Joining in frame 10 with a full countdown gives frames 15 and 21. Had the old countdown gone
    // on with its three remaining frames, the player would have been activated in frame 12.
    Steps(12, 0.07f);  // joins again in frame 10
    EXPECT_EQ(ActivationFrames(zone, player), (std::vector<int>{5, 15, 21}));
}

TEST_F(ZoneTimersTest, AFrameLongerThanThePeriodActivatesOnceAndCarriesNothingOver) {
    const Entity zone = MakeZone({});
    const Entity player = MakeInteractor({});  // 0.5 s
    StartZones();
    for (int i = 0; i < 3; ++i) {
        // One frame covers ten periods and still yields a single activation.
        Step(5.0f);
        EXPECT_EQ(Last(zone).activated, std::vector<Entity>{player});
    }
    // A full 0.5 s again: with frames of 0.15 s the fourth one fires.
    Steps(4, 0.15f);
    // Three frames of 0.15 s make 0.45 s, the fourth makes 0.6 s, so frame 6 fires. If the 4.5 s
    // left over from a long frame were credited, frame 3 would fire already.
    EXPECT_EQ(ActivationFrames(zone, player), (std::vector<int>{0, 1, 2, 6}));
}

TEST_F(ZoneTimersTest, PeriodsOfZeroOrNoneActivateEveryFrame) {
    upgrades.values = {{1, 100.0f}};
    const Entity zone = MakeZone({});
    const Entity player = MakeInteractor({});
    // This interactor matches no kind, so its period is -1. Like the player's 0 it has run out as
    // soon as it is set.
    const Entity unknown = MakeInteractor({.who = Who::Plain});
    StartZones();
    Steps(4);
    EXPECT_EQ(ActivationFrames(zone, player), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ActivationFrames(zone, unknown), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ZoneTimersTest, DestroyedInteractorsStayListedButAreNeverActivated) {
    upgrades.values = {{1, 100.0f}, {4, 100.0f}};  // both every frame
    const Entity zone = MakeZone({});
    const Entity player = MakeInteractor({});
    const Entity carrier = MakeInteractor({.who = Who::Carrier});
    StartZones();
    Step();
    // The carrier is destroyed while inside and so is not ended by walking out. Its entry stays in
    // the list, which means that code going through the list must expect dead entities.
    world.DelEntity(carrier);
    Steps(3);
    EXPECT_EQ(ActivationFrames(zone, carrier), std::vector<int>{0});
    EXPECT_EQ(ActivationFrames(zone, player), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Interacting(zone).size(), 2u);
}

TEST_F(ZoneTimersTest, CountdownsWaitWhileANextLevelIsEnteredAndOutsideGameplay) {
    const Entity zone = MakeZone({});
    const Entity player = MakeInteractor({});
    StartZones();
    Step(0.3f);  // joined, 0.2 s left
    const Entity nextLevel =
        Modules::Core::StateFactory::CreateState<Modules::Core::NextLevelState>(world);
    // The gameplay state still exists here, so the next level state has to stop the countdown by
    // itself. With 0.2 s left, a single counted frame of 0.3 s would fire.
    Steps(3, 0.3f);
    world.DelEntity(nextLevel);
    // The test holds no handle to the gameplay state, so it is looked up by its component.
    for (Entity state : world.AliveEntities()) {
        if (world.Has<Modules::Core::GamePlayState>(state)) {
            world.DelEntity(state);
        }
    }
    Steps(3, 0.3f);
    EXPECT_TRUE(ActivationFrames(zone, player).empty());
    // Losing the gameplay state stops the countdown but does not end an interaction that has
    // already begun.
    EXPECT_TRUE(IsInteracting(zone, player));

    Modules::Core::StateFactory::CreateState<Modules::Core::GamePlayState>(world);
    // One joining frame and two waits of three frames make this frame 7.
    Step(0.3f);
    EXPECT_EQ(ActivationFrames(zone, player), std::vector<int>{7}) << "the 0.2 s left were kept";
}

// A source that spawns into a storage by itself every 2 s (zone type 1).
class SelfSpawningSourceTest : public ZoneFixture {
protected:
    // The self-interactor tag makes the zone its own interactor. The storage id has to equal the
    // warehouse's inventory id, as this is how the source is tied to the storage that can hold it
    // back.
    Entity Source() {
        const Entity source = MakeZone({.name = "Source", .position = {20.0f, 0.0f, 0.0f}});
        auto& spawner = world.Add<ResourceSource>(source);
        spawner.SpawnedResourceTypeId = ResourceType::Supplies;
        spawner.SpawnPosition = platform::Ref<platform::SceneObject>(&ObjectOf(source));
        spawner.AutoSpawnEnabled = true;
        world.Add<SelfInteractorTag>(source);
        world.Add<ReferenceToResourceStorage>(source).StorageId = "warehouse";
        return source;
    }
    // A capacity of 1 can be filled with a single unit to block the source; -1 is used where the
    // storage must not hold it back.
    Entity Warehouse(int capacity) {
        const Entity warehouse = MakeZone({.name = "Warehouse",
                                           .type = 2,
                                           .inventory = true,
                                           .inventoryId = "warehouse",
                                           .capacity = capacity});
        world.Add<ResourceStorageForEmployeesTag>(warehouse);
        return warehouse;
    }
};

TEST_F(SelfSpawningSourceTest, ItActivatesItselfEveryAutoSpawnPeriodWhileUnlocked) {
    const Entity source = Source();
    Warehouse(-1);
    StartZones();
    Steps(21, 0.3f);  // 2 s: every 7 frames
    EXPECT_EQ(Interacting(source), std::vector<Entity>{source});
    EXPECT_EQ(ActivationFrames(source, source), (std::vector<int>{6, 13, 20}));

    ObjectOf(source).SetActive(false);
    // The lock comes after the source has joined itself, and neither ends the interaction nor
    // stops the countdown: frames 21 to 34 add activations in 27 and 34 to the three before.
    Steps(14, 0.3f);
    EXPECT_TRUE(world.Has<LockedTag>(source));
    EXPECT_EQ(ActivationFrames(source, source).size(), 5u)
        << "a locked zone keeps counting; its consumers ignore it";
}

TEST_F(SelfSpawningSourceTest, ALockedSourceDoesNotStartAndAFullStorageHoldsItBack) {
    const Entity source = Source();
    ObjectOf(source).SetActive(false);
    const Entity warehouse = Warehouse(1);
    StartZones(false);
    Step(0.3f);  // the level waits for its start; the lock is set meanwhile
    Modules::Core::StateFactory::CreateState<Modules::Core::GamePlayState>(world);
    // Ten frames make 3 s, longer than the 2 s period, so a source that had joined itself would
    // have been activated by now.
    Steps(10, 0.3f);
    EXPECT_TRUE(Interacting(source).empty()) << "a locked zone never joins itself";

    ObjectOf(source).SetActive(true);
    // The storage is filled before the first unlocked frame, so the source has no chance to fire
    // in between.
    Inventory(warehouse).AddResource(kSupplies, 1);
    Steps(10, 0.3f);
    EXPECT_TRUE(Lists(Last(source).blocked, source)) << "the storage it feeds is full";
    EXPECT_TRUE(ActivationFrames(source, source).empty());

    Inventory(warehouse).AddResource(kSupplies, -1);
    // Seven frames make 2.1 s: enough for one full period of 2 s, too short for a second.
    Steps(7, 0.3f);
    EXPECT_EQ(ActivationFrames(source, source).size(), 1u);
}

}  // namespace
}  // namespace arcade_tests
