#pragma once

namespace Modules::ArcadeIdleMechanic {

// A save request, on an entity of its own; the last system of the group writes the store once
// for all requests of the frame.
struct SaveIdleGameTag {};

}  // namespace Modules::ArcadeIdleMechanic
