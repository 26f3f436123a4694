/*
 * Checks how the ECS host builds its world and system groups when it is enabled, runs them each
 * frame and tears them down when disabled. Test providers hand over systems that record what they
 * see, and the tests compare these records after stepping frames. A host needs an initialised app
 * container before it is activated; without one it builds nothing and goes back to the boot scene.
 * Hosts are therefore made on an inactive object, given their providers and then switched on.
 */
#include "core/ecs_host/ecs_startup.h"

#include <gtest/gtest.h>

#include "core/container/container_host.h"
#include "core/core_types.h"
#include "core/ecs_host/systems_provider.h"
#include "platform/device/vibration.h"
#include "platform/log/log.h"
#include "platform/prefs/preference_store.h"
#include "support/runtime_fixture.h"

namespace Modules::Core {
namespace {

struct Ping {};
struct SharedThing {
    int value = 0;
};

// Records what the provided systems see; each provider call makes new systems.
struct Observations {
    // The three lists grow together, one entry for each run of a system. Systems from the same
    // provider share them.
    std::vector<float> deltaTimes;
    std::vector<float> times;
    std::vector<size_t> pingsSeen;
    int calls = 0;
};

class ObservingSystem : public platform::ecs::IRunSystem {
public:
    explicit ObservingSystem(Observations& seen) : _seen(seen) {}
    void Resolve(platform::ecs::Resolver& resolver) override {
        // The time service is required, while the shared object is optional and leaves a null
        // pointer when no provider has injected it.
        _time = &resolver.Inject<TimeService>();
        _pings = &resolver.Filter<Ping>().End();
        _shared = resolver.TryInject<SharedThing>();
    }
    void Run() override {
        // Read while the group is running, so the values are those left by the time system at the
        // end of the previous run.
        _seen.deltaTimes.push_back(_time->DeltaTime);
        _seen.times.push_back(_time->Time);
        _seen.pingsSeen.push_back(_pings->Count());
    }
    SharedThing* Shared() const { return _shared; }

private:
    Observations& _seen;
    TimeService* _time = nullptr;
    platform::ecs::Filter* _pings = nullptr;
    SharedThing* _shared = nullptr;
};

class TestProvider : public platform::SceneComponent, public ISystemsProvider {
public:
    Observations seen;
    SharedThing shared;
    bool inject = false;
    // Plain pointers to systems owned by the groups. They are valid only while the host stays
    // built.
    std::vector<ObservingSystem*> made;

    std::unique_ptr<platform::ecs::Systems> GetSystems(
        platform::ecs::World& world, platform::ecs::Systems& endFrame,
        platform::ecs::Systems& mainSystems) override {
        ++seen.calls;
        // The cleanup goes into the end-frame group, behind the providers' groups, so a Ping is
        // seen by their systems before it is removed.
        endFrame.OneFrame<Ping>();
        if (inject) {
            mainSystems.Inject(shared);
        }
        auto group = std::make_unique<platform::ecs::Systems>(world, "Test");
        auto system = std::make_unique<ObservingSystem>(seen);
        // The pointer is noted before the move, after which the local variable is empty.
        made.push_back(system.get());
        group->Add(std::move(system));
        return group;
    }
};

// Writes two values a frame, flushing after each, as two systems saving their own data would.
class WritingSystem : public platform::ecs::IRunSystem {
public:
    // Asks for a flush twice in each run, so two frames make four requests that the host is
    // expected to merge.
    void Run() override {
        platform::PreferenceStore& prefs = platform::Runtime::Current().Prefs();
        ++_frame;
        prefs.SetInt("coins", _frame);
        prefs.Flush();
        prefs.SetInt("coins counted", _frame);
        prefs.Flush();
    }

private:
    int _frame = 0;
};

class WritingProvider : public platform::SceneComponent, public ISystemsProvider {
public:
    std::unique_ptr<platform::ecs::Systems> GetSystems(platform::ecs::World& world,
                                                       platform::ecs::Systems&,
                                                       platform::ecs::Systems&) override {
        auto group = std::make_unique<platform::ecs::Systems>(world, "Writing");
        group->Add(std::make_unique<WritingSystem>());
        return group;
    }
};

class EcsStartupTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RegisterCoreTypes();
    }
    void TearDown() override {
        AppContainer::ResetInstance();
        SceneContainer::ResetInstance();
    }
    // Without this, activating a host ends in a return to the boot scene instead of a built world.
    void MakeAppContainer() { AddObject("App").AddComponent<AppContainer>().Init(); }
    // A host on an inactive object, so tests fill its lists before it builds.
    EcsStartup& MakeHost() {
        platform::SceneObject& object = AddObject("Host");
        object.SetActive(false);
        return object.AddComponent<EcsStartup>();
    }
};

TEST_F(EcsStartupTest, WithoutTheAppContainerItWarnsVibratesAndReturnsToBoot) {
    platform::LogCapture log;
    // Leaves the boot scene first, since otherwise the return to it could not be noticed at the
    // end of the test.
    Run().Scenes().LoadSceneNow(1);
    EcsStartup& host = MakeHost();
    // The count is static, so only the difference matters.
    int vibrations = platform::Vibration::Count();
    host.GetObject().SetActive(true);
    EXPECT_FALSE(host.IsBuilt());
    EXPECT_EQ(platform::Vibration::Count(), vibrations + 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning,
                        "<color=darkblue>Halvern:</color> App container not initialized, resolved "
                        "via init scene load\nHelp: "),
              1);
    // The scene change is checked after a frame, which gives the requested load time to happen.
    Frame();
    EXPECT_EQ(Run().Scenes().ActiveScene()->Name(), "boot");
}

TEST_F(EcsStartupTest, GroupsHoldProvidersThenTheEndFrameGroupThenTheTimeSystem) {
    MakeAppContainer();
    EcsStartup& host = MakeHost();
    auto& provider = host.GetObject().AddComponent<TestProvider>();
    auto& notAProvider = host.GetObject().AddComponent<platform::SceneComponent>();
    // The null entry and the component that provides no systems must both be passed over, leaving
    // the two entries of the real provider.
    host._systemProviders = {platform::Ref<platform::Object>(&provider), nullptr,
                             platform::Ref<platform::Object>(&notAProvider),
                             platform::Ref<platform::Object>(&provider)};
    host.GetObject().SetActive(true);
    ASSERT_TRUE(host.IsBuilt());
    EXPECT_EQ(provider.seen.calls, 2) << "a provider listed twice is asked twice";
    EXPECT_NE(provider.made[0], provider.made[1]);
    EXPECT_EQ(host.UpdateSystems()->Name(), "UpdateSystems");
    // The time system stands last, which is why the other systems of this group work with the time
    // of the frame before.
    EXPECT_EQ(
        host.UpdateSystems()->MemberLabels(),
        (std::vector<std::string>{"Test", "Test", "UpdateSystemsEndFrame", "FrameTimeSystem"}));
    // No providers are listed for the other two groups, so they hold just their own closing
    // members.
    EXPECT_EQ(host.PhysicsStepSystems()->MemberLabels(),
              (std::vector<std::string>{"PhysicsStepSystemsEndFrame", "FixedTimeSystem"}));
    EXPECT_EQ(host.AfterUpdateSystems()->MemberLabels(),
              (std::vector<std::string>{"AfterUpdateSystemsEndFrame"}));
    // Index 5 follows from the flattened order: a group label and its system for each of the two
    // provider calls take 0 to 3, the end-frame group is 4, and its first member is 5.
    EXPECT_EQ(host.UpdateSystems()->FlattenedLabels().at(5), "OneFrame<Ping>");
}

TEST_F(EcsStartupTest, SystemsReadThePreviousFramesTimeAndOneFrameComponentsLastOneRun) {
    MakeAppContainer();
    EcsStartup& host = MakeHost();
    auto& provider = host.GetObject().AddComponent<TestProvider>();
    host._systemProviders = {platform::Ref<platform::Object>(&provider)};
    host.GetObject().SetActive(true);
    platform::ecs::World& world = *host.GetWorld();
    world.Add<Ping>(world.NewEntity());  // as a callback between group runs would
    // The first two steps differ, so a system that read the current frame's time would record 0.1
    // first instead of 0.
    Frame(0.1f);
    Frame(0.05f);
    Frame(0.05f);
    EXPECT_EQ(provider.seen.deltaTimes, (std::vector<float>{0.0f, 0.1f, 0.05f}));
    EXPECT_FLOAT_EQ(provider.seen.times[0], 0.0f);
    // The third run has seen the first two steps, 0.1 and 0.05, but not yet its own.
    EXPECT_FLOAT_EQ(provider.seen.times[2], 0.15f);
    // The Ping was added before the first run and is removed at its end, so later runs find none.
    EXPECT_EQ(provider.seen.pingsSeen, (std::vector<size_t>{1, 0, 0}));
}

TEST_F(EcsStartupTest, InjectionsReachOnlyTheirOwnMainGroup) {
    MakeAppContainer();
    EcsStartup& host = MakeHost();
    auto& injecting = host.GetObject().AddComponent<TestProvider>();
    injecting.inject = true;
    auto& after = host.GetObject().AddComponent<TestProvider>();
    // The provider that injects comes second, which shows that systems are resolved only after the
    // whole list has been asked.
    host._systemProviders = {platform::Ref<platform::Object>(&after),
                             platform::Ref<platform::Object>(&injecting)};
    host._afterUpdateSystemProviders = {platform::Ref<platform::Object>(&after)};
    host.GetObject().SetActive(true);
    // The first system was made for the update list and the second for the after-update list.
    ASSERT_EQ(after.made.size(), 2u);
    EXPECT_EQ(after.made[0]->Shared(), &injecting.shared) << "same list, earlier provider";
    EXPECT_EQ(after.made[1]->Shared(), nullptr) << "another main group";
}

TEST_F(EcsStartupTest, DisablingTearsDownAndEnablingBuildsAFreshWorld) {
    MakeAppContainer();
    EcsStartup& host = MakeHost();
    auto& provider = host.GetObject().AddComponent<TestProvider>();
    host._systemProviders = {platform::Ref<platform::Object>(&provider)};
    host.GetObject().SetActive(true);
    // Leaves an entity in the old world, so that the count of 0 further down proves that a new one
    // was made.
    host.GetWorld()->NewEntity();
    host.SetEnabled(false);
    EXPECT_FALSE(host.IsBuilt());
    EXPECT_EQ(host.UpdateSystems(), nullptr);
    // A frame passes while the host is disabled, and it must get by without the groups that were
    // torn down.
    Frame();
    host.SetEnabled(true);
    ASSERT_TRUE(host.IsBuilt());
    EXPECT_EQ(host.GetWorld()->EntityCount(), 0u);
    // One call for each build: the systems are made again, not kept from the first time.
    EXPECT_EQ(provider.seen.calls, 2);
}

TEST_F(EcsStartupTest, TheWritesOfOneFrameReachTheStoreInOneCommit) {
    MakeAppContainer();
    EcsStartup& host = MakeHost();
    auto& provider = host.GetObject().AddComponent<WritingProvider>();
    host._systemProviders = {platform::Ref<platform::Object>(&provider)};
    host.GetObject().SetActive(true);
    platform::PreferenceStore& prefs = Run().Prefs();
    const int64_t before = prefs.CommitCount();
    Frame();
    Frame();
    // Two frames with two flushes each would give 4 commits if every flush were written at once.
    EXPECT_EQ(prefs.CommitCount() - before, 2) << "one commit a frame, not one a flush";
    // Merging the flushes must not lose values: both keys hold the number of the second frame.
    EXPECT_EQ(prefs.GetInt("coins", 0), 2);
    EXPECT_EQ(prefs.GetInt("coins counted", 0), 2);
}

TEST_F(EcsStartupTest, TheSceneContainerIsInitialisedBeforeTheWorld) {
    MakeAppContainer();
    EcsStartup& host = MakeHost();
    auto& scene = host.GetObject().AddComponent<SceneContainer>();
    // Assigned while the host is inactive, because the scene container is initialised as part of
    // the build.
    host.sceneContainer = platform::Ref<ContainerHost>(&scene);
    host.GetObject().SetActive(true);
    EXPECT_EQ(SceneContainer::Instance(), &scene);
    EXPECT_TRUE(scene.IsInstalled());
}

}  // namespace
}  // namespace Modules::Core
