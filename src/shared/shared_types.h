#pragma once

namespace Modules::Shared {

// Registers the shared services' placeable classes. Safe to call more than once.
void RegisterSharedTypes();

}  // namespace Modules::Shared
