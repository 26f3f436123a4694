#pragma once

#include "app/bot/world_view.h"

namespace app::bot {

// The bot's hiring at the upgrades store: once nothing for the player itself is affordable, it
// hires another carrier when the wallet covers one, so the market's shelves get stocked while
// it pays gates and fights; with every carrier hired or none affordable, it buys the cheapest
// affordable carrier upgrade (back, hands, shoes) once a carrier works for it.

// The carrier-count upgrade's id, and the carriers' own upgrades.
constexpr int kHireCarrierUpgrade = 2;
constexpr int kCarrierUpgrades[] = {3, 4, 5};

// The carrier-count offer when it is still for sale and the wallet covers it, else the cheapest
// affordable carrier upgrade once a carrier is hired, or none.
const Offer* CarrierToHire(const WorldView& view);

}  // namespace app::bot
