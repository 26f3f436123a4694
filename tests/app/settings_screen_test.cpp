// The settings screen on the real content, opened with the HUD's settings button, in portrait,
// on a tall phone and in landscape: every row whole on the screen, no row over another or over
// the close button, every label's text clear of its control; and its controls work through the
// same pointer path a finger takes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/display.h"
#include "game_content_fixture.h"
#include "platform/app/runtime.h"
#include "platform/render/font.h"
#include "platform/settings/comfort_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "shared/settings/game_settings.h"

namespace app {
namespace {

// Opens the settings from a running round and checks the screen's geometry, its saved values and
// its left-handed mirroring, once per screen shape. OpenSettings is the common first step: it
// waits for the start screen, taps it away and taps the HUD's button. After that the tests compare
// screen rectangles given as x, y, width and height, or tap controls and read the preference
// store. Input goes through the runtime's queue, so frames have to run before a result can be
// seen.
struct ScreenCase {
    const char* name;
    glm::vec2 size;
    // GoogleTest finds this overload by the argument's type and prints the case's name in its
    // messages instead of raw bytes.
    friend void PrintTo(const ScreenCase& row, std::ostream* os) { *os << row.name; }
};

constexpr const char* kScreen = "UI/SettingsScreen";
constexpr const char* kRows = "UI/SettingsScreen/Panel/Rows";

class SettingsScreenTest : public GameContentFixture<::testing::TestWithParam<ScreenCase>> {
protected:
    void SetUp() override { StartGame(GetParam().size); }
    platform::SceneObject* Find(const std::string& path) {
        return runtime->Scenes().ActiveScene()->Find(path);
    }
    bool Shown(const std::string& path) {
        platform::SceneObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    glm::vec4 Rect(const std::string& path) {
        platform::SceneObject* object = Find(path);
        // A missing object is reported but does not stop the test; the caller goes on with an
        // empty rectangle at the origin.
        EXPECT_NE(object, nullptr) << path;
        return object ? platform::RectTransform::Of(*object)->ScreenRect() : glm::vec4(0.0f);
    }
    void Tap(const std::string& path) {
        const glm::vec4 r = Rect(path);
        const glm::vec2 centre(r.x + r.z / 2, r.y + r.w / 2);
        runtime->GetInput().Queue({platform::PointerEvent::Type::Down, centre});
        Frames(1);
        runtime->GetInput().Queue({platform::PointerEvent::Type::Up, centre});
        // The release gets two frames, so its effects have a frame to settle before the caller
        // looks.
        Frames(2);
    }
    // Returns void because the fatal ASSERT macros can only be used in functions that return
    // nothing.
    void OpenSettings() {
        for (int i = 0; i < 300 && !Shown("UI/TapToStartScreen"); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(Shown("UI/TapToStartScreen"));
        // The first tap goes to the middle of the screen, wherever the start screen's own widgets
        // lie.
        const glm::vec2 centre = GetParam().size / 2.0f;
        runtime->GetInput().Queue({platform::PointerEvent::Type::Down, centre});
        Frames(1);
        runtime->GetInput().Queue({platform::PointerEvent::Type::Up, centre});
        Frames(5);
        ASSERT_TRUE(Shown("UI/GameplayScreen/SettingsButton"));
        Tap("UI/GameplayScreen/SettingsButton");
        Frames(5);
        ASSERT_TRUE(Shown(kScreen)) << "the HUD's settings button opens the settings";
    }
    // The pointers are borrowed from the scene and come in child order; they last only as long as
    // the rows themselves.
    std::vector<platform::SceneObject*> Rows() {
        std::vector<platform::SceneObject*> rows;
        for (const auto& child : Find(kRows)->Children()) {
            rows.push_back(child.get());
        }
        return rows;
    }
    // Half a pixel of slack on each side absorbs rounding in the layout: on a screen 540 wide, a
    // right edge at 540.5 still passes.
    static bool Inside(const glm::vec4& inner, const glm::vec4& outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.x + inner.z <= outer.x + outer.z + 0.5f &&
               inner.y + inner.w <= outer.y + outer.w + 0.5f;
    }
    // The comparisons are strict, so rectangles that merely touch do not overlap: one ending at 50
    // and another starting at 50 are clear of each other.
    static bool Overlap(const glm::vec4& a, const glm::vec4& b) {
        return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
    }
    platform::PreferenceStore& Prefs() { return runtime->Prefs(); }
};

TEST_P(SettingsScreenTest, EveryRowIsWholeOnScreenAndClearOfTheOthers) {
    OpenSettings();
    const glm::vec4 screen(0.0f, 0.0f, GetParam().size.x, GetParam().size.y);
    const std::unique_ptr<platform::Font> font = platform::Font::Load(FontPath(*runtime));
    const float canvasScale = Find("UI")->GetComponent<platform::Canvas>()->ScaleFactor();
    const std::vector<platform::SceneObject*> rows = Rows();
    // Guards the loop below against passing on an empty list. Six is the number of rows the next
    // test operates: five switches and the joystick size.
    ASSERT_GE(rows.size(), 6u);
    const glm::vec4 close = Rect(std::string(kScreen) + "/Panel/Close");
    EXPECT_TRUE(Inside(close, screen));
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string row = rows[i]->Path();
        SCOPED_TRACE(row);
        const glm::vec4 rect = Rect(row);
        EXPECT_TRUE(Inside(rect, screen));
        EXPECT_FALSE(Overlap(rect, close));
        // Each row is compared with the next one only, which is enough while the rows are stacked
        // in child order.
        if (i + 1 < rows.size()) {
            EXPECT_FALSE(Overlap(rect, Rect(rows[i + 1]->Path())));
        }
        // The label's words end before the control on its right begins.
        platform::SceneObject* label = Find(row + "/Label");
        ASSERT_NE(label, nullptr);
        const auto* text = label->GetComponent<platform::Text>();
        // Font size in screen pixels: the authored size times the canvas scale times the label's
        // own scale. A size of 32 at scales 0.5 and 1 gives 16, just enough for the legibility
        // check below.
        const float size =
            text->fontSize * canvasScale * platform::RectTransform::Of(*label)->VisualScale();
        // Measures the words themselves from the label's left edge, because the label's rectangle
        // can be wider or narrower than its text.
        const float textRight = Rect(row + "/Label").x + font->MeasureLine(text->text, size);
        // The control is taken to be the row's last child; the assertion after it catches a row
        // that holds nothing but its label.
        const platform::SceneObject& control = *rows[i]->Children().back();
        ASSERT_NE(&control, label);
        const glm::vec4 controlRect = Rect(control.Path());
        EXPECT_TRUE(Inside(controlRect, rect));
        // Asks for more than four pixels of air: text ending at 300 needs a control that starts
        // beyond 304.
        EXPECT_LT(textRight + 4.0f, controlRect.x) << text->text;
        EXPECT_GE(size, 16.0f) << "legible: " << text->text;
    }
}

TEST_P(SettingsScreenTest, TheControlsSaveAndTwoTapsComeBack) {
    OpenSettings();
    using Modules::Shared::GameSettings;
    const std::string rows = kRows;
    struct Case {
        const char* row;
        const char* key;
    };
    const Case cases[] = {
        {"SoundRow", GameSettings::kSoundKey},
        {"MusicRow", GameSettings::kMusicKey},
        {"VibrationRow", "vibro_enabled"},
        {"ReducedMotionRow", GameSettings::kReducedMotionKey},
        {"LeftHandedRow", GameSettings::kLeftHandedKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Sound, music and vibration start switched on, the other two off. The first tap must
        // therefore save 0 for SoundRow but 1 for ReducedMotionRow, and the second tap the
        // opposite. Wrapping the key in std::string compares the text, not the pointers.
        const bool startOn = std::string(c.key) == GameSettings::kSoundKey ||
                             std::string(c.key) == GameSettings::kMusicKey ||
                             std::string(c.key) == "vibro_enabled";
        Tap(rows + "/" + c.row + "/Switch");
        EXPECT_EQ(Prefs().FindInt(c.key), startOn ? 0 : 1);
        Tap(rows + "/" + c.row + "/Switch");
        EXPECT_EQ(Prefs().FindInt(c.key), startOn ? 1 : 0);
    }
    Tap(rows + "/JoystickRow/Sizes/Large");
    EXPECT_EQ(Prefs().FindInt(GameSettings::kJoystickSizeKey), 2);
    // The choice must reach the live settings as well as the store, and the selection mark must
    // move with it.
    EXPECT_EQ(platform::ComfortSettings::Current().joystickSize, platform::JoystickSize::Large);
    EXPECT_TRUE(Shown(rows + "/JoystickRow/Sizes/Large/Selected"));
    EXPECT_FALSE(Shown(rows + "/JoystickRow/Sizes/Normal/Selected"));
    EXPECT_GE(runtime->GetAudio().PlayCount(platform::SoundRequest::UiTap), 1)
        << "the taps are heard";
}

TEST_P(SettingsScreenTest, LeftHandedMovesTheSettingsButtonToTheOtherEdge) {
    OpenSettings();
    Frames(2);
    const glm::vec4 right = Rect("UI/GameplayScreen/SettingsButton");
    Tap(std::string(kRows) + "/LeftHandedRow/Switch");
    Frames(2);
    const glm::vec4 left = Rect("UI/GameplayScreen/SettingsButton");
    // Mirrors the old rectangle: on a 540 wide screen, a button at x 460 with width 60 leaves 20
    // on the right, so its new x must be 20.
    EXPECT_NEAR(left.x, GetParam().size.x - (right.x + right.z), 1.0f)
        << "as far from the left edge as it was from the right";
    EXPECT_NEAR(left.y, right.y, 0.5f);
    // The second tap must bring the button back to where it began, not just to the same side.
    Tap(std::string(kRows) + "/LeftHandedRow/Switch");
    Frames(2);
    EXPECT_NEAR(Rect("UI/GameplayScreen/SettingsButton").x, right.x, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsScreenTest,
                         ::testing::Values(ScreenCase{"Portrait", {540, 960}},
                                           ScreenCase{"TallPhone", {540, 1170}},
                                           ScreenCase{"Landscape", {960, 540}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
