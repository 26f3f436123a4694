// The timed destroy and the wait timer inside a real ECS host (so they read the previous
// frame's time), short identifiers, the walking id order and the self-removing effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/container/container_host.h"
#include "core/ecs_host/ecs_startup.h"
#include "core/ecs_host/systems_provider.h"
#include "core/view_binding/scene_view.h"
#include "platform/render/particle_effect.h"
#include "shared/utils/utils.h"
#include "support/runtime_fixture.h"

namespace Modules::Shared {
namespace {

struct Keeper {};  // keeps an entity alive once its timer is gone

// Runs a callback each run, ahead of the two timer systems.
class CallbackSystem final : public platform::ecs::IRunSystem {
public:
    // Keeps a reference to the caller's function, not a copy, so a test can set or clear the
    // callback after the system was built. The function must outlive the system.
    explicit CallbackSystem(std::function<void(platform::ecs::World&)>& call) : _call(call) {}
    void Resolve(platform::ecs::Resolver& resolver) override { _world = &resolver.GetWorld(); }
    void Run() override {
        if (_call) {
            _call(*_world);
        }
    }

private:
    std::function<void(platform::ecs::World&)>& _call;
    platform::ecs::World* _world = nullptr;
};

// Supplies the host with one group of systems. The host finds it through _systemProviders, and
// `call` stays a member here so that tests can change it while the systems hold a reference to it.
class TimerProvider final : public platform::SceneComponent, public Core::ISystemsProvider {
public:
    std::function<void(platform::ecs::World&)> call;
    std::unique_ptr<platform::ecs::Systems> GetSystems(platform::ecs::World& world,
                                                       platform::ecs::Systems&,
                                                       platform::ecs::Systems&) override {
        auto group = std::make_unique<platform::ecs::Systems>(world, "Timers");
        // The callback comes first, so entities it creates are already seen by both timer systems
        // in the same run. With another order a timer set in the first frame would miss that
        // frame's run.
        group->Add<CallbackSystem>(call).Add<TimedDestructorSystem>().Add<WaitTimerSystem>();
        return group;
    }
};

// Builds an application container and an ECS host that stays inactive until Start(), so a test can
// install its callback before the first run. Doomed() and Waiting() create the two kinds of timed
// entity, either inside a callback or between frames.
class HostTimersTest : public testing_support::RuntimeFixture {
protected:
    // A power of two, so repeated subtraction is exact in float: 0.25 - 0.125 - 0.125 gives
    // exactly 0, which the boundary checks rely on.
    static constexpr float kDt = 0.125f;

    void SetUp() override {
        RuntimeFixture::SetUp();
        AddObject("App").AddComponent<Core::AppContainer>().Init();
        platform::SceneObject& object = AddObject("Ecs");
        // Inactive while it is being assembled, so the host does not start before its provider
        // list is filled in below.
        object.SetActive(false);
        host = &object.AddComponent<Core::EcsStartup>();
        provider = &object.AddComponent<TimerProvider>();
        host->_systemProviders = {platform::Ref<platform::Object>(provider)};
    }
    // The container instance is shared by the whole process and would otherwise leak into the next
    // test. The runtime itself lives until the fixture is destroyed, after this call.
    void TearDown() override { Core::AppContainer::ResetInstance(); }
    void Start() { host->GetObject().SetActive(true); }
    // Dereferences the host's world, so call it after Start() and a frame. Callbacks are handed
    // the world instead.
    platform::ecs::World& World() { return *host->GetWorld(); }
    // An entity bound to a new scene object, with a destroy delay.
    platform::ecs::Entity Doomed(platform::ecs::World& world, float delay,
                                 platform::Ref<platform::SceneObject>* object = nullptr) {
        platform::ecs::Entity entity = world.NewEntity();
        platform::SceneObject& view = AddObject("Doomed");
        world.Add<Core::SceneView>(entity).SceneObject =
            platform::Ref<platform::SceneObject>(&view);
        world.Add<DestroyTag>(entity).DestroyTime = delay;
        // The caller's reference lets a test see whether the scene object still exists after its
        // entity is gone.
        if (object != nullptr) {
            *object = platform::Ref<platform::SceneObject>(&view);
        }
        return entity;
    }
    platform::ecs::Entity Waiting(platform::ecs::World& world, float delay) {
        platform::ecs::Entity entity = world.NewEntity();
        // With a second component the entity outlives its timer, so a test can still ask whether
        // WaitTimer was removed.
        world.Add<Keeper>(entity);
        world.Add<WaitTimer>(entity).RemainingTime = delay;
        return entity;
    }

    Core::EcsStartup* host = nullptr;
    TimerProvider* provider = nullptr;
};

// Frames of 1/8 s; the first run of the host reads DeltaTime 0, each later run 1/8.
TEST_F(HostTimersTest, TimersSetInTheFirstFrameStartCountingInTheSecond) {
    platform::ecs::Entity doomed;
    platform::ecs::Entity waiting;
    platform::Ref<platform::SceneObject> object;
    // Clears itself at the end of its first call, so the two entities are created once and not
    // again in later frames.
    provider->call = [&](platform::ecs::World& world) {
        doomed = Doomed(world, 0.25f, &object);
        waiting = Waiting(world, 0.25f);
        provider->call = nullptr;
    };
    Start();
    // The values go 0.25, 0.25, 0.125, 0 over the three frames, because the first run subtracts
    // nothing. Both timers therefore end in the third frame and not in the second.
    Frame(kDt);
    EXPECT_FLOAT_EQ(World().Get<DestroyTag>(doomed).DestroyTime, 0.25f);
    EXPECT_FLOAT_EQ(World().Get<WaitTimer>(waiting).RemainingTime, 0.25f);
    Frame(kDt);
    EXPECT_FLOAT_EQ(World().Get<DestroyTag>(doomed).DestroyTime, 0.125f);
    EXPECT_FLOAT_EQ(World().Get<WaitTimer>(waiting).RemainingTime, 0.125f);
    EXPECT_TRUE(object);
    Frame(kDt);
    EXPECT_FALSE(World().IsAlive(doomed)) << "a delay that reaches exactly 0 is over";
    EXPECT_FALSE(object) << "the entity's scene object goes with it";
    // Stops here if the entity died, since the component queries below need a living one.
    ASSERT_TRUE(World().IsAlive(waiting));
    EXPECT_FALSE(World().Has<WaitTimer>(waiting));
    EXPECT_TRUE(World().Has<Keeper>(waiting)) << "only the timer is removed";
}

TEST_F(HostTimersTest, ANoDelayDestroyHappensInTheNextRunOfTheDestructor) {
    Start();
    // Gets past the first run and its zero delta, so the next run subtracts 0.125 and takes the
    // delay of 0 to -0.125. The test below covers the case where it stays at 0.
    Frame(kDt);
    Frame(kDt);
    platform::Ref<platform::SceneObject> object;
    // Created between frames, so the entity waits for the next frame's run.
    platform::ecs::Entity entity = Doomed(World(), 0.0f, &object);
    platform::ecs::Entity timer = Waiting(World(), 0.0f);
    EXPECT_TRUE(World().IsAlive(entity)) << "nothing happens before the group runs";
    Frame(kDt);
    EXPECT_FALSE(World().IsAlive(entity));
    EXPECT_FALSE(object);
    EXPECT_FALSE(World().Has<WaitTimer>(timer));
}

TEST_F(HostTimersTest, ANoDelayDestroyInTheFirstFrameStillHappensAtOnce) {
    platform::ecs::Entity entity;
    // The callback runs ahead of the destructor in the same group, so a single frame is enough to
    // create and remove the entity.
    provider->call = [&](platform::ecs::World& world) {
        entity = Doomed(world, 0.0f);
        provider->call = nullptr;
    };
    Start();
    Frame(kDt);
    EXPECT_FALSE(World().IsAlive(entity)) << "0 minus a zero delta is still 0";
}

// A change of timeScale shows up one frame late, because a run reads the delta of the frame
// before. The remaining time goes 1, 0.875, 0.8125, 0.75, 0.75.
TEST_F(HostTimersTest, TimersCountTheScaledTimeOfThePreviousFrame) {
    Start();
    Frame(kDt);
    platform::ecs::Entity waiting = Waiting(World(), 1.0f);
    Run().Clock().timeScale = 0.5f;
    Frame(kDt);  // reads the unscaled 1/8 of the frame before
    EXPECT_FLOAT_EQ(World().Get<WaitTimer>(waiting).RemainingTime, 0.875f);
    // Reads the half-speed frame before it: 0.125 * 0.5 = 0.0625, and 0.875 - 0.0625 = 0.8125.
    Frame(kDt);
    EXPECT_FLOAT_EQ(World().Get<WaitTimer>(waiting).RemainingTime, 0.8125f);
    Run().Clock().timeScale = 0.0f;
    // Still subtracts the 0.0625 of the last half-speed frame. The second paused frame is the
    // first to read a delta of 0 and leaves 0.75 unchanged.
    Frame(kDt);
    Frame(kDt);
    EXPECT_FLOAT_EQ(World().Get<WaitTimer>(waiting).RemainingTime, 0.75f) << "paused";
}

TEST(ShortUidTest, HasTheRequestedLengthWithinFourToThirtyTwoLowerCaseHexDigits) {
    // Pairs of requested and expected length. Requests below 4, negative ones included, give 4 and
    // those above 32 give 32; both limits are tested with their neighbours.
    const std::pair<int, size_t> cases[] = {{2, 4}, {40, 32}, {12, 12}, {-3, 4},  {0, 4},  {3, 4},
                                            {4, 4}, {5, 5},   {31, 31}, {32, 32}, {33, 32}};
    for (const auto& [length, expected] : cases) {
        const std::string uid = Extensions::GenerateShortUid("ignored", length);
        EXPECT_EQ(uid.size(), expected) << "length " << length;
        EXPECT_EQ(uid.find_first_not_of("0123456789abcdef"), std::string::npos) << uid;
    }
}

TEST(ShortUidTest, NewIdentifiersDoNotRepeatWhateverTheText) {
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        // Alternates between two texts, so identifiers derived from the text alone would collapse
        // to two entries. A repeat makes the set smaller than 500.
        seen.insert(Extensions::GenerateShortUid(i % 2 ? "same" : "", 12));
    }
    EXPECT_EQ(seen.size(), 500u);
}

// Reads the whole order the way a caller walks it: the current id, then Next() until it wraps.
std::vector<int> OneCycle(RandomIDShuffle& order) {
    // Takes the current id without advancing, then makes size - 1 steps. The order is left on its
    // last id, so the caller's following Next() wraps. The list must not be empty, as IDS[Current]
    // is read first.
    std::vector<int> ids = {order.IDS[order.Current]};
    for (size_t i = 1; i < order.IDS.size(); ++i) {
        ids.push_back(order.Next());
    }
    return ids;
}

TEST(WalkingIdOrderTest, EachCycleVisitsEveryIdOnceAndThenReshuffles) {
    RandomIDShuffle order(6);
    EXPECT_EQ(order.Current, 0);
    bool reordered = false;
    std::vector<int> previous;
    for (int cycle = 0; cycle < 30; ++cycle) {
        std::vector<int> ids = OneCycle(order);
        std::vector<int> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "cycle " << cycle;
        // One differing pair of neighbouring cycles is enough, since a shuffle may by chance
        // repeat the previous order. The first cycle has nothing to compare with.
        reordered = reordered || (!previous.empty() && ids != previous);
        previous = ids;
        // This step wraps and reshuffles. It skips no id, because the next OneCycle() starts by
        // reading the same first entry through Current.
        const int first = order.Next();
        EXPECT_EQ(order.Current, 0) << "after the last id the order starts over";
        EXPECT_EQ(first, order.IDS[0]);
    }
    EXPECT_TRUE(reordered) << "the order is shuffled again after each cycle";
}

TEST(WalkingIdOrderTest, AnIdListIsShuffledAsGiven) {
    RandomIDShuffle order(std::vector<int>{10, 20, 30, 40});
    std::vector<int> ids = OneCycle(order);
    // Sorted before comparing, because the order is random and just the set of ids is fixed.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{10, 20, 30, 40}));

    // With one id each step wraps straight back to it. An empty order has nothing to index and
    // answers 0.
    RandomIDShuffle single(1);
    EXPECT_EQ(single.Next(), 0);
    EXPECT_EQ(single.Next(), 0);
    RandomIDShuffle none(0);
    EXPECT_EQ(none.Next(), 0);
}

class EffectRemovalTest : public testing_support::RuntimeFixture {};

// Three frames make 0.375 s, short of the 0.5 s duration, and two more make 0.625 s, past it. The
// gap on both sides keeps the check independent of the exact frame of removal.
TEST_F(EffectRemovalTest, TheEffectsObjectIsDestroyedAfterItsDuration) {
    platform::SceneObject& object = AddObject("Sparks");
    // Inactive until the effect and the reference to it are set, so the component starts with both
    // in place.
    object.SetActive(false);
    auto& effect = object.AddComponent<platform::ParticleEffect>();
    effect.duration = 0.5f;
    object.AddComponent<PSAutoDestroy>()._particleSystem =
        platform::Ref<platform::ParticleEffect>(&effect);
    object.SetActive(true);
    platform::Ref<platform::SceneObject> ref(&object);
    Frames(3, 0.125f);
    EXPECT_TRUE(ref);
    Frames(2, 0.125f);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace Modules::Shared
