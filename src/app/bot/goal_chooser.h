#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "app/bot/goal.h"
#include "app/bot/world_view.h"

namespace app::bot {

// Chooses the next errand during play, the way a player works the economy:
//  1. pay the cheapest gate (least left to pay) that the wallet or the stack can pay an
//     instalment of;
//  2. serve at a market's register while shoppers wait there to pay (serve_goal.h);
//     then walk into the chest the chest pointer shows (chest_goal.h);
//  3. put carried units into a storage for clients that has room for them;
//  4. leave in a bin what no gate and no storage wants;
//  5. collect what the cheapest gates (then the storages for clients) want, at the place that
//     holds enough of it nearest, else at the one that holds most, else at one that is being
//     refilled;
//  6. pay what can be paid at all, else collect money anywhere.
// Places at the positions in `skipped` (given up on lately) are passed over. Returns a goal of
// kind None when nothing is worth doing.
Goal ChooseGoal(const WorldView& view, const std::vector<glm::vec2>& skipped = {});

}  // namespace app::bot
