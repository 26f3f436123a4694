#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "app/bot/goal.h"
#include "app/bot/world_view.h"

namespace app::bot {

// How near the cashier place the bot stands (world units): well inside the register's reach.
constexpr float kCashierReach = 0.6f;

// Serving at a market: when shoppers come to pay at an open register, stand at its cashier
// place; standing there is also on the register's till, so the money they pay comes along.
// Returns a goal of kind None when nobody is waiting. Registers at `skipped` are passed over.
Goal ServeGoal(const WorldView& view, const std::vector<glm::vec2>& skipped = {});

// The register the goal is about in this frame's view, or null when it has gone.
const Register* RegisterOf(const Goal& goal, const WorldView& view);

// Nobody waits at the register any more, or it has gone or closed.
bool ServeFinished(const Goal& goal, const WorldView& view);

}  // namespace app::bot
