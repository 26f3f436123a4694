// Zones lock while their scene object is inactive; an unlock request lifts the lock for the
// rest of its frame.
#include "zone_fixture.h"

namespace arcade_tests {
namespace {

class ZoneLockingTest : public ZoneFixture {};

TEST_F(ZoneLockingTest, AZoneIsLockedWhileItsObjectIsInactiveInTheHierarchy) {
    // The parent is switched instead of the zone's own object, so the lock has to follow the state
    // inherited through the hierarchy and not just the object's own flag.
    platform::SceneObject& parent = NewObject("Area", glm::vec3(0.0f));
    const Entity zone = MakeZone({});
    ObjectOf(zone).SetParent(&parent);
    StartZones();
    Step();
    EXPECT_FALSE(world.Has<LockedTag>(zone));

    parent.SetActive(false);
    Step();
    EXPECT_TRUE(world.Has<LockedTag>(zone)) << "an inactive parent locks the zone";
    // A second frame on an already locked zone must keep the lock, not toggle it.
    Step();
    EXPECT_TRUE(world.Has<LockedTag>(zone));

    parent.SetActive(true);
    Step();
    EXPECT_FALSE(world.Has<LockedTag>(zone));
}

TEST_F(ZoneLockingTest, AnUnlockRequestLiftsTheLockUntilTheNextLockingRun) {
    const Entity zone = MakeZone({});
    ObjectOf(zone).SetActive(false);
    StartZones();
    Step();
    ASSERT_TRUE(world.Has<LockedTag>(zone));

    // The object stays inactive, so the lifted lock can only come from this request. Once the
    // request is used up, the next frame locks the zone again.
    world.Add<UnlockedSignal>(zone).UnlockedDuringGameplay = true;
    Step();
    EXPECT_FALSE(world.Has<LockedTag>(zone));
    EXPECT_FALSE(world.Has<UnlockedSignal>(zone)) << "the request lasts one frame";
    Step();
    EXPECT_TRUE(world.Has<LockedTag>(zone)) << "its object is still inactive";
}

}  // namespace
}  // namespace arcade_tests
