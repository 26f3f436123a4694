#pragma once

namespace Modules::ArcadeIdleMechanic {

// Registers the arcade mechanic's placeable classes. Safe to call more than once.
void RegisterArcadeTypes();

}  // namespace Modules::ArcadeIdleMechanic
