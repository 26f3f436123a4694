#pragma once

#include "app/bot/world_view.h"
#include "platform/ecs/world.h"

namespace app::bot {

// The markets' cash registers as the bot sees them: the cashier place and how many shoppers
// head for the register to pay.
void ReadRegisters(platform::ecs::World& world, WorldView& view);

}  // namespace app::bot
