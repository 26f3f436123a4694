#pragma once

namespace Modules::Core {

// Registers the state controls. Safe to call more than once.
void RegisterGameStatesTypes();

}  // namespace Modules::Core
