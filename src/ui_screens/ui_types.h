#pragma once

namespace Modules::UI {

// Registers the screen framework's placeable classes. Safe to call more than once.
void RegisterUITypes();

}  // namespace Modules::UI
