#pragma once

#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "core/view_binding/marker_component.h"

namespace Modules::ArcadeIdleMechanic {

// The scene component that makes a spawned worker a carrier.
class CarrierComponent final : public Core::MarkerComponent<CarrierTag> {};

}  // namespace Modules::ArcadeIdleMechanic
