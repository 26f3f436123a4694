/*
 * Checks the lines reported as a play-through goes on: level loaded, round started, gate unlocked,
 * round completed or failed. Observe is fed one world per frame and compares it with what it
 * remembers, so the frames must come in time order and go to the same Milestones object. A loaded
 * level clears what was known about gates.
 */
#include "app/bot/milestones.h"

#include <gtest/gtest.h>

namespace app::bot {
namespace {

// The level name is given only in the frame where a level appears; an empty one means that nothing
// was loaded.
WorldView At(double time, Screen screen, std::vector<Gate> gates = {}, std::string level = "") {
    WorldView view;
    view.time = time;
    view.screen = screen;
    view.gates = std::move(gates);
    view.levelSpawned = std::move(level);
    return view;
}

Gate Named(const std::string& name, bool locked, glm::vec2 position = {0, 6}) {
    Gate gate;
    gate.name = name;
    gate.position = position;
    gate.locked = locked;
    return gate;
}

TEST(MilestonesTest, EachMilestoneIsOneLineWithTheGameTimeToATenth) {
    Milestones milestones;
    // Times are rounded, not cut: 1.26 gives 1.3, 9.96 gives 10.0 and 250.04 gives 250.0. Orchard
    // Gate is reported only in the frame where it goes from locked to open, and the next frame,
    // still open, adds nothing. Old Gate is open from the start and so gets no line.
    const struct {
        WorldView view;
        std::vector<std::string> lines;
    } frames[] = {
        {At(0.9, Screen::None), {}},
        {At(1.26, Screen::None, {Named("Orchard Gate", true), Named("Old Gate", false, {5, 5})},
            "Level 1"),
         {"level loaded Level 1 at 1.3 s"}},
        {At(1.5, Screen::TapToStart, {Named("Orchard Gate", true)}), {}},
        {At(1.8, Screen::Gameplay, {Named("Orchard Gate", true)}), {"round started at 1.8 s"}},
        {At(9.96, Screen::Gameplay,
            {Named("Orchard Gate", false), Named("Old Gate", false, {5, 5})}),
         {"unlocked Orchard Gate at 10.0 s"}},
        {At(10.5, Screen::Gameplay, {Named("Orchard Gate", false)}), {}},
        {At(250.04, Screen::RoundCompleted), {"round completed at 250.0 s"}},
        {At(252.0, Screen::None, {Named("Orchard Gate", false)}, "Level 2"),
         {"level loaded Level 2 at 252.0 s"}},
        {At(253.0, Screen::Gameplay, {Named("Orchard Gate", true)}), {"round started at 253.0 s"}},
        {At(300.0, Screen::RoundFailed), {"round failed at 300.0 s"}},
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE("at " + std::to_string(frame.view.time));
        // The whole list is compared, so a line too many fails as much as a missing one.
        EXPECT_EQ(milestones.Observe(frame.view), frame.lines);
    }
}

TEST(MilestonesTest, AGateSeenOpenFirstIsNoMilestone) {
    Milestones milestones;
    milestones.Observe(At(1.3, Screen::Gameplay, {Named("Paid Gate", false)}, "Level 1"));
    EXPECT_TRUE(milestones.Observe(At(2.0, Screen::Gameplay, {Named("Paid Gate", false)})).empty());
    // Loads a level of the same name again, with no gates yet, so the gate seen open a second
    // later counts as first seen.
    milestones.Observe(At(3.0, Screen::Gameplay, {}, "Level 1"));
    EXPECT_TRUE(milestones.Observe(At(4.0, Screen::Gameplay, {Named("Paid Gate", false)})).empty())
        << "a new level starts with nothing known";
}

}  // namespace
}  // namespace app::bot
