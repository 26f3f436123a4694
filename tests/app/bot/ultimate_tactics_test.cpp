// The bot's ultimates: the densest group of enemies, the drag from the area button onto it, and
// the heal tapped only when someone of the party is hurt.
#include "app/bot/ultimate_tactics.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace app::bot {
namespace {

using platform::PointerEvent;

struct GroupCase {
    // Becomes part of the test's name, where googletest allows letters, digits and underscores but
    // no spaces; names in a suite must differ.
    const char* name;
    std::vector<glm::vec2> enemies;
    int best;  // -1: none
    int count;
    // googletest finds this by argument lookup and prints the row's name instead of its raw bytes.
    friend void PrintTo(const GroupCase& row, std::ostream* os) { *os << row.name; }
};

class DensestGroupTest : public ::testing::TestWithParam<GroupCase> {};

// Radius 2 throughout.
TEST_P(DensestGroupTest, TheGroupWithTheMostEnemiesInsideOneCircleWins) {
    const GroupCase& row = GetParam();
    // Starts at a value no count can have, so the zero expected for an empty crowd proves that
    // DensestGroup wrote it.
    int count = -1;
    const std::optional<size_t> best = DensestGroup(row.enemies, 2.0f, count);
    if (row.best < 0) {
        EXPECT_FALSE(best.has_value());
        EXPECT_EQ(count, 0);
        return;
    }
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(static_cast<int>(*best), row.best);
    EXPECT_EQ(count, row.count);
}

// In the trio all three enemies have 3 within reach, themselves included, so the tie goes to the
// first, index 2. In the rim case the neighbours stand exactly 2 from the first enemy and still
// count, giving 3.
INSTANTIATE_TEST_SUITE_P(
    Crowds, DensestGroupTest,
    ::testing::Values(
        GroupCase{"NoEnemies", {}, -1, 0}, GroupCase{"ALoneEnemy", {{5, 5}}, 0, 1},
        GroupCase{"TheTrioOverThePair", {{0, 0}, {1, 0}, {10, 10}, {11, 10}, {10, 11}}, 2, 3},
        GroupCase{"TheRimCounts", {{0, 0}, {2, 0}, {-2, 0}, {9, 9}}, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

class UltimateTacticsTest : public ::testing::Test {
protected:
    FightView Crowd() {
        FightView view;
        // The first three stand close together and the fourth far off. The list below gives the
        // same enemies in screen pixels, so both must keep the same order and length.
        view.enemies = {{0, 0}, {1, 0}, {0, 1}, {20, 20}};
        view.enemiesOnScreen = {{200, 600}, {220, 600}, {200, 620}, {500, 900}};
        UltimateButtonView area;
        area.centre = {470, 440};
        area.usable = true;
        area.aimed = true;
        area.radius = 3.5f;
        view.buttons.push_back(area);
        return view;
    }
    // Unlike the area button it doesn't set `aimed`, which is why a plain tap is expected instead
    // of a drag.
    UltimateButtonView Heal() {
        UltimateButtonView heal;
        heal.centre = {470, 560};
        heal.usable = true;
        return heal;
    }
    // Runs one frame and returns its pointer events. The view comes by reference because its clock
    // moves on here, and the next call must see the later time.
    std::vector<PointerEvent> Step(UltimateTactics& tactics, FightView& view,
                                   bool* busy = nullptr) {
        // Frame needs somewhere to write its messages; they are dropped.
        std::vector<std::string> log;
        const bool using_ = tactics.Frame(view, log);
        if (busy != nullptr) {
            *busy = using_;
        }
        view.realTime += 1.0 / 60.0;
        return finger.TakeFrameEvents();
    }

    Finger finger;
};

TEST_F(UltimateTacticsTest, TheAreaAttackIsDraggedFromItsButtonAndLiftedOverTheDensestGroup) {
    UltimateTactics tactics(finger);
    FightView view = Crowd();
    std::vector<PointerEvent> events = Step(tactics, view);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(events[0].position, glm::vec2(470, 440));
    std::vector<PointerEvent> later;
    // Forty frames are two thirds of a second, time for the whole drag. The last event collected
    // must be the lift, so no second attack may start in that span either.
    for (int frame = 0; frame < 40; ++frame) {
        for (const PointerEvent& event : Step(tactics, view)) {
            later.push_back(event);
        }
    }
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(later.back().type, PointerEvent::Type::Up);
    // The middle of the three that stand together, not the straggler.
    EXPECT_NEAR(later.back().position.x, 206.7f, 1.0f);
    // The mean of the trio's screen points: (600 + 600 + 620) / 3 is 606.7, and likewise 206.7
    // across.
    EXPECT_NEAR(later.back().position.y, 606.7f, 1.0f);
    bool busy = true;
    // The button is still usable and the crowd still there, so it is the rest after an attack that
    // keeps this frame idle.
    Step(tactics, view, &busy);
    EXPECT_FALSE(busy) << "done: a moment's rest follows";
}

struct HealCase {
    const char* name;
    float lowest;
    bool usable;
    bool tapped;
    friend void PrintTo(const HealCase& row, std::ostream* os) { *os << row.name; }
};

// Takes the parameter interface alone, because TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class HealTacticsTest : public UltimateTacticsTest,
                        public ::testing::WithParamInterface<HealCase> {};

TEST_P(HealTacticsTest, TheHealIsTappedWhenSomeoneIsHurtAndItIsReady) {
    const HealCase& row = GetParam();
    UltimateTactics tactics(finger);
    FightView view;
    view.enemies = {{0, 0}};
    view.enemiesOnScreen = {{200, 600}};
    // The rows place the limit for healing somewhere between 0.4 and 0.9 of full health.
    view.lowestHealthShare = row.lowest;
    UltimateButtonView heal = Heal();
    heal.usable = row.usable;
    // The sole button in view, so an event in this test can belong to nothing but the heal.
    view.buttons.push_back(heal);
    const std::vector<PointerEvent> events = Step(tactics, view);
    if (!row.tapped) {
        EXPECT_TRUE(events.empty());
        return;
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(events[0].position, heal.centre);
    // The press and the lift fall in successive frames, with no drag between them.
    const std::vector<PointerEvent> next = Step(tactics, view);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].type, PointerEvent::Type::Up) << "a tap";
}

INSTANTIATE_TEST_SUITE_P(Party, HealTacticsTest,
                         ::testing::Values(HealCase{"Hurt", 0.4f, true, true},
                                           HealCase{"Healthy", 0.9f, true, false},
                                           HealCase{"HurtButReloading", 0.4f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app::bot
