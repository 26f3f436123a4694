#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/bot/world_view.h"

namespace app::bot {

// One errand of the bot: a place to walk to and what to do there.
struct Goal {
    enum class Kind {
        None,     // nothing worth doing now
        Pay,      // stand on a gate's pad while it takes instalments
        Collect,  // stand on a zone until `target` units of `resource` are held
        Stock,    // put carried units into a storage for clients
        Dump,     // leave the carried units of `kinds` in a bin
        Shop,     // buy upgrade `resource` up to level `target` at the upgrades store
        Rescue,   // walk up to a captive civilian (rescue_goal.h)
        Reward,   // stand on a rescued civilian's reward pad until its coin is taken
        Fight,    // walk into a placed fight and stand while the auto-aim wins it
        Serve,    // stand at a register's cashier place while shoppers wait to pay
        Chest,    // walk into the chest the materials' pointer shows (chest_goal.h)
    };

    Kind kind = Kind::None;
    std::string place;  // the zone's or gate's name
    glm::vec2 position{0.0f};
    float radius = 1.0f;
    int resource = kMoney;   // Pay and Collect: the kind concerned; Shop: the upgrade
    int target = 0;          // Collect: held units (the wallet for money) to stop at; Shop: level
    std::vector<int> kinds;  // Dump: the kinds to leave
};

const char* KindName(Goal::Kind kind);

// The zone or gate the goal is about in this frame's view, or null when it has gone.
const Zone* ZoneOf(const Goal& goal, const WorldView& view);
const Gate* GateOf(const Goal& goal, const WorldView& view);

// Whether staying at the goal's place can achieve nothing more: the gate is paid or nothing is
// left to pay it with, the target is held or no room is left, nothing is left to put or dump,
// or the place has gone. A goal without a place is always finished.
bool Finished(const Goal& goal, const WorldView& view);

}  // namespace app::bot
