#pragma once

namespace Modules::Core {

// Registers the application core's placeable classes. Safe to call more than once.
void RegisterCoreTypes();

}  // namespace Modules::Core
