#pragma once

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "platform/ecs/world.h"

namespace Modules::ArcadeIdleMechanic {

// The interaction period of an interactor at a zone, in seconds: the base period of its kind
// (player, carrier, client, the zone itself) shortened by that kind's interaction-speed upgrade
// in percent, never below 0. An interactor of no known kind gets -1: it activates every frame.
float MaxTimeUntilActivationWithUpgrades(platform::ecs::World& world,
                                         platform::ecs::Entity interactor,
                                         const InteractionTimers& timers);

}  // namespace Modules::ArcadeIdleMechanic
