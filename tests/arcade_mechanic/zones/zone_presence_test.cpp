// Who enters and leaves a zone: the inside and outside tests with their margin, the gameplay
// condition, leaving order and reserved sources.
#include "zone_fixture.h"

#include "arcade_mechanic/sources/resource_source.h"

namespace arcade_tests {
namespace {

// One row of a presence table. With joinFirst the row tests the rule for staying, without it the
// rule for entering, so the same position may rightly expect different answers.
struct PresenceCase {
    const char* name;
    bool joinFirst;      // the interactor stands at the zone's centre for a frame first
    glm::vec3 position;  // then stands here for a frame
    bool interacting;    // afterwards
};

class ZonePresenceTest : public ZoneFixture {
protected:
    // Runs each row in a world of its own. The interactor is created at the zone's position, but
    // without joinFirst no frame runs before it is moved, so the zone first sees it at the row's
    // position.
    void ExpectPresence(const ZoneSetup& zoneSetup, const std::vector<PresenceCase>& cases) {
        for (const PresenceCase& test : cases) {
            SCOPED_TRACE(test.name);
            Restart();
            const Entity zone = MakeZone(zoneSetup);
            const Entity player = MakeInteractor({.position = zoneSetup.position});
            StartZones();
            if (test.joinFirst) {
                Step();
                // Staying can only be judged for someone who is inside. A failure here returns
                // from the helper, so the remaining rows are not run.
                ASSERT_TRUE(IsInteracting(zone, player));
            }
            MoveTo(player, test.position);
            Step();
            EXPECT_EQ(IsInteracting(zone, player), test.interacting);
        }
    }
};

TEST_F(ZonePresenceTest, ASphereZoneTakesInOnItsRimAndLetsGoOnlyTenPercentBeyondIt) {
    // Radius 1 scaled by 2; the collider's centre offset plays no part.
    const ZoneSetup zone{.position = {10.0f, 0.0f, 0.0f},
                         .scale = glm::vec3(2.0f),
                         .radius = 1.0f,
                         .colliderCenter = {0.0f, 0.0f, 3.0f}};
    // The world radius is 1 x 2 = 2, so the rim is at x = 12 and the limit for leaving at 2.2, x =
    // 12.2. The point 12.1 is 2.1 away: too far to enter, near enough to stay. 12.22 is 2.22 away
    // and leaves. The diagonal point is 1.5 off on two axes, which a test per axis would accept,
    // but its distance is about 2.12.
    const std::vector<PresenceCase> cases = {
        {"on the rim it enters", false, {12.0f, 0.0f, 0.0f}, true},
        {"just beyond the rim it does not enter", false, {12.1f, 0.0f, 0.0f}, false},
        {"at 1.05 x radius it stays", true, {12.1f, 0.0f, 0.0f}, true},
        {"at 1.11 x radius it leaves", true, {12.22f, 0.0f, 0.0f}, false},
        {"diagonally beyond the rim it does not enter", false, {11.5f, 0.0f, 1.5f}, false},
    };
    ExpectPresence(zone, cases);
}

TEST_F(ZonePresenceTest, ABoxZoneTakesInWithinItsBoundsAndLetsGoWhenTheCollidersNoLongerMeet) {
    // Bounds from 9 to 11 on x; interactors have a radius of 0.25.
    const ZoneSetup zone{.position = {10.0f, 0.0f, 0.0f}, .box = glm::vec3(2.0f)};
    // Entering looks at the interactor's centre, staying at its collider. At 11.1 the collider
    // reaches back to 10.85, yet the centre is outside 11, so it does not enter. Once inside, 11.2
    // still overlaps (10.95 is below 11), while 11.3 reaches only to 11.05 and leaves.
    const std::vector<PresenceCase> cases = {
        {"inside the bounds it enters", false, {10.9f, 0.0f, 0.0f}, true},
        {"overlapping with its centre outside it does not enter",
         false,
         {11.1f, 0.0f, 0.0f},
         false},
        {"overlapping it stays", true, {11.2f, 0.0f, 0.0f}, true},
        {"clear of the bounds it leaves", true, {11.3f, 0.0f, 0.0f}, false},
    };
    ExpectPresence(zone, cases);
}

TEST_F(ZonePresenceTest, NobodyEntersOutsideGameplay) {
    const Entity zone = MakeZone({});
    const Entity player = MakeInteractor({});
    // The zones run without a gameplay state while the player already stands inside, so the
    // gameplay condition alone keeps it out.
    StartZones(false);
    Steps(3);
    EXPECT_TRUE(Interacting(zone).empty());
    EXPECT_TRUE(Last(zone).started.empty());

    // Adding the state is enough: the player joins in the next frame without having moved.
    Modules::Core::StateFactory::CreateState<Modules::Core::GamePlayState>(world);
    Step();
    EXPECT_EQ(Last(zone).started, std::vector<Entity>{player});
    EXPECT_TRUE(IsInteracting(zone, player));
    EXPECT_TRUE(world.Has<ZoneTimersAreRunningTag>(zone));
}

TEST_F(ZonePresenceTest, OfTwoInteractorsLeavingInOneFrameTheOtherIsEndedInTheNext) {
    const Entity zone = MakeZone({});
    const Entity first = MakeInteractor({});
    const Entity second = MakeInteractor({.who = Who::Carrier});
    StartZones();
    Step();
    ASSERT_EQ(Interacting(zone), (std::vector<Entity>{first, second}));

    MoveTo(first, {5.0f, 0.0f, 0.0f});
    MoveTo(second, {5.0f, 0.0f, 0.0f});
    // Both are out of range, but a zone reports a single ended interactor per frame. The one not
    // reported stays in the list, and the timers keep running for it.
    Step();
    ASSERT_TRUE(Last(zone).ended.has_value());
    EXPECT_EQ(*Last(zone).ended, second) << "the last one written wins";
    EXPECT_EQ(Interacting(zone), std::vector<Entity>{first});
    EXPECT_TRUE(world.Has<ZoneTimersAreRunningTag>(zone));

    // Nobody moves between the two frames. The first interactor is still out of range, so it is
    // found again and ended now.
    Step();
    ASSERT_TRUE(Last(zone).ended.has_value());
    EXPECT_EQ(*Last(zone).ended, first);
    EXPECT_TRUE(Interacting(zone).empty());
    EXPECT_FALSE(world.Has<ZoneTimersAreRunningTag>(zone)) << "the timers stop with nobody left";
    EXPECT_TRUE(
        world.Get<InteractionTimers>(zone).RemainingTimeUntilActivationPerInteractor.empty());
}

// A reservable source that carriers collect supplies from directly; its long periods keep it
// from firing during the test.
class ReservedSourceTest : public ZoneFixture {
protected:
    // The zone is reservable through canBeOccupied, and the tag marks it for direct collection.
    // Its spawn position is its own object, so no further scene object is needed.
    Entity Source() {
        const Entity source = MakeZone({.type = 2, .canBeOccupied = true});
        auto& spawner = world.Add<ResourceSource>(source);
        spawner.SpawnedResourceTypeId = ResourceType::Supplies;
        spawner.SpawnPosition = platform::Ref<platform::SceneObject>(&ObjectOf(source));
        world.Add<DirectCollectionSourceTag>(source);
        return source;
    }
    Entity Carrier(glm::vec3 position) {
        return MakeInteractor({.who = Who::Carrier,
                               .position = position,
                               .inventory = true,
                               .kinds = {ResourceType::Supplies}});
    }
    // Far enough from the source that whoever starts here does not join.
    const glm::vec3 away{6.0f, 0.0f, 0.0f};
};

TEST_F(ReservedSourceTest, TheFirstCarrierReservesItAndOnlyThePlayerJoinsUntilItLeaves) {
    const Entity source = Source();
    const Entity first = Carrier({0.0f, 0.0f, 0.0f});
    const Entity second = Carrier(away);
    const Entity player = MakeInteractor({.position = away});
    StartZones();
    Step();
    ASSERT_TRUE(world.Has<OccupiedForTaking>(source));
    EXPECT_EQ(world.Get<OccupiedForTaking>(source).InteractorEntity, first);

    // Both step into the zone in the same frame, while the first carrier still holds the
    // reservation. The different outcome therefore comes from who they are, not from when they
    // arrive.
    MoveTo(second, {0.2f, 0.0f, 0.0f});
    MoveTo(player, {-0.2f, 0.0f, 0.0f});
    Steps(3);
    EXPECT_EQ(Last(source).started, std::vector<Entity>{player})
        << "the player is always let in, the second carrier is not";
    EXPECT_EQ(world.Get<OccupiedForTaking>(source).InteractorEntity, first);

    // The handover is given two frames: the first ends the old carrier and drops the reservation,
    // and by the second the waiting carrier has joined and reserved without moving.
    MoveTo(first, away);
    Step();
    EXPECT_FALSE(world.Has<OccupiedForTaking>(source)) << "leaving releases the reservation";
    Step();
    EXPECT_TRUE(IsInteracting(source, second));
    ASSERT_TRUE(world.Has<OccupiedForTaking>(source));
    EXPECT_EQ(world.Get<OccupiedForTaking>(source).InteractorEntity, second);
}

TEST_F(ReservedSourceTest, ACarrierWithoutSpaceJoinsWithoutReserving) {
    const Entity source = Source();
    // With a capacity of 1 and one unit added before the zones start, the carrier has no room left
    // when it joins.
    const Entity full = MakeInteractor(
        {.who = Who::Carrier, .inventory = true, .kinds = {ResourceType::Supplies}, .capacity = 1});
    Inventory(full).AddResource(kSupplies, 1);
    StartZones();
    Step();
    EXPECT_EQ(Last(source).started, std::vector<Entity>{full});
    EXPECT_FALSE(world.Has<OccupiedForTaking>(source));
}

TEST_F(ReservedSourceTest, AReservationOfADestroyedCarrierBlocksNobody) {
    const Entity source = Source();
    const Entity first = Carrier({0.0f, 0.0f, 0.0f});
    const Entity second = Carrier(away);
    StartZones();
    Step();
    ASSERT_EQ(world.Get<OccupiedForTaking>(source).InteractorEntity, first);

    // The carrier is destroyed in place and never walks out, so the reservation is left naming a
    // dead entity. One frame must be enough for the second carrier to join and take it over.
    world.DelEntity(first);
    MoveTo(second, {0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_TRUE(IsInteracting(source, second));
    EXPECT_EQ(world.Get<OccupiedForTaking>(source).InteractorEntity, second);
}

}  // namespace
}  // namespace arcade_tests
