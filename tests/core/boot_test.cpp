/*
 * Checks the boot sequence, in which services are initialised one after another in list order, the
 * app container is installed, and the game scene is loaded after a pause. The boot tests fill the
 * service list before the first Frame call, because the boot starts in that frame, and then count
 * frames or read a journal that the test services write. The analytics tests need no scene: they
 * set the static output directory and consent, send events through SDKWrapper and look at the
 * resulting file and log. They switch both settings back afterwards so that later tests are not
 * affected.
 */
#include "core/boot/app_startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/boot/fps_locker.h"
#include "core/boot/sdk_wrapper.h"
#include "core/container/container_host.h"
#include "core/core_types.h"
#include "platform/analytics/analytics.h"
#include "platform/log/log.h"
#include "support/runtime_fixture.h"

namespace Modules::Core {
namespace {

using Journal = std::vector<std::string>;

// A service that needs `frames` frames and then binds itself.
class SlowService : public AsyncComponentServiceInitializer, public IComponent {
public:
    // Must be set before the first frame, since it is used without a null check.
    Journal* journal = nullptr;
    // How many times the service gives up the frame. With 3 it begins in frame 1 and ends in frame
    // 4.
    int frames = 3;
    platform::Routine InitService() override {
        journal->push_back("slow begins");
        for (int i = 0; i < frames; ++i) {
            co_await platform::NextFrame{};
        }
        journal->push_back("slow ends");
    }
    void Register(IContainer& container) override {
        // Noted in the journal so that a test can tell that registration follows the end of
        // InitService, not its start.
        journal->push_back("slow registered");
        container.Bind(*this);
    }
};

class QuickService : public SyncComponentServiceInitializer {
public:
    Journal* journal = nullptr;
    void InitService() override { journal->push_back("quick"); }
};

class BootTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RegisterCoreTypes();
    }
    void TearDown() override { AppContainer::ResetInstance(); }

    // The boot does not run until the next Frame call, so a caller can still fill the service list
    // of the returned component.
    AppStartup& MakeBoot() {
        platform::SceneObject& object = AddObject("Boot");
        AppStartup& boot = object.AddComponent<AppStartup>();
        boot.appContainer = platform::Ref<ContainerHost>(&object.AddComponent<AppContainer>());
        return boot;
    }
    // Counts from 1, starting at the call, and gives -1 if the game scene is not active within the
    // limit. The 200 frames are about 3.3 s at 1/60 s each, well past the pause.
    int FramesUntilGameScene(int limit = 200) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            if (Run().Scenes().ActiveScene()->Name() == "game") {
                return frame;
            }
        }
        return -1;
    }
};

TEST_F(BootTest, AnEmptyServiceListStillInitialisesTheContainerAndLoadsTheGameAfterThePause) {
    MakeBoot();
    int frame = FramesUntilGameScene();
    ASSERT_NE(AppContainer::Instance(), nullptr);
    EXPECT_TRUE(AppContainer::Instance()->IsInstalled());
    // The boot starts in frame 1 (t = 1/60 s) and waits 0.89 s: frame 55 is the first at or
    // after 0.9067 s.
    EXPECT_EQ(frame, 55);
    EXPECT_NE(AppContainer::Instance(), nullptr) << "the app container survives the load";
}

TEST_F(BootTest, ServicesInitialiseInOrderWaitingForAsynchronousOnes) {
    Journal journal;
    AppStartup& boot = MakeBoot();
    auto& slow = boot.GetObject().AddComponent<SlowService>();
    slow.journal = &journal;
    auto& quick = boot.GetObject().AddComponent<QuickService>();
    quick.journal = &journal;
    // The null entry at the end has to be passed over: the load is still expected to start below.
    boot.ServicesToInitBeforeAppStartup = {platform::Ref<platform::Object>(&slow),
                                           platform::Ref<platform::Object>(&quick), nullptr};
    Frame();
    EXPECT_EQ(journal, Journal{"slow begins"});
    // These are frames 2 and 3, in which the slow service is still waiting.
    Frames(2);
    EXPECT_EQ(journal, Journal{"slow begins"}) << "the next service waits";
    // In frame 4 the slow service finishes, and its registration, the quick service and the start
    // of the load all follow within that same frame.
    Frame();
    EXPECT_EQ(journal, (Journal{"slow begins", "slow ends", "slow registered", "quick"}));
    EXPECT_EQ(&AppContainer::Instance()->Component<SlowService>(), &slow);
    EXPECT_TRUE(boot.LoadStarted());
}

TEST_F(BootTest, ReachingTheCallbackTwiceSchedulesOneLoad) {
    AppStartup& boot = MakeBoot();
    Frame();
    // With no services to wait for, the boot already ran in the frame above, so these calls by
    // hand come on top of it.
    boot.InitCallback();
    boot.InitCallback();
    int loads = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // Copied, because the frame may replace the scene that owns the name.
        std::string before = Run().Scenes().ActiveScene()->Name();
        Frame();
        // Either sign counts as a load: one still pending after the frame, or a changed scene name
        // if it was carried out within the frame. The 120 frames last 2 s, long enough for a
        // second load after the pause to show.
        if (Run().Scenes().HasPendingLoad() || Run().Scenes().ActiveScene()->Name() != before) {
            ++loads;
        }
    }
    EXPECT_EQ(loads, 1);
}

TEST_F(BootTest, FpsLockerSetsTheFrameRateAndRemovesItself) {
    AppStartup& boot = MakeBoot();
    auto& locker = boot.GetObject().AddComponent<FPSLocker>();
    locker._targetFPS = 30;
    boot.ServicesToInitBeforeAppStartup = {platform::Ref<platform::Object>(&locker)};
    Frame();
    EXPECT_EQ(Run().Clock().targetFrameRate, 30);
    EXPECT_EQ(Run().Clock().vSyncCount, 0);
    // The locker is gone after its single use, so its reference above is no longer valid here.
    EXPECT_EQ(boot.GetObject().GetComponent<FPSLocker>(), nullptr);
}

TEST(SdkWrapperTest, EventsCarryTheirNamesAndValues) {
    testing_support::TempDir dir;
    platform::Analytics::SetOutputDirectory(dir.Path());
    platform::Analytics::SetConsent(true);
    // Created before the events are sent, so that it catches their log lines.
    platform::LogCapture log;
    SDKWrapper::WaveStart("w-1");
    SDKWrapper::WaveEnd("w-1", true);
    SDKWrapper::ZoneExpansion("zone-3");
    SDKWrapper::SavedCivilian(4);
    SDKWrapper::ResourceCollected("Supplies");
    // The file is read right below, so buffered events have to be written out first.
    platform::Analytics::Flush();
    platform::Analytics::SetConsent(false);
    platform::Analytics::SetOutputDirectory({});

    std::ifstream file(dir.Path() / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    // Stops the test if lines are missing, since the checks below index up to 4.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["event"], "waveUnlock");
    EXPECT_EQ(lines[0]["values"], (nlohmann::json{{"waveUid", "w-1"}}));
    EXPECT_EQ(lines[1]["event"], "waveComplete");
    // The second argument of WaveEnd says that the wave failed: passing true gives isFailed true.
    EXPECT_EQ(lines[1]["values"], (nlohmann::json{{"waveUid", "w-1"}, {"isFailed", true}}));
    EXPECT_EQ(lines[2]["values"], (nlohmann::json{{"zoneUid", "zone-3"}}));
    EXPECT_EQ(lines[3]["event"], "civilianUnlock");
    EXPECT_EQ(lines[3]["values"], (nlohmann::json{{"civilianId", 4}}));
    EXPECT_EQ(lines[4]["values"], (nlohmann::json{{"resType", "Supplies"}}));
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Analytics: zoneUnlock {\"zoneUid\":\"zone-3\"}"),
              1);
}

// Without the player's consent an event is neither written, logged nor counted.
TEST(SdkWrapperTest, NoEventLeavesTheGameWithoutConsent) {
    testing_support::TempDir dir;
    platform::Analytics::SetOutputDirectory(dir.Path());
    platform::Analytics::SetConsent(false);
    platform::LogCapture log;
    // The counter is static and may already include events from another test, so it is compared
    // with its starting value rather than with 0.
    const int64_t sent = platform::Analytics::SentCount();
    SDKWrapper::ZoneExpansion("zone-3");
    SDKWrapper::SavedCivilian(4);
    // Flushed even though nothing should be waiting, so that an event held in a buffer would show
    // up in the file.
    platform::Analytics::Flush();
    platform::Analytics::SetOutputDirectory({});

    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "analytics.jsonl"));
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Analytics: zoneUnlock {\"zoneUid\":\"zone-3\"}"),
              0);
    EXPECT_EQ(platform::Analytics::SentCount(), sent);
}

}  // namespace
}  // namespace Modules::Core
