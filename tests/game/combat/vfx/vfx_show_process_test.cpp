// Effect requests inside a real ECS host, which hands its systems the previous frame's scaled
// time: when they are served, where the effect appears, and that the request then ends.
#include "game/combat/vfx/vfx_show_process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/container/container_host.h"
#include "core/ecs_host/ecs_startup.h"
#include "core/ecs_host/systems_provider.h"
#include "game/combat/vfx/vfx_components.h"
#include "support/runtime_fixture.h"

namespace Modules::MV::Vfx {
namespace {

// Frames of 1/8 s: the host's first run reads a delta of 0, every later run the scaled 1/8.
constexpr float kDt = 0.125f;
const glm::vec3 kPlace(2.0f, 0.5f, -3.0f);

// Makes the requests at the host's first run, ahead of the effect system.
class RequestSystem final : public platform::ecs::IRunSystem {
public:
    explicit RequestSystem(std::function<void(platform::ecs::World&)>& request)
        : _request(request) {}
    void Resolve(platform::ecs::Resolver& resolver) override { _world = &resolver.GetWorld(); }
    void Run() override {
        if (_request) {
            std::exchange(_request, nullptr)(*_world);
        }
    }

private:
    std::function<void(platform::ecs::World&)>& _request;
    platform::ecs::World* _world = nullptr;
};

class EffectsProvider final : public platform::SceneComponent, public Core::ISystemsProvider {
public:
    std::function<void(platform::ecs::World&)> request;
    std::unique_ptr<platform::ecs::Systems> GetSystems(platform::ecs::World& world,
                                                       platform::ecs::Systems&,
                                                       platform::ecs::Systems&) override {
        auto group = std::make_unique<platform::ecs::Systems>(world, "MVGame");
        group->Add<RequestSystem>(request).Add<VfxShowProcess>();
        return group;
    }
};

class VfxShowProcessTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Turned in the template: the shown effect has no rotation all the same.
        dir.Write("fx/spark.json", R"({"name": "Spark", "rotation": [0, 90, 0]})");
        AddObject("App").AddComponent<Core::AppContainer>().Init();
        platform::SceneObject& object = AddObject("Ecs");
        object.SetActive(false);
        host = &object.AddComponent<Core::EcsStartup>();
        provider = &object.AddComponent<EffectsProvider>();
        host->_systemProviders = {platform::Ref<platform::Object>(provider)};
    }
    void TearDown() override { Core::AppContainer::ResetInstance(); }

    // One request, made at the host's first run.
    void Start(float delay, bool withTemplate = true) {
        provider->request = [this, delay, withTemplate](platform::ecs::World& world) {
            request = world.NewEntity();
            VfxShowSignal& signal = world.Add<VfxShowSignal>(request);
            if (withTemplate) {
                signal.Template = {"fx/spark", Run().GetAssets().LoadTemplate("fx/spark")};
            }
            signal.Position = kPlace;
            signal.Delay = delay;
        };
        host->GetObject().SetActive(true);
    }
    std::vector<platform::SceneObject*> Shown() {
        std::vector<platform::SceneObject*> shown;
        for (const auto& root : ActiveScene().Roots()) {
            if (root->Name() == "Spark" && !root->IsDestroyed()) {
                shown.push_back(root.get());
            }
        }
        return shown;
    }
    bool RequestLives() { return host->GetWorld()->IsAlive(request); }

    Core::EcsStartup* host = nullptr;
    EffectsProvider* provider = nullptr;
    platform::ecs::Entity request;
};

struct DelayCase {
    const char* name;
    float delay;
    float timeScale;
    int lastFrameWithout;  // the last frame whose run has counted less than the delay
    int firstFrameWith;

    friend void PrintTo(const DelayCase& row, std::ostream* os) { *os << row.name; }
};

class VfxDelayTest : public VfxShowProcessTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(VfxDelayTest, TheEffectIsShownOnceTheGameTimeCountedReachesTheDelay) {
    const DelayCase& row = GetParam();
    Run().Clock().timeScale = row.timeScale;
    Start(row.delay);
    if (row.lastFrameWithout > 0) {
        Frames(row.lastFrameWithout, kDt);
        EXPECT_TRUE(Shown().empty());
        EXPECT_TRUE(RequestLives());
    }
    Frames(row.firstFrameWith - row.lastFrameWithout, kDt);
    const std::vector<platform::SceneObject*> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    const platform::Transform& transform = shown[0]->GetTransform();
    EXPECT_EQ(shown[0]->Parent(), nullptr);
    EXPECT_NEAR(glm::distance(transform.Position(), kPlace), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(transform.Rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f)
        << "no rotation";
    EXPECT_FALSE(RequestLives()) << "a served request ends";
    Frames(40, kDt);
    EXPECT_EQ(Shown().size(), 1u) << "shown once";
}

INSTANTIATE_TEST_SUITE_P(
    Delays, VfxDelayTest,
    ::testing::Values(
        // The first run counts nothing, and 0 is not above 0.
        DelayCase{"NoDelayIsServedInTheFrameItIsSeen", 0.0f, 1.0f, 0, 1},
        // Frame k has counted (k - 1) / 8 s: 3.875 s after frame 32, 4 s after frame 33.
        DelayCase{"AfterThreePointNineSecondsOfGameTime", 3.9f, 1.0f, 32, 33},
        // At half speed a frame counts 1/16 s: 3.875 s after frame 63, 3.9375 s after 64.
        DelayCase{"SlowerUnderALowerTimeScale", 3.9f, 0.5f, 63, 64}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VfxShowProcessTest, NothingIsShownWhileTheGameIsPausedAndTheWaitGoesOnAfterwards) {
    Run().Clock().timeScale = 0.0f;
    Start(3.9f);
    Frames(200, kDt);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(RequestLives());
    Run().Clock().timeScale = 1.0f;
    Frames(31, kDt);  // the first of them still reads the paused frame's 0
    EXPECT_TRUE(Shown().empty()) << "3.75 s counted";
    Frames(2, kDt);
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(VfxShowProcessTest, ARequestWithoutAnEffectEndsShowingNothing) {
    Start(0.0f, false);
    Frame(kDt);
    EXPECT_FALSE(RequestLives());
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace Modules::MV::Vfx
