/*
 * Judges from the current view whether an errand can still gain anything. Zone and gate errands
 * look their place up afresh on each call, because a goal keeps a name and a position instead of a
 * pointer into a view. Shops, rescues, rewards, fights, registers and chests are judged by
 * functions of their own.
 */
#include "app/bot/goal.h"

#include <algorithm>

#include "app/bot/chest_goal.h"
#include "app/bot/fight_goal.h"
#include "app/bot/rescue_goal.h"
#include "app/bot/serve_goal.h"
#include "app/bot/store_errand.h"

namespace app::bot {
namespace {

// Places never move, so the name and the position find a place again in a later view.
bool SamePlace(const Goal& goal, const std::string& name, glm::vec2 position) {
    return name == goal.place && glm::distance(position, goal.position) < 0.01f;
}

}  // namespace

// The switch has no default, so a compiler can warn when a new kind lacks a name; the final return
// serves values outside the enum.
const char* KindName(Goal::Kind kind) {
    switch (kind) {
        case Goal::Kind::None:
            return "none";
        case Goal::Kind::Pay:
            return "pay";
        case Goal::Kind::Collect:
            return "collect";
        case Goal::Kind::Stock:
            return "stock";
        case Goal::Kind::Dump:
            return "dump";
        case Goal::Kind::Shop:
            return "shop";
        case Goal::Kind::Rescue:
            return "rescue";
        case Goal::Kind::Reward:
            return "reward";
        case Goal::Kind::Fight:
            return "fight";
        case Goal::Kind::Serve:
            return "serve";
        case Goal::Kind::Chest:
            return "chest";
    }
    return "?";
}

const Zone* ZoneOf(const Goal& goal, const WorldView& view) {
    for (const Zone& zone : view.zones) {
        if (SamePlace(goal, zone.name, zone.position)) {
            return &zone;
        }
    }
    return nullptr;
}

const Gate* GateOf(const Goal& goal, const WorldView& view) {
    for (const Gate& gate : view.gates) {
        if (SamePlace(goal, gate.name, gate.position)) {
            return &gate;
        }
    }
    return nullptr;
}

bool Finished(const Goal& goal, const WorldView& view) {
    const Player& player = view.player;
    switch (goal.kind) {
        case Goal::Kind::None:
            return true;
        case Goal::Kind::Pay: {
            const Gate* gate = GateOf(goal, view);
            // The null test must stay first, as the later ones read the gate. A gate that is
            // unlocking ends the errand though it is still locked, and so does running out of the
            // kind it takes.
            return gate == nullptr || !gate->locked || gate->unlocking || gate->remaining <= 0 ||
                   Available(player, gate->kind) <= 0;
        }
        case Goal::Kind::Collect: {
            const Zone* zone = ZoneOf(goal, view);
            // The target is a total, not an amount to add: with a target of 50 and 30 available
            // the errand goes on, and it ends at 50 or earlier if the player has no room left for
            // that kind.
            return zone == nullptr || !zone->open || Count(player.room, goal.resource) <= 0 ||
                   Available(player, goal.resource) >= goal.target;
        }
        case Goal::Kind::Stock: {
            const Zone* zone = ZoneOf(goal, view);
            if (zone == nullptr || !zone->open) {
                return true;
            }
            // Room and carried units must meet in the same kind. Room for one kind while only
            // another is carried leaves nothing to put, so the errand is over.
            return std::none_of(zone->kinds.begin(), zone->kinds.end(), [&](int kind) {
                return Count(zone->room, kind) > 0 && Count(player.carried, kind) > 0;
            });
        }
        case Goal::Kind::Dump: {
            const Zone* zone = ZoneOf(goal, view);
            if (zone == nullptr || !zone->open) {
                return true;
            }
            // The kinds were fixed when the errand was chosen, so units of other kinds still
            // carried do not keep the bot at the bin.
            return std::none_of(goal.kinds.begin(), goal.kinds.end(),
                                [&](int kind) { return Count(player.carried, kind) > 0; });
        }
        case Goal::Kind::Shop:
            return ShopFinished(goal, view);
        case Goal::Kind::Rescue:
        case Goal::Kind::Reward:
            return RescueFinished(goal, view);
        case Goal::Kind::Fight:
            return FightFinished(goal, view);
        case Goal::Kind::Serve:
            return ServeFinished(goal, view);
        case Goal::Kind::Chest:
            return ChestFinished(goal, view);
    }
    return true;
}

}  // namespace app::bot
