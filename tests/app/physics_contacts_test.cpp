// Contacts and trigger entries of a level built from designer data reach the systems as one-frame
// components that name the other entity. The level (tests/fixtures/physics_contacts) pushes a
// ball through a trigger gate into a block; it is loaded by the real level spawner in a host
// whose providers are the physics-event module's asset and a recorder that only this test
// registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/runner.h"
#include "core/container/container_host.h"
#include "core/ecs_host/ecs_startup.h"
#include "core/ecs_host/systems_provider.h"
#include "core/level_loading/level_components.h"
#include "core/physics_events/physics_events.h"
#include "core/view_binding/scene_view.h"
#include "platform/app/runtime.h"
#include "platform/physics/physics_body.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/scene_component.h"
#include "support/temp_dir.h"

namespace app {
namespace {

using Modules::Core::Collidied;
using Modules::Core::SceneView;
using Modules::Core::Triggered;
using platform::ecs::Entity;
using platform::ecs::World;

// Falls back to "nothing" when the entity is dead, has no SceneView or its scene object is gone.
// The test searches the recorded lines for that word, so an event whose other side cannot be
// resolved shows up as a failure.
std::string NameOf(World& world, Entity entity) {
    if (world.IsAlive(entity) && world.Has<SceneView>(entity)) {
        if (platform::SceneObject* object = world.Get<SceneView>(entity).SceneObject.Get()) {
            return object->Name();
        }
    }
    return "nothing";
}

// Writes "<name> hit <other>" and "<name> triggered by <other>" for every event it sees.
class RecordContacts final : public platform::ecs::IRunSystem {
public:
    // Keeps a reference to the vector, so the owner of the lines has to outlive this system.
    explicit RecordContacts(std::vector<std::string>& lines) : _lines(lines) {}
    // Stores the world and the two filters for Run, which dereferences them without a check and so
    // relies on Resolve having been called first.
    void Resolve(platform::ecs::Resolver& resolver) override {
        _world = &resolver.GetWorld();
        _collided = &resolver.Filter<Collidied>().End();
        _triggered = &resolver.Filter<Triggered>().End();
    }
    // Adds a line for each event component present at the time of the call. A component that
    // stayed for a second frame would be written twice, which is how the exact counts in the test
    // catch it.
    void Run() override {
        for (Entity entity : *_collided) {
            _lines.push_back(NameOf(*_world, entity) + " hit " +
                             NameOf(*_world, _world->Get<Collidied>(entity).Other));
        }
        for (Entity entity : *_triggered) {
            _lines.push_back(NameOf(*_world, entity) + " triggered by " +
                             NameOf(*_world, _world->Get<Triggered>(entity).Other));
        }
    }

private:
    std::vector<std::string>& _lines;
    World* _world = nullptr;
    platform::ecs::Filter* _collided = nullptr;
    platform::ecs::Filter* _triggered = nullptr;
};

// Brings the recorder into the host as a systems provider. It owns the lines, so the test can read
// them from the component after the frames have run.
class TestContactRecorder final : public platform::SceneComponent,
                                  public Modules::Core::ISystemsProvider {
public:
    std::vector<std::string> lines;
    std::unique_ptr<platform::ecs::Systems> GetSystems(World& world, platform::ecs::Systems&,
                                                       platform::ecs::Systems&) override {
        auto group = std::make_unique<platform::ecs::Systems>(world, "ContactRecorder");
        group->Add<RecordContacts>(lines);
        return group;
    }
};

// Sets its object's body moving when it starts.
class TestPushOnStart final : public platform::SceneComponent {
public:
    glm::vec3 velocity{0.0f};

    // Exposes the velocity under its name, so that scene or level data can set it.
    template <class V>
    void Fields(V& v) {
        v("velocity", velocity);
    }
    // Does nothing on an object without a PhysicsBody.
    void Start() override {
        if (auto* body = GetObject().GetComponent<platform::PhysicsBody>()) {
            body->SetVelocity(velocity);
        }
    }
};

// The registry outlives a single test while SetUp runs for each one, so the flag keeps the two
// types from being registered twice in one process.
void RegisterTestPieces() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        platform::reflect::TypeRegistry::Register<TestContactRecorder>("TestContactRecorder");
        platform::reflect::TypeRegistry::Register<TestPushOnStart>("TestPushOnStart");
    }
}

class PhysicsContactsTest : public ::testing::Test {
protected:
    // Types are registered before the scene is loaded because no code here adds the recorder or
    // the pusher to an object: they are created from data by their registered names.
    void SetUp() override {
        RegisterAllTypes();
        RegisterTestPieces();
        platform::RuntimeSettings settings;
        settings.assetsDir = std::string(TEST_FIXTURES_DIR) + "/physics_contacts";
        settings.dataDir = dir.Path();
        settings.deterministicLoads = true;
        runtime = std::make_unique<platform::Runtime>(settings);
        runtime->Scenes().LoadSceneNow(0);
    }
    // The runtime is destroyed first, while both containers still exist. Resetting them afterwards
    // keeps their shared instances from carrying over into another test.
    void TearDown() override {
        runtime.reset();
        Modules::Core::AppContainer::ResetInstance();
        Modules::Core::SceneContainer::ResetInstance();
    }
    // Looks in the scene that is active at the time of the call, so the result is null before the
    // wanted scene has loaded.
    platform::SceneObject* Find(const std::string& path) {
        platform::Scene* scene = runtime->Scenes().ActiveScene();
        return scene ? scene->Find(path) : nullptr;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Frame(1.0f / 60.0f);
        }
    }

    // Declared before the runtime, so the data folder is also destroyed after it.
    testing_support::TempDir dir;
    std::unique_ptr<platform::Runtime> runtime;
};

TEST_F(PhysicsContactsTest, ABallPushedThroughAGateIntoABlockReportsEachEventWithTheOtherEntity) {
    Frames(60);  // boot, then the contacts scene
    platform::SceneObject* host = Find("Ecs");
    ASSERT_NE(host, nullptr) << "the boot scene loads the contacts scene";
    World& world = *host->GetComponent<Modules::Core::EcsStartup>()->GetWorld();
    // Asks for level 0 by putting a signal component on a new entity. The level is spawned during
    // the frames that follow, not by this line.
    world.Add<Modules::Core::SpawnLevelSignal>(world.NewEntity()).LevelID = 0;
    // Three seconds of game time at 1/60 s a frame, for the ball to pass the gate and reach the
    // block.
    Frames(180);

    const std::vector<std::string>& lines = host->GetComponent<TestContactRecorder>()->lines;
    auto seen = [&](const std::string& line) {
        return std::count(lines.begin(), lines.end(), line);
    };
    // One trigger entry and one contact give four lines, since both entities of a pair receive an
    // event naming the other. A count of 0 means a side was not told, and 2 that an event lasted
    // too long or happened again.
    EXPECT_EQ(seen("Ball triggered by Gate"), 1);
    EXPECT_EQ(seen("Gate triggered by Ball"), 1);
    EXPECT_EQ(seen("Ball hit Block"), 1) << "each event is seen in one frame only";
    EXPECT_EQ(seen("Block hit Ball"), 1);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("nothing"), std::string::npos)
            << line << ": the other side is a bound entity of the level";
    }
}

}  // namespace
}  // namespace app
