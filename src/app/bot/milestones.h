#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/bot/world_view.h"

namespace app::bot {

// Notices the milestones of a run in the views of consecutive frames and words each as one log
// line, with the game time to a tenth of a second:
//   "level loaded <level> at <t> s"     a level was spawned
//   "round started at <t> s"            the gameplay screen came up
//   "unlocked <gate> at <t> s"          a gate seen locked has opened
//   "upgraded <upgrade> to level <n> at <t> s"   a level of the store's was bought
//   "rescued a civilian at <t> s"       a civilian seen captive was rescued
//   "round completed at <t> s", "round failed at <t> s"
// Gates already open when their level loads (paid in an earlier run) are not milestones.
class Milestones {
public:
    std::vector<std::string> Observe(const WorldView& view);

    static std::string At(const std::string& what, double time);

private:
    Screen _screen = Screen::None;
    // Whether each gate of the current level was locked when last seen, by name and place.
    std::map<std::string, bool> _locked;
    // The level of each upgrade when last seen, by id.
    std::map<int, int> _levels;
    // Whether each civilian of the current level was captive when last seen, by its reward's place.
    std::map<std::string, bool> _captive;
};

}  // namespace app::bot
