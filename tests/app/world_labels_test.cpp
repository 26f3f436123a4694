// The labels over the first level's gates on the real content: wherever the camera puts them,
// in portrait or landscape, before and after the tap, none is seen over the HUD or cut by the
// screen's edge.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runner.h"
#include "core/container/container_host.h"
#include "game_content_fixture.h"
#include "platform/app/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hud_area.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/world_point_anchor.h"

namespace app {
namespace {

// Three screen shapes drive one parameterised test, which starts the game at the given size,
// gathers the label anchors from the active scene's root trees and compares the rectangle of each
// visible label with the safe area and with the HUD areas. The comparison runs once on the opening
// view and once after a tap in the middle of the screen. PrintTo makes gtest show a case by its
// name instead of its raw bytes.
struct ScreenCase {
    const char* name;
    glm::vec2 size;
    friend void PrintTo(const ScreenCase& row, std::ostream* os) { *os << row.name; }
};

class WorldLabelsTest : public GameContentFixture<::testing::TestWithParam<ScreenCase>> {
protected:
    void SetUp() override { StartGame(GetParam().size); }
    // The list is gathered anew on each call, so no label pointer is kept while frames run.
    std::vector<platform::WorldPointAnchor*> Labels() {
        std::vector<platform::WorldPointAnchor*> labels;
        for (const auto& root : runtime->Scenes().ActiveScene()->Roots()) {
            for (auto* label : root->GetComponentsInChildren<platform::WorldPointAnchor>()) {
                labels.push_back(label);
            }
        }
        return labels;
    }
    // Every label that can be seen lies inside the screen and off every HUD area.
    void ExpectNoneSeenOverTheHudOrCut(const std::string& when) {
        SCOPED_TRACE(when);
        const glm::vec4 screen = platform::SafeAreaFitter::SafeArea();
        // Without this check an empty HUD list would skip the overlap loop, and the test would
        // pass having compared nothing.
        ASSERT_FALSE(platform::HudArea::All().empty()) << "the HUD marks its areas";
        for (platform::WorldPointAnchor* label : Labels()) {
            const auto* group = label->GetObject().GetComponent<platform::CanvasGroup>();
            // Only a group on the label's own object with alpha at zero or below excuses it; a
            // label with no such group counts as seen.
            if (group != nullptr && group->alpha <= 0.0f) {
                continue;
            }
            const glm::vec4 rect = platform::RectTransform::Of(label->GetObject())->ScreenRect();
            const std::string name = label->GetObject().Path();
            EXPECT_GE(rect.x, screen.x) << name;
            EXPECT_GE(rect.y, screen.y) << name;
            EXPECT_LE(rect.x + rect.z, screen.x + screen.z) << name;
            EXPECT_LE(rect.y + rect.w, screen.y + screen.w) << name;
            for (const platform::HudArea* area : platform::HudArea::All()) {
                const glm::vec4 hud = area->ScreenRect();
                // Rectangles are x, y, width, height, and the comparisons are strict, so touching
                // edges do not overlap: a label from 0 to 100 beside an area starting at 100 fails
                // 100 < 100.
                const bool overlap = rect.x < hud.x + hud.z && hud.x < rect.x + rect.z &&
                                     rect.y < hud.y + hud.w && hud.y < rect.y + rect.w;
                EXPECT_FALSE(overlap) << name << " over " << area->GetObject().Path();
            }
        }
    }
};

TEST_P(WorldLabelsTest, NoGateLabelIsSeenOverTheHudOrCutByTheEdge) {
    Frames(120);
    ASSERT_FALSE(Labels().empty());
    ExpectNoneSeenOverTheHudOrCut("the start view");
    const glm::vec2 centre = GetParam().size / 2.0f;
    runtime->GetInput().Queue({platform::PointerEvent::Type::Down, centre});
    // A frame passes between press and release, so the two events are not queued into the same
    // frame.
    Frames(1);
    runtime->GetInput().Queue({platform::PointerEvent::Type::Up, centre});
    Frames(30);
    ExpectNoneSeenOverTheHudOrCut("the round under way");
}

INSTANTIATE_TEST_SUITE_P(Screens, WorldLabelsTest,
                         ::testing::Values(ScreenCase{"Portrait", {540, 960}},
                                           ScreenCase{"TallPhone", {540, 1170}},
                                           ScreenCase{"Landscape", {960, 540}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
