#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "app/bot/goal.h"
#include "app/bot/world_view.h"

namespace app::bot {

// The chest errand, taken when no rescue, fight, upgrade, payable gate or waiting shopper comes
// first (goal_chooser.h): walk to the chest the materials' pointer shows, stopping beside it on the
// near side, where the body is inside the chest's trigger and clear of its box; walking in opens
// it. A chest whose way passes a wave still waiting (or that stands in one's circle) is left for
// later, and so is one at `skipped`.
Goal ChooseChest(const WorldView& view, const std::vector<glm::vec2>& skipped = {});

// The chest is open (its pointer is off) or the pointer shows another chest now.
bool ChestFinished(const Goal& goal, const WorldView& view);

}  // namespace app::bot
