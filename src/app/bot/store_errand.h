#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "app/bot/goal.h"
#include "app/bot/world_view.h"

namespace app::bot {

// The bot's errand at the upgrades store: when the wallet covers the cheapest upgrade that
// helps the player itself (a bigger back, quicker hands), walk onto the store's pad, tap that
// upgrade's button once the screen shows, and walk on (which closes the store). With nothing
// for the player affordable, the errand hires a carrier instead (hiring_errand.h).

// The upgrades that act on what the bot does with the player.
bool Useful(int upgradeId);
// The cheapest useful upgrade the wallet covers, or none.
const Offer* CheapestAffordable(const WorldView& view);
// The errand to buy it (or to hire a carrier), or none (no store, the store locked or passed
// over, nothing affordable).
Goal ShopGoal(const WorldView& view, const std::vector<glm::vec2>& skipped);
// Bought, no longer affordable, or the store gone.
bool ShopFinished(const Goal& goal, const WorldView& view);
// Where to tap while standing in the store: the goal's button once it shows and is enabled.
std::optional<glm::vec2> ShopButton(const Goal& goal, const WorldView& view);

}  // namespace app::bot
