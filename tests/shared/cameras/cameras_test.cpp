/*
 * Checks camera switching and the follow service by running the system groups directly, without a
 * host or a spawned level. A test adds switch signals to the world, runs the main group once, and
 * reads the result from the virtual cameras themselves. The bindings link ids to cameras and have
 * to be handed to the utilities provider before its systems are built. The last test calls the
 * follow provider alone, first without and then with an application container, and looks at what
 * it registers in the groups it is given.
 */
#include "shared/cameras/cameras.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/container/container_host.h"
#include "platform/device/vibration.h"
#include "platform/log/log.h"
#include "platform/render/virtual_camera.h"
#include "shared/input/input_test_support.h"

namespace shared_test {
namespace {

using Modules::Shared::CameraBindings;
using Modules::Shared::CameraFollowServiceProvider;
using Modules::Shared::CameraUtilsProvider;
using Modules::Shared::SwitchCameraSignal;

// Three bound virtual cameras (ids 0, 1, 2), all enabled at the start.
class CamerasTest : public SystemsFixture {
protected:
    void SetUp() override {
        SystemsFixture::SetUp();
        Run();
        auto& bindings = AddObject("Bindings").AddComponent<CameraBindings>();
        for (int id : {0, 1, 2}) {
            platform::SceneObject& object = AddObject("Camera" + std::to_string(id));
            auto& camera = object.AddComponent<platform::VirtualCamera>();
            cameras.push_back(&camera);
            // Each id equals the camera's index in the vector, which EnabledIds depends on.
            bindings.Cameras.push_back({id, platform::Ref<platform::VirtualCamera>(&camera)});
        }
        utils = &AddObject("CameraUtils").AddComponent<CameraUtilsProvider>();
        utils->_cameraBindings = platform::Ref<CameraBindings>(&bindings);
    }
    // The container is reached through a static instance, so one made by a test would otherwise
    // still be found by the next.
    void TearDown() override { Modules::Core::AppContainer::ResetInstance(); }
    // Puts each request on a new entity, so several can wait for the same run. A target left out
    // becomes an empty reference, which clears the camera's old target when the switch is applied.
    void Switch(int id, platform::SceneObject* follow = nullptr,
                platform::SceneObject* lookAt = nullptr) {
        SwitchCameraSignal& signal = world.Add<SwitchCameraSignal>(world.NewEntity());
        signal.CameraId = id;
        signal.Follow = platform::Ref<platform::SceneObject>(follow);
        signal.LookAt = platform::Ref<platform::SceneObject>(lookAt);
    }
    // Reads each camera through its raw pointer, so a destroyed camera has to be taken out of the
    // vector first.
    std::vector<int> EnabledIds() {
        std::vector<int> ids;
        for (size_t i = 0; i < cameras.size(); ++i) {
            if (cameras[i]->Enabled()) {
                ids.push_back(static_cast<int>(i));
            }
        }
        return ids;
    }

    std::vector<platform::VirtualCamera*> cameras;
    CameraUtilsProvider* utils = nullptr;
};

TEST_F(CamerasTest, ASwitchEnablesTheNamedCameraAndDisablesTheOthers) {
    struct Case {
        const char* name;
        std::vector<int> requests;  // camera ids, in the order the signals are created
        std::vector<int> enabled;
    };
    // The rows share the same cameras and run in this order. The second starts with only camera 1
    // on, and the last starts with every camera off, so it also shows that a camera can come back
    // from that state.
    const Case cases[] = {
        {"one camera", {1}, {1}},
        {"back to the first", {0}, {0}},
        {"an id no camera has", {7}, {}},
        {"the last of several decides", {2, 0, 1}, {1}},
    };
    Build({utils});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int id : c.requests) {
            Switch(id);
        }
        // One run handles the whole batch: for 2, 0, 1 the cameras are not switched in three
        // separate frames, and only camera 1 ends up on.
        main.Run();
        EXPECT_EQ(EnabledIds(), c.enabled);
        EXPECT_EQ(Count<SwitchCameraSignal>(), 0u) << "every signal is consumed";
    }
}

TEST_F(CamerasTest, TheLiveCameraTakesTheTargetsAndABoundCameraThatIsGoneIsSkipped) {
    Build({utils});
    platform::SceneObject& hero = AddObject("Hero");
    platform::SceneObject& boss = AddObject("Boss");
    // Gives camera 0 a target of its own, so that the switch away from it can be seen to leave
    // that target alone.
    cameras[0]->SetLookAt(&boss);
    Switch(1, &hero, &boss);
    main.Run();
    EXPECT_EQ(cameras[1]->follow.Get(), &hero);
    EXPECT_EQ(cameras[1]->lookAt.Get(), &boss);
    EXPECT_EQ(cameras[0]->lookAt.Get(), &boss) << "disabled cameras keep their targets";

    Switch(1, &boss, nullptr);
    main.Run();
    EXPECT_EQ(cameras[1]->follow.Get(), &boss);
    EXPECT_EQ(cameras[1]->lookAt.Get(), nullptr) << "an empty look-at clears the old one";

    // Only the object goes away; its entry stays in the bindings, so the next switch has to pass
    // over an empty reference. The frame lets the destruction take effect, and pop_back drops the
    // pointer that is no longer valid.
    Run().Scenes().Destroy(cameras[2]->GetObject());
    Frame();
    cameras.pop_back();
    Switch(0);
    main.Run();
    EXPECT_EQ(EnabledIds(), std::vector<int>{0});
}

// The follow service needs the application container like every provider of the game scene.
TEST_F(CamerasTest, TheFollowServiceRegistersItsRequestAsOneFrameOrReturnsToBootWithoutTheApp) {
    CameraFollowServiceProvider follow;
    platform::LogCapture log;
    // Starts from a scene other than boot, so that the return to boot shows as a change.
    Run().Scenes().LoadSceneNow(1);
    // The counter is not tied to this test, so only the difference from here is compared.
    const int vibrations = platform::Vibration::Count();
    {
        platform::ecs::World other;
        platform::ecs::Systems otherMain(other, "UpdateSystems");
        platform::ecs::Systems otherEndFrame(other, "EndFrame");
        // Without a container the provider still returns a named group, but an empty one, and adds
        // nothing to the end of the frame.
        auto group = follow.GetSystems(other, otherEndFrame, otherMain);
        EXPECT_EQ(group->Name(), "CameraFollow");
        EXPECT_TRUE(group->MemberLabels().empty());
        EXPECT_TRUE(otherEndFrame.MemberLabels().empty());
        EXPECT_EQ(platform::Vibration::Count(), vibrations + 1);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning,
                            "<color=darkblue>Halvern:</color> App container not initialized, "
                            "resolved via init scene load\n"),
                  1);
        // The scene load that was asked for takes effect in a frame, not inside the call.
        Frame();
        EXPECT_EQ(Run().Scenes().ActiveScene()->Name(), "boot");
    }

    // From here the same provider finds a container, so the same call now yields its system and
    // the one-frame cleanup of the follow signal.
    AddObject("App").AddComponent<Modules::Core::AppContainer>().Init();
    platform::ecs::World other;
    platform::ecs::Systems otherMain(other, "UpdateSystems");
    platform::ecs::Systems otherEndFrame(other, "EndFrame");
    auto group = follow.GetSystems(other, otherEndFrame, otherMain);
    EXPECT_EQ(group->MemberLabels(), std::vector<std::string>{"CameraFollowSystem"});
    EXPECT_EQ(otherEndFrame.MemberLabels(),
              std::vector<std::string>{"OneFrame<CameraFollowSignal>"});
}

}  // namespace
}  // namespace shared_test
