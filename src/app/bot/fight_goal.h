#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/bot/goal.h"
#include "app/bot/route.h"
#include "app/bot/world_view.h"

namespace app::bot {

// The fights the bot takes on. Once in a fight the player is held still and the hero and its
// allies shoot on their own, so a fight is won by standing in it with a side fit to win: the
// player at full health and no ally down. Only a won wave (and a respawn) brings health and
// fallen allies back, so the bot waits for a whole side only while the player's health is
// coming back; hurt with nothing to restore it, it fights as it is, since waiting would keep it
// out of every fight for good. Once the level's first gate is open (the economy is going), the
// bot walks into the nearest placed fight whenever it is fit, drops the errand when it is not
// (it carries on with the economy meanwhile), and keeps off the fights it does not mean to
// start.
bool FitToFight(const Combat& combat);

// The nearest fight not passed over in `skipped`, when a gate of the level is open and the side
// is fit; nothing otherwise.
std::optional<Goal> ChooseFight(const WorldView& view, const std::vector<glm::vec2>& skipped = {});

// The fight has started (standing still takes over), has gone (won), or the side is no longer
// fit to start it.
bool FightFinished(const Goal& goal, const WorldView& view);

// Fights lost lately: one that was running when the round failed is passed over for a while,
// so the bot builds up the economy instead of walking into the same defeat again and again.
class FightMemory {
public:
    void Observe(const WorldView& view);
    // Where the fights to pass over now are.
    std::vector<glm::vec2> Lost(double now) const;

private:
    std::vector<Fight> _running;                      // as last seen in play
    std::vector<std::pair<glm::vec2, double>> _lost;  // place, until when
};

// The triggers of the fights other than the errand's own, with a margin, to walk round.
std::vector<Circle> FightsToAvoid(const WorldView& view, const Goal& goal);

}  // namespace app::bot
