#pragma once

namespace Modules::MV {

// Registers the game layer's placeable classes. Safe to call more than once.
void RegisterGameTypes();

}  // namespace Modules::MV
