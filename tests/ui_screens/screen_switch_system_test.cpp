/*
 * Tests how requests to show a screen become active, visible screen objects. A request names a
 * layer and an ID; running the UI group consumes it, creates or reuses the screen, hides the other
 * screen of that layer and raises an update event. Most tests queue requests and advance with
 * Step(), then inspect entities and scene objects. Tests about the life of markers run the UI
 * group and the end-of-frame group separately, to look at the state between them. The last test
 * checks the collection lookup alone.
 */
#include "ui_screens/screen_switch_system.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/ui/rect_transform.h"
#include "ui_screens/screens_collection.h"
#include "ui_screens/screens_fixture.h"

namespace ui_screens_test {
namespace {

using Modules::UI::kHideLayerId;
using Modules::UI::ScreenUpdateTag;
using Modules::UI::ShowScreenTag;
using Modules::UI::UIScreen;
using Modules::UI::UIUpdate;

using ScreenSwitchSystemTest = ScreensFixture;

TEST_F(ScreenSwitchSystemTest, TheFirstRequestCreatesTheScreenAndLaterOnesReuseIt) {
    Request(1, 0);
    Step();
    ASSERT_NE(Screen(1, 0), nullptr);
    // Remembered so that the later requests can be shown to reuse this very entity, not an equal
    // replacement.
    const platform::ecs::Entity first = ScreenEntity(1, 0);
    EXPECT_TRUE(Screen(1, 0)->Active);
    EXPECT_TRUE(Object(1, 0).ActiveSelf()) << "an empty show chain activates the object";
    EXPECT_EQ(Object(1, 0).Parent(), uiRoot);
    EXPECT_EQ(View(1, 0).ID, 0);
    EXPECT_EQ(View(1, 0).Layer, 1);

    Request(1, 0);
    Step();
    // Two equal requests in one frame must neither create a second screen nor hide the one they
    // ask for.
    Request(1, 0);
    Request(1, 0);
    Step();
    EXPECT_EQ(ScreenCount(), 1u);
    EXPECT_EQ(uiRoot->Children().size(), 1u);
    EXPECT_EQ(ScreenEntity(1, 0), first);
    EXPECT_TRUE(Screen(1, 0)->Active);
    EXPECT_TRUE(Object(1, 0).ActiveSelf());
    EXPECT_EQ(Count<ShowScreenTag>(), 0u) << "handled requests are destroyed";

    Request(1, 2);
    Request(1, 2);  // the second one finds the screen the first one made
    Step();
    EXPECT_EQ(ScreenCount(), 2u);
    EXPECT_TRUE(Screen(1, 2)->Active);
}

TEST_F(ScreenSwitchSystemTest, ShowingAScreenHidesTheOtherOneOfItsLayerOnly) {
    // Layer 2 gets a screen first, as the control that must stay shown while layer 1 switches back
    // and forth.
    Request(2, 0);
    Request(1, 0);
    Step();
    Request(1, 2);
    Step();
    EXPECT_FALSE(Screen(1, 0)->Active);
    EXPECT_FALSE(Object(1, 0).ActiveSelf()) << "an empty hide chain deactivates the object";
    EXPECT_TRUE(Screen(1, 2)->Active);
    EXPECT_TRUE(Object(1, 2).ActiveSelf());
    EXPECT_TRUE(Screen(2, 0)->Active) << "another layer is left alone";
    EXPECT_TRUE(Object(2, 0).ActiveSelf());

    Request(1, 0);
    Step();
    EXPECT_TRUE(Screen(1, 0)->Active);
    EXPECT_TRUE(Object(1, 0).ActiveSelf());
    EXPECT_FALSE(Screen(1, 2)->Active);
    EXPECT_FALSE(Object(1, 2).ActiveSelf());
    EXPECT_TRUE(Screen(2, 0)->Active);
    // Going back to screen 0 reuses it: the three screens are 2/0, 1/0 and 1/2.
    EXPECT_EQ(ScreenCount(), 3u);
}

TEST_F(ScreenSwitchSystemTest, TheHideIdHidesTheLayersScreenAndCreatesNothing) {
    // The hide ID is sent as an ordinary request, but it must not be looked up in the collection
    // as a screen.
    Request(1, kHideLayerId);
    Step();
    EXPECT_EQ(ScreenCount(), 0u) << "nothing shown, nothing to hide";

    Request(1, 0);
    Request(2, 0);
    Step();
    // Capturing starts after the screens were created, so the error count covers just the hide
    // request.
    platform::LogCapture log;
    Request(1, kHideLayerId);
    Step();
    EXPECT_FALSE(Screen(1, 0)->Active);
    EXPECT_FALSE(Object(1, 0).ActiveSelf());
    EXPECT_TRUE(Screen(2, 0)->Active);
    EXPECT_EQ(ScreenCount(), 2u);
    // Hiding keeps the object under the root, which is what lets the next request show it without
    // creating another.
    EXPECT_EQ(uiRoot->Children().size(), 2u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, ""), 0);

    Request(1, 0);
    Step();
    EXPECT_TRUE(Screen(1, 0)->Active) << "the hidden screen is shown again";
    EXPECT_EQ(ScreenCount(), 2u);
}

// Requests are handled in the order they were made, each one in full. Screen 0 is created and
// shown, then hidden again when screen 2 takes over the layer.
TEST_F(ScreenSwitchSystemTest, TheLastOfTwoRequestsInOneFrameStaysShown) {
    Request(1, 0);
    Request(1, 2);
    Step();
    ASSERT_NE(Screen(1, 0), nullptr) << "the first request is handled too";
    EXPECT_FALSE(Screen(1, 0)->Active);
    EXPECT_FALSE(Object(1, 0).ActiveSelf());
    EXPECT_TRUE(Screen(1, 2)->Active);
    EXPECT_TRUE(Object(1, 2).ActiveSelf());

    // The same rule with a hide request last: the layer ends up with nothing shown.
    Request(1, 2);
    Request(1, kHideLayerId);
    Step();
    EXPECT_FALSE(Screen(1, 2)->Active);
    EXPECT_FALSE(Object(1, 2).ActiveSelf());
}

TEST_F(ScreenSwitchSystemTest, AScreenTheCollectionLacksIsAnErrorNamingLayerAndId) {
    struct Case {
        const char* name;
        int layer;
        int id;
    };
    const Case cases[] = {
        {"unknown id", 1, 77},
        {"unknown layer", 5, 0},
        {"only in a later entry of the same layer", 2, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::LogCapture log;
        // Counted before the request is made, so the request's own entity and the update event
        // raised for it must both be gone again after the step.
        const size_t entities = world.EntityCount();
        Request(c.layer, c.id);
        Step();
        EXPECT_EQ(ScreenCount(), 0u);
        EXPECT_EQ(uiRoot->Children().size(), 0u);
        EXPECT_EQ(world.EntityCount(), entities) << "no entity is left behind";
        // Exactly one error must contain both the ID and the layer; two messages with one part
        // each would not count.
        int matching = 0;
        for (const platform::LogEntry& entry : log.Entries()) {
            if (entry.level == platform::LogLevel::Error &&
                entry.text.find("ID " + std::to_string(c.id)) != std::string::npos &&
                entry.text.find("layer " + std::to_string(c.layer)) != std::string::npos) {
                ++matching;
            }
        }
        EXPECT_EQ(matching, 1);
    }
}

// The four requests cover creating a screen, switching to another, hiding in an empty layer and
// asking for a missing screen. Each raises its own event, so the count is 4 and not merged into
// one.
TEST_F(ScreenSwitchSystemTest, EveryHandledRequestRaisesOneUIUpdateForTheRestOfTheFrame) {
    Request(1, 0);
    Request(1, 2);
    Request(2, kHideLayerId);
    Request(1, 77);  // a missing screen is still a handled request
    platform::LogCapture quiet;
    // The groups are run by hand here, because the events exist just between the UI group and the
    // end-of-frame group.
    Frame();
    uiCore->Run();
    EXPECT_EQ(Count<UIUpdate>(), 4u);
    for (platform::ecs::Entity entity : world.GetPool<UIUpdate>().Entities()) {
        EXPECT_EQ(world.ComponentCount(entity), 1) << "each on an entity of its own";
    }
    endFrame->Run();
    EXPECT_EQ(Count<UIUpdate>(), 0u);

    Step();
    EXPECT_EQ(Count<UIUpdate>(), 0u) << "no request, no update";
}

// The marker outlives the end of its frame and is cleared by the next run of the UI group, so
// systems that run before that group in the next frame can still see it.
TEST_F(ScreenSwitchSystemTest, AShownScreenKeepsItsUpdateMarkerUntilTheGroupRunsAgain) {
    Request(1, 0);
    Frame();
    uiCore->Run();
    const platform::ecs::Entity first = ScreenEntity(1, 0);
    EXPECT_TRUE(world.Has<ScreenUpdateTag>(first));
    endFrame->Run();
    EXPECT_TRUE(world.Has<ScreenUpdateTag>(first)) << "not removed at the end of the frame";

    // A run without requests: the old marker goes, and nothing sets a new one although the screen
    // is still shown.
    Frame();
    uiCore->Run();
    EXPECT_FALSE(world.Has<ScreenUpdateTag>(first));
    endFrame->Run();

    Request(1, 0);
    Step();
    EXPECT_TRUE(world.Has<ScreenUpdateTag>(first)) << "shown again";
    // Switching to screen 2 clears the marker of screen 0 and puts one on the newly shown screen.
    Request(1, 2);
    Step();
    EXPECT_FALSE(world.Has<ScreenUpdateTag>(first)) << "a hidden screen gets no marker";
    EXPECT_TRUE(world.Has<ScreenUpdateTag>(ScreenEntity(1, 2)));
}

TEST_F(ScreenSwitchSystemTest, CreationInitialisesSwitchersAndThenExtensionsInOrder) {
    Request(1, 7);
    Step();
    ASSERT_NE(Screen(1, 7), nullptr);
    Modules::UI::ECSUIScreen& view = View(1, 7);
    const platform::ecs::Entity entity = ScreenEntity(1, 7);
    EXPECT_EQ(view.ID, 7) << "the requested ID, not the template's";
    EXPECT_EQ(view.Layer, 1);

    // The journal records the order in which the elements were initialised, which the separate
    // checks of each element below could not show.
    EXPECT_EQ(RecordingElement::Journal(), (std::vector<std::string>{"first", "second"}))
        << "extensions in array order, not in hierarchy order";
    for (const char* name : {"First", "Second"}) {
        auto* element = view.GetObject().Find(name)->GetComponent<RecordingElement>();
        EXPECT_EQ(element->world, &world) << name;
        EXPECT_EQ(element->screen, entity) << name;
    }
    // Both chains hold one switcher, and each must already point back to this view.
    for (const auto& chain : {view.ShowSwitchersChain(), view.HideSwitchersChain()}) {
        ASSERT_EQ(chain.size(), 1u);
        EXPECT_EQ(chain[0]->UiScreen(), &view);
    }

    // Anchors from (0, 0) to (1, 1) stretch the screen over its whole parent, with the pivot in
    // the centre.
    const auto* rect = platform::RectTransform::Of(view.GetObject());
    EXPECT_EQ(rect->anchorMin, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(rect->anchorMax, glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(rect->pivot, glm::vec2(0.5f, 0.5f));
}

TEST_F(ScreenSwitchSystemTest, AScreenWithAWorldAsksToShowItself) {
    Request(1, 0);
    Request(1, 2);
    Step();
    // Screen 0 is hidden at this point, since the later request for screen 2 won the layer.
    // ShowSelf() just queues a request, so nothing changes until the next step.
    View(1, 0).ShowSelf();
    ASSERT_EQ(Count<ShowScreenTag>(), 1u);
    // Copied, because the step below destroys the entity that holds the request.
    const ShowScreenTag tag =
        world.Get<ShowScreenTag>(world.GetPool<ShowScreenTag>().Entities().front());
    EXPECT_EQ(tag.Layer, 1);
    EXPECT_EQ(tag.ID, 0);
    Step();
    EXPECT_TRUE(Screen(1, 0)->Active);
    EXPECT_FALSE(Screen(1, 2)->Active);

    Modules::UI::ECSUIScreen detached;
    detached.ShowSelf();  // never initialised: no world to ask
    // Zero also confirms that the step above consumed the earlier request.
    EXPECT_EQ(Count<ShowScreenTag>(), 0u);
}

TEST(ScreensCollectionTest, LooksInTheFirstMatchingLayerOnly) {
    auto a = std::make_shared<platform::ObjectTemplate>(
        "a", std::make_unique<platform::SceneObject>("A"));
    auto b = std::make_shared<platform::ObjectTemplate>(
        "b", std::make_unique<platform::SceneObject>("B"));
    Modules::UI::ScreensCollection collection;
    // Layer 1 appears twice, and its first entry lists ID 0 twice. The lookup stops at the first
    // match on both levels, so ID 0 gives a, and ID 4, which is just in the second entry, is not
    // found.
    collection.Layers = {{1, {{0, {"a", a}}, {0, {"b", b}}, {3, {"b", b}}}}, {1, {{4, {"a", a}}}}};
    // The arguments are ID and then layer, the reverse of the order Request() takes.
    EXPECT_EQ(collection.GetScreen(0, 1), a.get()) << "the first entry with the ID";
    EXPECT_EQ(collection.GetScreen(3, 1), b.get());
    EXPECT_EQ(collection.GetScreen(4, 1), nullptr) << "a later layer with the same LayerID";
    EXPECT_EQ(collection.GetScreen(0, 2), nullptr);
}

}  // namespace
}  // namespace ui_screens_test
