// Cameras in a running game scene: follow templates spawned with a level make camera 0 follow
// the last of them, late switch requests wait a frame, and the main camera's brain takes the
// live virtual camera's placement.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/container/container_host.h"
#include "core/core_types.h"
#include "core/ecs_host/ecs_startup.h"
#include "core/level_loading/level_components.h"
#include "core/level_loading/level_spawner_provider.h"
#include "platform/render/render_components.h"
#include "platform/render/virtual_camera.h"
#include "shared/cameras/cameras.h"
#include "shared/shared_types.h"
#include "support/runtime_fixture.h"

namespace Modules::Shared {
namespace {

// Creates a switch request after the camera systems have run, when armed.
class LateSwitchProvider final : public platform::SceneComponent, public Core::ISystemsProvider {
public:
    // A negative value means nothing is pending. A test sets an id of 0 or more, and the next run
    // of the system turns it into one request and puts -1 back.
    int armedId = -1;

    // Works on the provider's own armedId through a reference, so a test can arm it after the
    // systems were built. The provider therefore has to outlive this system.
    class Request final : public platform::ecs::IRunSystem {
    public:
        explicit Request(int& id) : _id(id) {}
        void Resolve(platform::ecs::Resolver& resolver) override { _world = &resolver.GetWorld(); }
        void Run() override {
            // The id is cleared as soon as the request is made. Without that, each later frame
            // would add another request and the tests could not tell which frame applied it.
            if (_id >= 0) {
                _world->Add<SwitchCameraSignal>(_world->NewEntity()).CameraId = _id;
                _id = -1;
            }
        }

    private:
        int& _id;
        platform::ecs::World* _world = nullptr;
    };

    // Neither of the two passed groups is used. The system's place after the camera systems comes
    // solely from this provider standing last in the host's provider list.
    std::unique_ptr<platform::ecs::Systems> GetSystems(platform::ecs::World& world,
                                                       platform::ecs::Systems&,
                                                       platform::ecs::Systems&) override {
        auto group = std::make_unique<platform::ecs::Systems>(world, "LateSwitch");
        group->Add<Request>(armedId);
        return group;
    }
};

// Builds a small game scene around the real host: two virtual cameras bound to ids 0 and 1, one
// level with two follow templates, and the providers under test. The tests then advance it frame
// by frame and look at the signals left in the world and at which camera is enabled.
class CameraSceneTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Core::RegisterCoreTypes();
        RegisterSharedTypes();
        // The order of the children matters: Hero comes after Scout, and the follow test expects
        // the last template to win.
        dir.Write("levels/chase.json", R"({"name": "Chase", "children": [
            {"name": "Scout", "position": [1, 0, 0], "components": [{"type": "CameraFollowTemplate"}]},
            {"name": "Hero", "position": [4, 0, 2], "components": [{"type": "CameraFollowTemplate"}]}]})");
        platform::RuntimeSettings settings;
        settings.assetsDir = dir.Path();
        settings.deterministicLoads = true;
        runtime = std::make_unique<platform::Runtime>(settings);
        runtime->Scenes().LoadSceneNow(0);
        // The container is needed before the host starts, because the follow provider asks for it
        // when it builds its systems and goes back to the boot scene when there is none.
        AddObject("App").AddComponent<Core::AppContainer>().Init();

        for (int id : {0, 1}) {
            auto& camera =
                AddObject("Camera" + std::to_string(id)).AddComponent<platform::VirtualCamera>();
            cameras[id] = &camera;
        }
        platform::SceneObject& ecs = AddObject("Ecs");
        // The object stays inactive while its components are added and wired, so the host does not
        // start before its provider list is filled.
        ecs.SetActive(false);
        host = &ecs.AddComponent<Core::EcsStartup>();
        auto& bindings = ecs.AddComponent<CameraBindings>();
        bindings.Cameras = {{0, platform::Ref<platform::VirtualCamera>(cameras[0])},
                            {1, platform::Ref<platform::VirtualCamera>(cameras[1])}};
        auto& levels = ecs.AddComponent<Core::LevelSpawnerProvider>();
        auto collection = std::make_shared<Core::LevelsCollection>();
        collection->Levels = {"levels/chase"};
        levels._levels = platform::AssetRef<Core::LevelsCollection>{"levels", collection};
        auto& utils = ecs.AddComponent<CameraUtilsProvider>();
        utils._cameraBindings = platform::Ref<CameraBindings>(&bindings);
        late = &ecs.AddComponent<LateSwitchProvider>();
        // The order sets the timing the tests check. The camera utilities, which apply switches,
        // come before the follow service and the late provider, so a request made by either of
        // those is seen one frame later.
        host->_systemProviders = {
            platform::Ref<platform::Object>(&levels), platform::Ref<platform::Object>(&utils),
            platform::Ref<platform::Object>(&follow), platform::Ref<platform::Object>(late)};
        ecs.SetActive(true);
    }
    void TearDown() override {
        // The runtime goes first, while the container instance and the providers its scene refers
        // to still exist. The instance is then cleared so that the next test starts without a
        // container.
        runtime.reset();
        Core::AppContainer::ResetInstance();
    }
    platform::ecs::World& World() { return *host->GetWorld(); }
    template <class T>
    size_t Count() {
        return World().GetPool<T>().Count();
    }
    // Asks for the level once and then runs up to 40 frames of 0.125 s, which is 5 s of game time.
    // The loop stops in the very frame that shows the spawned signal, so a caller can check what
    // that frame left behind before anything else has run.
    void SpawnLevel() {
        World().Add<Core::SpawnLevelSignal>(World().NewEntity());
        for (int frame = 0; frame < 40 && Count<Core::LevelSpawnedSignal>() == 0; ++frame) {
            Frame(0.125f);
        }
        ASSERT_EQ(Count<Core::LevelSpawnedSignal>(), 1u);
    }

    // Belongs to the fixture and not to a scene object, so it is destroyed after TearDown has
    // dropped the runtime whose host refers to it.
    CameraFollowServiceProvider follow;
    Core::EcsStartup* host = nullptr;
    LateSwitchProvider* late = nullptr;
    // The index in this array is also the id the camera is bound under.
    platform::VirtualCamera* cameras[2] = {};
};

TEST_F(CameraSceneTest, EveryBoundCameraGetsAnEntityWithItsId) {
    auto& pool = World().GetPool<VirtualCamera>();
    ASSERT_EQ(pool.Count(), 2u);
    for (int id : {0, 1}) {
        // Relies on the pool listing its entities in the order of the bindings, so that entry 0
        // carries id 0.
        const VirtualCamera& bound = pool.Get(pool.Entities()[id]);
        EXPECT_EQ(bound.id, id);
        EXPECT_EQ(bound.Camera.Get(), cameras[id]);
    }
}

// Two templates lead to two targets and two follow requests, and each request is paired with each
// target, which gives four switch signals. All four name camera 0, and the last one carries Hero.
TEST_F(CameraSceneTest, FollowTemplatesSpawnedWithALevelMakeCameraZeroFollowTheLastOfThem) {
    SpawnLevel();
    platform::SceneObject* level = ActiveScene().Find("Chase");
    ASSERT_NE(level, nullptr);
    platform::ecs::World& world = World();
    ASSERT_EQ(Count<CameraTarget>(), 2u);
    for (platform::ecs::Entity entity : world.GetPool<CameraTarget>().Entities()) {
        platform::SceneObject* target = world.Get<CameraTarget>(entity).Target.Get();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->Parent(), level) << "each template targets its own object";
        EXPECT_TRUE(world.Has<Core::LevelEntityTag>(entity));
    }
    EXPECT_EQ(Count<CameraFollowSignal>(), 0u) << "the follow requests last one frame";
    EXPECT_EQ(Count<SwitchCameraSignal>(), 4u) << "each of the two requests, for each target";
    EXPECT_TRUE(cameras[1]->Enabled()) << "switch requests of this frame wait for the next";

    // The switch system now consumes all four signals in one run. Only the last one's targets
    // remain: Hero to follow, and an empty look-at.
    Frame(0.125f);
    EXPECT_EQ(Count<SwitchCameraSignal>(), 0u);
    EXPECT_TRUE(cameras[0]->Enabled());
    EXPECT_FALSE(cameras[1]->Enabled());
    EXPECT_EQ(cameras[0]->follow.Get(), level->Find("Hero"));
    EXPECT_EQ(cameras[0]->lookAt.Get(), nullptr);
}

TEST_F(CameraSceneTest, ASwitchRequestedAfterTheSwitchSystemIsAppliedInTheNextFrame) {
    // A frame without any request leaves both cameras as they were, enabled.
    Frame(0.125f);
    late->armedId = 1;
    // The switch system has already run in this frame when the request is created, so the signal
    // is still in the world and camera 0 is still on.
    Frame(0.125f);
    EXPECT_EQ(Count<SwitchCameraSignal>(), 1u);
    EXPECT_TRUE(cameras[0]->Enabled());
    Frame(0.125f);
    EXPECT_FALSE(cameras[0]->Enabled());
    EXPECT_TRUE(cameras[1]->Enabled());

    late->armedId = 9;
    // Two frames are needed again: the first creates the request for id 9, the second applies it.
    Frame(0.125f);
    Frame(0.125f);
    EXPECT_FALSE(cameras[0]->Enabled()) << "an id no camera has leaves every camera off";
    EXPECT_FALSE(cameras[1]->Enabled());
}

// ---- the main camera's brain ----------------------------------------------------------------

class CameraBrainTest : public testing_support::RuntimeFixture {
protected:
    // The brain sits on the same object as the main camera, so it moves its own transform and
    // writes the field of view of the camera beside it.
    void SetUp() override {
        RuntimeFixture::SetUp();
        platform::SceneObject& eye = AddObject("Main");
        camera = &eye.AddComponent<platform::Camera>();
        brain = &eye.AddComponent<platform::CameraBrain>();
        // The blend test counts on this value: two frames of 0.25 s are exactly one whole blend.
        brain->blendTime = 0.5f;
    }
    // A disabled virtual camera at a place, looking along a direction.
    platform::VirtualCamera& Place(const std::string& name, glm::vec3 position, glm::vec3 towards) {
        platform::SceneObject& object = AddObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().LookAt(towards);
        auto& virtualCamera = object.AddComponent<platform::VirtualCamera>();
        // A new virtual camera is enabled by default. It is switched off here so that each test
        // decides when, and in which order, its cameras go live.
        virtualCamera.SetEnabled(false);
        return virtualCamera;
    }
    glm::vec3 Position() { return brain->GetTransform().Position(); }
    // The angle, in radians, of the rotation that leads from b to a; it is 0 when the two are the
    // same.
    float Angle(const glm::quat& a, const glm::quat& b) { return glm::angle(a * glm::inverse(b)); }

    platform::Camera* camera = nullptr;
    platform::CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, TheFirstLiveCameraIsCopiedAtOnceWithItsFieldOfView) {
    platform::VirtualCamera& high = Place("High", {0, 10, -5}, {0, 0, 0});
    high.fieldOfView = 35.0f;
    Frame();
    EXPECT_EQ(brain->Live(), nullptr);
    high.SetEnabled(true);
    // There is no earlier live camera to blend from, so one frame reaches the full placement
    // despite the blend time of 0.5 s.
    Frame();
    EXPECT_EQ(brain->Live(), &high);
    EXPECT_NEAR(glm::distance(Position(), glm::vec3(0, 10, -5)), 0.0f, 1e-5f);
    EXPECT_NEAR(Angle(brain->GetTransform().Rotation(), high.GetTransform().Rotation()), 0.0f,
                1e-3f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 35.0f);
}

TEST_F(CameraBrainTest, AChangeOfLiveCameraBlendsInRealTimeAndEndsOnTheNewPlacement) {
    platform::VirtualCamera& left = Place("Left", {-10, 5, 0}, {0, 0, 0});
    platform::VirtualCamera& right = Place("Right", {10, 5, 0}, {0, 0, 0});
    left.SetEnabled(true);
    Frame(0.1f);
    left.SetEnabled(false);
    right.SetEnabled(true);
    Run().Clock().timeScale = 0.0f;  // the blend is not held up by a paused game
    // Half of the 0.5 s blend. The bounds below only ask for a place clearly between x = -10 and x
    // = 10, so they do not fix the shape of the blend curve.
    Frame(0.25f);
    EXPECT_EQ(brain->Live(), &right);
    EXPECT_GT(Position().x, -9.0f);
    EXPECT_LT(Position().x, 9.0f) << "between the two cameras half way through the blend";
    Frame(0.25f);
    EXPECT_NEAR(glm::distance(Position(), glm::vec3(10, 5, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(Angle(brain->GetTransform().Rotation(), right.GetTransform().Rotation()), 0.0f,
                1e-3f);
}

TEST_F(CameraBrainTest, TheHighestPriorityEnabledCameraIsLiveAndTheLatestEnabledWinsATie) {
    platform::VirtualCamera& a = Place("A", {1, 1, 1}, {0, 0, 0});
    platform::VirtualCamera& b = Place("B", {2, 2, 2}, {0, 0, 0});
    platform::VirtualCamera& c = Place("C", {3, 3, 3}, {0, 0, 0});
    // The other two keep the default priority. The results below need that default to be above 5,
    // since C goes live only once both of them are off.
    c.priority = 5;
    c.SetEnabled(true);
    a.SetEnabled(true);
    b.SetEnabled(true);
    Frame();
    EXPECT_EQ(brain->Live(), &b);
    // Switching A off and on again makes it the latest enabled of the two equals, so it takes over
    // from B without a change of priority.
    a.SetEnabled(false);
    a.SetEnabled(true);
    Frame();
    EXPECT_EQ(brain->Live(), &a);
    a.SetEnabled(false);
    b.SetEnabled(false);
    Frame();
    EXPECT_EQ(brain->Live(), &c);
}

TEST_F(CameraBrainTest, WithNoLiveCameraTheMainCameraStaysWhereItWas) {
    platform::VirtualCamera& only = Place("Only", {4, 6, -2}, {0, 0, 0});
    only.SetEnabled(true);
    Frame();
    only.SetEnabled(false);
    // Several frames show that the placement is kept and does not drift or fall back to the
    // origin.
    Frames(3);
    EXPECT_EQ(brain->Live(), nullptr);
    EXPECT_NEAR(glm::distance(Position(), glm::vec3(4, 6, -2)), 0.0f, 1e-5f);
}

TEST_F(CameraBrainTest, ALiveCameraWithTargetsSitsAtItsOffsetAndFacesTheLookAtTarget) {
    platform::SceneObject& hero = AddObject("Hero");
    hero.GetTransform().SetPosition({3, 0, 4});
    platform::SceneObject& boss = AddObject("Boss");
    boss.GetTransform().SetPosition({3, 0, 20});
    // This camera stands at the origin, so it needs another point to look at. Its own placement
    // should not matter once it has targets.
    platform::VirtualCamera& chase = Place("Chase", {0, 0, 0}, {0, 0, 1});
    chase.SetFollow(&hero);
    chase.SetLookAt(&boss);
    chase.SetEnabled(true);
    Frame();
    // The offset is added in world axes to the followed object's position, without turning it by
    // the object's rotation.
    const glm::vec3 expected = glm::vec3(3, 0, 4) + chase.followOffset;
    EXPECT_NEAR(glm::distance(Position(), expected), 0.0f, 1e-4f);
    // Forward is +Z here. The dot product of two unit vectors is 1 only when they point the same
    // way, and the direction is taken from the camera's place, not from the hero's.
    const glm::vec3 forward = brain->GetTransform().Rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::dot(forward, glm::normalize(glm::vec3(3, 0, 20) - expected)), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace Modules::Shared
