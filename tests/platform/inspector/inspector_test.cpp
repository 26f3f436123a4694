// The inspector's toggle and the rows it shows, without drawing anything.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "platform/ecs/systems.h"
#include "platform/ecs/world.h"
#include "platform/inspector/inspector_data.h"
#include "platform/inspector/inspector_toggle.h"

namespace platform {
namespace {

// The result of OnKeyDown tells whether that key toggled the inspector. Other gives false and
// leaves it closed, F1 opens it, and Backquote then closes it, so the two keys work on one shared
// state and either can undo the other.
TEST(InspectorToggleTest, KeysToggleAndOtherKeysDoNot) {
    InspectorToggle toggle;
    EXPECT_FALSE(toggle.OnKeyDown(InspectorToggle::Key::Other));
    EXPECT_FALSE(toggle.IsOpen());
    EXPECT_TRUE(toggle.OnKeyDown(InspectorToggle::Key::F1));
    EXPECT_TRUE(toggle.IsOpen());
    EXPECT_TRUE(toggle.OnKeyDown(InspectorToggle::Key::Backquote));
    EXPECT_FALSE(toggle.IsOpen());
}

// A touch: a finger going down (true) or up at a time.
struct Touch {
    int64_t finger;
    bool down;
    // Counted from the start of the case, not from the touch before, so {3, true, 0.9} comes 0.8
    // after {2, true, 0.1}.
    double seconds;
};

// The cases vary one condition at a time: how many fingers, how late the last one lands and how
// long they stay. In the last case three different fingers touch, but finger 1 lifts at 0.1 before
// finger 3 lands at 0.12, so two are down at most and nothing toggles. Counting touches instead of
// fingers held would wrongly open the inspector there.
TEST(InspectorToggleTest, OnlyAQuickTapOfExactlyThreeFingersToggles) {
    struct Case {
        const char* name;
        std::vector<Touch> touches;
        bool toggles;
    };
    const Case cases[] = {
        {"three fingers tapped together",
         {{1, true, 0.0},
          {2, true, 0.05},
          {3, true, 0.1},
          {1, false, 0.2},
          {2, false, 0.22},
          {3, false, 0.25}},
         true},
        {"one finger's tap", {{1, true, 0.0}, {1, false, 0.1}}, false},
        {"two fingers", {{1, true, 0.0}, {2, true, 0.0}, {1, false, 0.1}, {2, false, 0.1}}, false},
        {"a fourth finger spoils it",
         {{1, true, 0.0},
          {2, true, 0.0},
          {3, true, 0.0},
          {4, true, 0.1},
          {1, false, 0.2},
          {2, false, 0.2},
          {3, false, 0.2},
          {4, false, 0.2}},
         false},
        {"the third came too late",
         {{1, true, 0.0},
          {2, true, 0.1},
          {3, true, 0.9},
          {1, false, 1.0},
          {2, false, 1.0},
          {3, false, 1.0}},
         false},
        {"held too long: a three-finger hold, not a tap",
         {{1, true, 0.0},
          {2, true, 0.0},
          {3, true, 0.0},
          {1, false, 2.0},
          {2, false, 2.0},
          {3, false, 2.0}},
         false},
        {"never three down at once",
         {{1, true, 0.0},
          {2, true, 0.05},
          {1, false, 0.1},
          {3, true, 0.12},
          {2, false, 0.2},
          {3, false, 0.2}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new toggle for each case, so fingers or an open state left by one case cannot leak
        // into the next.
        InspectorToggle toggle;
        int toggled = 0;
        for (const Touch& touch : c.touches) {
            // Adds up the results of the calls, which report a toggle just as the key calls do.
            toggled += touch.down ? toggle.OnFingerDown(touch.finger, touch.seconds)
                                  : toggle.OnFingerUp(touch.finger, touch.seconds);
        }
        // The state alone would not tell one toggle from three, since both end open, so the sum of
        // the results is checked as well.
        EXPECT_EQ(toggle.IsOpen(), c.toggles);
        EXPECT_EQ(toggled, c.toggles ? 1 : 0) << "toggled once, on the last finger's lift";
    }
}

// The taps start at 0.0 and 1.0 and each lifts after 0.1. The second counts as a tap only if the
// first left no finger or start time behind. One such tap opens the inspector, as the table test
// shows, so being closed at the end means that both toggled.
TEST(InspectorToggleTest, ASecondTapClosesAgain) {
    InspectorToggle toggle;
    for (double start : {0.0, 1.0}) {
        for (int64_t finger : {1, 2, 3}) {
            toggle.OnFingerDown(finger, start);
        }
        for (int64_t finger : {1, 2, 3}) {
            toggle.OnFingerUp(finger, start + 0.1);
        }
    }
    EXPECT_FALSE(toggle.IsOpen());
}

struct Health {
    int current = 0;
    float regen = 0.0f;

    // The visitor gets each field's name and a reference to it, and those names become the row
    // names.
    template <class V>
    void Fields(V& v) {
        v("current", current);
        v("regen", regen);
    }
};

struct Carried {
    std::vector<int> counts;
    std::string owner;
    glm::vec3 direction{0.0f};

    // The visiting order is counts, owner, direction, but the rows come out as counts, direction,
    // owner, because they are sorted by name.
    template <class V>
    void Fields(V& v) {
        v("counts", counts);
        v("owner", owner);
        v("direction", direction);
    }
};

// It has no Fields method, so it appears as a component with an empty list of rows.
struct MarkerTag {};

// The rows are the world dump's fields: every entity, every component by its pool's name,
// nested lists indented under their field, and an entity's rows change as its fields do.
TEST(InspectorDataTest, EntitiesShowTheirComponentsFieldsAsRows) {
    ecs::World world("Game");
    const ecs::Entity player = world.NewEntity();
    world.Add<Health>(player) = Health{80, 1.5f};
    world.Add<Carried>(player) = Carried{{3, 4, 5, 6, 7}, "hero", {-4.99f, 0.0f, 0.25f}};
    const ecs::Entity enemy = world.NewEntity();
    world.Add<Health>(enemy) = Health{20, 0.0f};
    const ecs::Entity marker = world.NewEntity();
    world.Add<MarkerTag>(marker);

    // The entities come back in the order they were made: player at 0, enemy at 1, marker at 2.
    std::vector<EntityView> entities = GatherEntities(world);
    // The size checks use ASSERT so that a short list ends the test before it is indexed out of
    // range.
    ASSERT_EQ(entities.size(), 3u);
    EXPECT_EQ(entities[0].world, "Game");
    ASSERT_EQ(entities[0].components.size(), 2u);
    // In the dump's order: by component name.
    const ComponentView& carriedView = entities[0].components[0];
    const ComponentView& health = entities[0].components[1];
    // Searches for the type name inside the pool's name instead of comparing the whole, so a
    // namespace around it does no harm.
    EXPECT_NE(carriedView.name.find("Carried"), std::string::npos) << carriedView.name;
    EXPECT_NE(health.name.find("Health"), std::string::npos) << health.name;
    ASSERT_EQ(health.fields.size(), 2u);
    EXPECT_EQ(health.fields[0].name, "current");
    EXPECT_EQ(health.fields[0].value, "80");
    EXPECT_EQ(health.fields[1].value, "1.5");
    // By field name, as the dump keeps them: counts, direction, owner.
    const std::vector<FieldRow>& carried = carriedView.fields;
    // One heading row for counts, its five elements at 1 to 5, then direction at 6 and owner at 7,
    // which makes eight.
    ASSERT_EQ(carried.size(), 8u);
    EXPECT_EQ(carried[0].name, "counts");
    EXPECT_EQ(carried[0].value, "") << "a longer list heads its rows";
    EXPECT_EQ(carried[1].name, "[0]");
    EXPECT_EQ(carried[1].value, "3");
    // Elements sit one level below their heading; owner, after the list, is back at depth 0.
    EXPECT_EQ(carried[1].depth, 1);
    EXPECT_EQ(carried[6].name, "direction");
    EXPECT_EQ(carried[6].value, "(-4.99, 0, 0.25)") << "a vector on one row, floats short";
    EXPECT_EQ(carried[7].name, "owner");
    EXPECT_EQ(carried[7].value, "hero") << "texts without their quotes";
    EXPECT_EQ(carried[7].depth, 0);
    ASSERT_EQ(entities[1].components.size(), 1u);
    EXPECT_EQ(entities[1].components[0].fields[0].value, "20");
    ASSERT_EQ(entities[2].components.size(), 1u);
    EXPECT_TRUE(entities[2].components[0].fields.empty()) << "a marker has no rows";

    // The rows are gathered again after the change, and the same indexes still lead to the
    // player's Health.
    world.Get<Health>(player).current = 79;
    EXPECT_EQ(GatherEntities(world)[0].components[1].fields[0].value, "79");
}

TEST(InspectorDataTest, LongValuesAreCut) {
    // FieldRows is called directly on a single field, so no world is needed. A value of 1000
    // characters must come out under 200 and end in three dots, which show that it was cut.
    const std::vector<FieldRow> rows = FieldRows({{"save", std::string(1000, 'x')}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_LT(rows[0].value.size(), 200u);
    EXPECT_EQ(rows[0].value.substr(rows[0].value.size() - 3), "...");
}

// The same type goes into both groups, so the rows of its two instances differ in depth and place,
// not in label.
class CountingSystem final : public ecs::IRunSystem {
public:
    void Run() override { ++runs; }
    int runs = 0;
};

// Member timing is on only while the inspector is open; the rows list groups and their systems
// depth first either way.
TEST(InspectorDataTest, TimingsListEveryGroupAndSystemDepthFirst) {
    ecs::World world("Timed");
    ecs::Systems root(world, "Root");
    auto inner = std::make_unique<ecs::Systems>(world, "Inner");
    inner->Add<CountingSystem>();
    root.Add<CountingSystem>();
    // Inner is filled before this move, as the pointer is empty afterwards. It joins after root's
    // own system, which is why its row comes after that one.
    root.Add(std::move(inner));
    root.Init();
    // The switch is static and so holds for every group, not just root. It is turned off straight
    // after the run so that later tests do not inherit it.
    ecs::Systems::SetMemberTiming(true);
    root.Run();
    ecs::Systems::SetMemberTiming(false);

    std::vector<ecs::Systems::TimingRow> rows;
    // GatherTimings takes no world, so other top-level groups may be listed too. Rows at depth 0
    // are dropped unless they are labelled Root.
    for (const ecs::Systems::TimingRow& row : GatherTimings()) {
        if (row.depth > 0 || row.label == "Root") {
            rows.push_back(row);
        }
    }
    ASSERT_GE(rows.size(), 4u);
    std::vector<std::string> labels;
    std::vector<int> depths;
    for (size_t i = 0; i < 4; ++i) {
        labels.push_back(rows[i].label);
        depths.push_back(rows[i].depth);
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Root", "CountingSystem", "Inner", "CountingSystem"}));
    EXPECT_EQ(depths, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_TRUE(rows[0].group);
    EXPECT_FALSE(rows[1].group);
    // A run this short may measure as zero, so the time is only required not to be negative.
    EXPECT_GE(rows[1].seconds, 0.0);
}

TEST(InspectorDataTest, FrameTimesKeepTheLastFramesInOrder) {
    FrameTimes frames;
    // Adds 0 up to kCapacity + 4, five more than fit, so 0 to 4 are pushed out and the oldest
    // value left is 5.
    for (size_t i = 0; i < FrameTimes::kCapacity + 5; ++i) {
        frames.Add(static_cast<float>(i));
    }
    const std::vector<float> values = frames.Values();
    ASSERT_EQ(values.size(), FrameTimes::kCapacity);
    EXPECT_EQ(values.front(), 5.0f);
    EXPECT_EQ(values.back(), static_cast<float>(FrameTimes::kCapacity + 4));
    EXPECT_EQ(frames.Latest(), values.back());
    // The values rise steadily, so the latest is also the largest.
    EXPECT_EQ(frames.Largest(), values.back());
}

}  // namespace
}  // namespace platform
