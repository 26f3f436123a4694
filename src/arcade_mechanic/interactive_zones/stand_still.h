#pragma once

#include "platform/ecs/world.h"

namespace Modules::ArcadeIdleMechanic {

// True while the interactor's physics body moves. Unlockable plots are paid only by an
// interactor that stands still on them, so running across a pad pays nothing.
bool InteractorIsMoving(platform::ecs::World& world, platform::ecs::Entity interactor);

}  // namespace Modules::ArcadeIdleMechanic
