// The first level in play as a phone draws it: 500 units standing in view on top of the level's
// own pieces and the HUD over them stay under 50 draw calls, because meshes are instanced by
// kind, shadows and particles batched and every widget drawn in one call. Drawn into an
// offscreen OpenGL context; skipped where there is none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/display.h"
#include "app/runner.h"
#include "core/container/container_host.h"
#include "platform/app/runtime.h"
#include "platform/assets/object_template.h"
#include "platform/render/gl_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/window/window.h"
#include "support/temp_dir.h"

namespace content {
namespace {

constexpr int kUnits = 500;
constexpr int kDrawCallBudget = 50;

class DrawBudget : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window = platform::Window::Open(platform::WindowSettings{540, 960, "budget"}, error);
        if (window == nullptr) {
            GTEST_SKIP() << "no offscreen OpenGL context: " << error;
        }
        app::RegisterAllTypes();
        platform::RuntimeSettings settings;
        settings.assetsDir = GAME_SOURCE_ASSETS_DIR;
        settings.dataDir = dir.Path();
        settings.deterministicLoads = true;
        settings.seed = 5;
        runtime = std::make_unique<platform::Runtime>(settings);
        runtime->GetInput().SetScreenSize(glm::vec2(window->DrawableSize()));
        renderer = std::make_unique<platform::GLRenderer>(&platform::Window::GetProcAddress,
                                                          app::FontPath(*runtime));
        runtime->Scenes().LoadSceneNow(0);
    }
    void TearDown() override {
        renderer.reset();
        runtime.reset();
        window.reset();
        Modules::Core::AppContainer::ResetInstance();
        Modules::Core::SceneContainer::ResetInstance();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Frame(1.0f / 60.0f);
        }
    }
    platform::SceneObject* Find(const std::string& path) {
        platform::Scene* scene = runtime->Scenes().ActiveScene();
        return scene ? scene->Find(path) : nullptr;
    }
    void Tap() {
        const glm::vec2 centre = runtime->GetInput().ScreenSize() / 2.0f;
        runtime->GetInput().Queue({platform::PointerEvent::Type::Down, centre});
        Frames(1);
        runtime->GetInput().Queue({platform::PointerEvent::Type::Up, centre});
    }
    // The game's three looks in turn (the hero, the ally, the creature), on a grid of a metre
    // around the player, as plain scene objects of the level: only their looks count here.
    void AddUnits(platform::SceneObject& level) {
        const char* looks[] = {"templates/characters/parts/hero_model", "templates/characters/ally",
                               "templates/characters/enemy"};
        for (int i = 0; i < kUnits; ++i) {
            const auto look = runtime->GetAssets().LoadTemplate(looks[i % 3]);
            const glm::vec3 at(-6.0f + static_cast<float>(i % 25) * 0.5f, 0.0f,
                               -7.0f + static_cast<float>(i / 25) * 0.6f);
            runtime->Scenes().Instantiate(*look, &level).GetTransform().SetPosition(at);
        }
    }

    testing_support::TempDir dir;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<platform::GLRenderer> renderer;
};

TEST_F(DrawBudget, FiveHundredUnitsOnTheFirstLevelWithTheHudTakeFewerThanFiftyDrawCalls) {
    for (int i = 0; i < 180 && Find("Level 1") == nullptr; ++i) {
        Frames(1);
    }
    platform::SceneObject* level = Find("Level 1");
    ASSERT_NE(level, nullptr);
    Tap();
    Frames(60);
    const glm::ivec2 size = window->DrawableSize();
    renderer->Render(size);
    const platform::RenderStats before = renderer->LastFrame();

    AddUnits(*level);
    Frames(2);
    renderer->Render(size);
    const platform::RenderStats& stats = renderer->LastFrame();
    std::cout << "Draw calls: level and HUD " << before.drawCalls << ", with " << kUnits
              << " units " << stats.drawCalls << " (" << stats.meshInstances << " meshes, "
              << stats.culledMeshes << " out of view, " << stats.uiQuads << " UI quads)\n";
    RecordProperty("draw_calls", stats.drawCalls);
    EXPECT_LT(stats.drawCalls, kDrawCallBudget);
    EXPECT_GE(stats.meshInstances, before.meshInstances + kUnits * 5)
        << "the units are drawn, each of several meshes";
    EXPECT_GT(stats.uiQuads, 0) << "with the HUD over them";
}

// A fight at its busiest on top: 200 bullets in flight and 30 hits bursting among the units.
// Bullets are meshes of kinds the level draws already and the effects particles of the blend
// modes in use, so the fight adds hardly a draw call.
TEST_F(DrawBudget, BulletsAndHitsOfAFightAddNoMoreThanAFewDrawCalls) {
    for (int i = 0; i < 180 && Find("Level 1") == nullptr; ++i) {
        Frames(1);
    }
    platform::SceneObject* level = Find("Level 1");
    ASSERT_NE(level, nullptr);
    Tap();
    AddUnits(*level);
    Frames(2);
    const glm::ivec2 size = window->DrawableSize();
    renderer->Render(size);
    const platform::RenderStats units = renderer->LastFrame();

    const auto bullet = runtime->GetAssets().LoadTemplate("templates/shooting/bullet");
    const auto hit = runtime->GetAssets().LoadTemplate("templates/vfx/bullet_hit");
    ASSERT_NE(bullet, nullptr);
    ASSERT_NE(hit, nullptr);
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 at(-6.0f + static_cast<float>(i % 20) * 0.6f, 1.1f,
                           -7.0f + static_cast<float>(i / 20) * 1.2f);
        runtime->Scenes().Instantiate(*bullet, level).GetTransform().SetPosition(at);
    }
    for (int i = 0; i < 30; ++i) {
        runtime->Scenes()
            .Instantiate(*hit, level)
            .GetTransform()
            .SetPosition({-5.0f + static_cast<float>(i % 10), 0.8f,
                          -6.0f + static_cast<float>(i / 10) * 3.0f});
    }
    Frames(2);
    renderer->Render(size);
    const platform::RenderStats& fight = renderer->LastFrame();
    std::cout << "Draw calls: with the units " << units.drawCalls
              << ", and the fight's bullets and hits " << fight.drawCalls << "\n";
    EXPECT_LE(fight.drawCalls, units.drawCalls + 3);
    EXPECT_LT(fight.drawCalls, kDrawCallBudget);
    EXPECT_GE(fight.meshInstances, units.meshInstances + 200 * 2) << "the bullets are drawn";
}

}  // namespace
}  // namespace content
