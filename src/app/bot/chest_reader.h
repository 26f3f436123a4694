#pragma once

#include "app/bot/world_view.h"
#include "platform/ecs/world.h"

namespace app::bot {

// The chest the materials' pointer shows now (over the chest or at the screen's edge towards
// it), as a player follows the icon; none while the pointer is hidden.
void ReadPointedChest(platform::ecs::World& world, WorldView& view);

}  // namespace app::bot
