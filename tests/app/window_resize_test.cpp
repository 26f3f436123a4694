// A window turned or resized while the first level plays: the HUD stays anchored inside the
// screen and the stick still walks the player.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/runner.h"
#include "core/container/container_host.h"
#include "game/pointers/target_pointer_component.h"
#include "game_content_fixture.h"
#include "platform/app/runtime.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hud_area.h"

namespace app {
namespace {

// Starts the first level at one screen size, changes the size in mid-round, then checks the HUD's
// rectangles and walks the player with the stick. The order matters: the tap that starts the round
// uses the old size, while the safe area, the HUD and the stick press are read or placed by the
// new one. The player is found by name with a depth-first search through the scene, which returns
// the first match or null.
platform::SceneObject* FindNamed(platform::SceneObject& object, const std::string& name) {
    if (object.Name() == name) {
        return &object;
    }
    for (const auto& child : object.Children()) {
        if (platform::SceneObject* found = FindNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

struct ResizeCase {
    const char* name;
    glm::vec2 from;
    glm::vec2 to;
    friend void PrintTo(const ResizeCase& row, std::ostream* os) { *os << row.name; }
};

class WindowResizeTest : public GameContentFixture<::testing::TestWithParam<ResizeCase>> {
protected:
    void SetUp() override { StartGame(GetParam().from); }
    void Pointer(platform::PointerEvent::Type type, glm::vec2 at) {
        runtime->GetInput().Queue({type, at});
        Frames(1);
    }
    platform::SceneObject* Player() {
        for (const auto& root : runtime->Scenes().ActiveScene()->Roots()) {
            if (platform::SceneObject* player = FindNamed(*root, "Player")) {
                return player;
            }
        }
        return nullptr;
    }
};

TEST_P(WindowResizeTest, TheHudStaysInsideTheNewScreenAndTheStickStillWalks) {
    const ResizeCase& row = GetParam();
    // Two seconds of frames for the boot and the level load, so that the tap below meets the start
    // screen.
    Frames(120);
    Pointer(platform::PointerEvent::Type::Down, row.from / 2.0f);
    Pointer(platform::PointerEvent::Type::Up, row.from / 2.0f);
    Frames(30);

    runtime->GetInput().SetScreenSize(row.to);
    // The layout follows the new size as frames run, so the rectangles are read only afterwards.
    Frames(2);
    const glm::vec4 safe = platform::SafeAreaFitter::SafeArea();
    // Without a registered area the loop would check nothing and pass.
    ASSERT_FALSE(platform::HudArea::All().empty());
    for (const platform::HudArea* area : platform::HudArea::All()) {
        const glm::vec4 rect = area->ScreenRect();
        const std::string name = area->GetObject().Path();
        EXPECT_GE(rect.x, safe.x - 0.5f) << name;
        EXPECT_GE(rect.y, safe.y - 0.5f) << name;
        EXPECT_LE(rect.x + rect.z, safe.x + safe.z + 0.5f) << name;
        EXPECT_LE(rect.y + rect.w, safe.y + safe.w + 0.5f) << name;
        // A target's pointer pinned at the edge keeps labels off too, on whichever edge.
        const bool pointer =
            area->GetObject()
                .GetComponentInParent<Modules::MV::Pointers::TargetPointerComponent>() != nullptr;
        if (!pointer) {
            // The upper edge must lie in the top quarter of the safe area: with y from 0 and a
            // height of 960, above 720.
            EXPECT_GT(rect.y + rect.w, safe.y + safe.w * 0.75f) << name << " stays at the top";
        }
    }

    platform::SceneObject* player = Player();
    ASSERT_NE(player, nullptr);
    // Kept as a copy, since the transform changes while the player walks.
    const glm::vec3 before = player->GetTransform().Position();
    // Presses in the lower middle, below the HUD: on a 960 by 540 screen that is (480, 162).
    const glm::vec2 press = row.to * glm::vec2(0.5f, 0.3f);
    Pointer(platform::PointerEvent::Type::Down, press);
    for (int i = 1; i <= 10; ++i) {
        // Ten steps of 12 pixels pull the stick 120 pixels straight up, the point where it is
        // released later.
        Pointer(platform::PointerEvent::Type::Move, press + glm::vec2(0.0f, 12.0f * i));
    }
    // The stick is held for half a second, which gives the player time to cover the distance.
    Frames(30);
    Pointer(platform::PointerEvent::Type::Up, press + glm::vec2(0.0f, 120.0f));
    const glm::vec3 after = player->GetTransform().Position();
    // Measures along the ground only, so a change in height does not count as walking.
    EXPECT_GT(glm::length(glm::vec2(after.x - before.x, after.z - before.z)), 1.0f)
        << "the stick walks the player on the resized screen";
}

// Covers a turn each way, a doubling and a shrink to a third.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowResizeTest,
    ::testing::Values(ResizeCase{"PortraitToLandscape", {540, 960}, {960, 540}},
                      ResizeCase{"LandscapeToPortrait", {960, 540}, {540, 960}},
                      ResizeCase{"Enlarged", {540, 960}, {1080, 1920}},
                      ResizeCase{"Shrunk", {1080, 1920}, {360, 640}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
