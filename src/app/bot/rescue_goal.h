#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "app/bot/goal.h"
#include "app/bot/world_view.h"

namespace app::bot {

// Errands for the level's captive civilians, chosen before the economy's:
//  1. a rescued civilian's reward: stand on its pad (waiting there while the civilian still
//     thanks) until the coin is taken;
//  2. the nearest captive civilian whose way is safe enough: the straight way there passes no
//     wave still waiting in the level, nor comes near one.
// Places at the positions in `skipped` are passed over. Returns a goal of kind None when no
// civilian needs the bot.
Goal ChooseRescue(const WorldView& view, const std::vector<glm::vec2>& skipped = {});

// Whether a Rescue or Reward errand can achieve nothing more: the civilian was rescued, its
// coin taken, or it has gone.
bool RescueFinished(const Goal& goal, const WorldView& view);

}  // namespace app::bot
