/*
 * Checks what buttons on UI objects do when clicked before they have a world, after Init has given
 * them one, and after that world is gone. Clicks are made directly on the Button component, and
 * the results are read from the queued request tags or from a derived button that records what it
 * saw. A request made by a click still needs a Step before a screen changes.
 */
#include "ui_screens/ui_buttons.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "ui_screens/screens_fixture.h"

namespace ui_screens_test {
namespace {

using Modules::UI::ShowScreenTag;

// A derived button that notes what its Do() sees.
class CountingButton final : public Modules::UI::WordEventButton {
public:
    int clicks = 0;
    // Rewritten on every click, so it tells what GetWorld() gave at the latest one, null included.
    platform::ecs::World* seenWorld = nullptr;
    platform::ecs::Entity seenScreen;

protected:
    // Reads the world and screen at the time of the click, which lets one instance be checked
    // before and after Init.
    void Do() override {
        ++clicks;
        seenWorld = GetWorld();
        seenScreen = _screen;
    }
};

class UIButtonsTest : public ScreensFixture {
protected:
    // Leaves the button under test to the caller and remembers the Button in the field, so a
    // second call would redirect later clicks to the new object.
    platform::SceneObject& ButtonObject() {
        platform::SceneObject& object = AddObject("Button");
        object.AddComponent<platform::RectTransform>();
        button = &object.AddComponent<platform::Button>();
        return object;
    }
    // Copies the tags, so the result stays usable after a Step has removed them from the pool.
    std::vector<ShowScreenTag> Requests() {
        std::vector<ShowScreenTag> result;
        auto& pool = world.GetPool<ShowScreenTag>();
        for (platform::ecs::Entity entity : pool.Entities()) {
            result.push_back(pool.Get(entity));
        }
        return result;
    }

    platform::Button* button = nullptr;
};

TEST_F(UIButtonsTest, AShowScreenButtonAsksForItsTargetOnceItHasAWorld) {
    auto& show = ButtonObject().AddComponent<Modules::UI::ShowScreenButton>();
    show._targetID = 2;
    show._targetLayer = 1;
    button->Click();
    EXPECT_TRUE(Requests().empty()) << "no world yet";

    show.Init(world, world.NewEntity());
    button->Click();
    // Read before Step, because the systems consume the request.
    const std::vector<ShowScreenTag> requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Layer, 1);
    EXPECT_EQ(requests[0].ID, 2);
    Step();
    EXPECT_TRUE(Screen(1, 2)->Active);
}

// The first Step creates the screen and its button, the second carries out the click. The empty
// list at the end shows that the request was used up and will not hide the layer again.
TEST_F(UIButtonsTest, AButtonOnAScreenGetsTheScreensWorld) {
    Request(1, 8);
    Step();
    platform::SceneObject& close = *Object(1, 8).Find("Close");
    close.GetComponent<platform::Button>()->Click();
    Step();
    EXPECT_FALSE(Screen(1, 8)->Active) << "the button asked to hide its layer";
    EXPECT_EQ(Requests().size(), 0u);
}

TEST_F(UIButtonsTest, AWorldEventButtonRunsDoOnEveryClickWithWhatInitGave) {
    auto& counting = ButtonObject().AddComponent<CountingButton>();
    button->Click();
    EXPECT_EQ(counting.clicks, 1);
    EXPECT_EQ(counting.seenWorld, nullptr);

    // A plain entity is enough, as it is only compared and never looked up as a screen.
    const platform::ecs::Entity screen = world.NewEntity();
    counting.Init(world, screen);
    button->Click();
    EXPECT_EQ(counting.clicks, 2);
    EXPECT_EQ(counting.seenWorld, &world);
    EXPECT_EQ(counting.seenScreen, screen);
}

TEST_F(UIButtonsTest, ButtonsOutlivingTheirWorldDoNothing) {
    auto& show = ButtonObject().AddComponent<Modules::UI::ShowScreenButton>();
    // Placed on the same object as the other, so one click reaches both. The count of 1 then
    // proves that the click was delivered and that the missing world was really put to the test.
    auto& counting = button->GetObject().AddComponent<CountingButton>();
    {
        // The world ends with this block while the buttons live on, so the click below finds them
        // initialised with a world that no longer exists.
        platform::ecs::World gone("Gone");
        show.Init(gone, gone.NewEntity());
        counting.Init(gone, gone.NewEntity());
    }
    button->Click();
    EXPECT_EQ(counting.clicks, 1);
    EXPECT_EQ(counting.seenWorld, nullptr);
}

}  // namespace
}  // namespace ui_screens_test
