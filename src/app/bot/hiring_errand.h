#pragma once

#include "app/bot/world_view.h"

namespace app::bot {

// The bot's hiring at the upgrades store: once nothing for the player itself is affordable, it
// hires another carrier when the wallet covers one, so the market's shelves get stocked while
// it pays gates and fights.

// The carrier-count upgrade's id.
constexpr int kHireCarrierUpgrade = 2;

// The carrier-count offer when it is still for sale and the wallet covers it, or none.
const Offer* CarrierToHire(const WorldView& view);

}  // namespace app::bot
