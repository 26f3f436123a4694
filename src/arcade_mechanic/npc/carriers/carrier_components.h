#pragma once

namespace Modules::ArcadeIdleMechanic {

// A carrier worker: moves resources between storages on its own, walking with a navigation
// agent on its scene object.
struct CarrierTag {};

}  // namespace Modules::ArcadeIdleMechanic
