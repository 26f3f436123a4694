#pragma once

namespace platform {

// Registers the engine's own placeable classes (colliders, bodies, engine configs). Safe to
// call more than once; the runtime calls it when it starts.
void RegisterPlatformTypes();

}  // namespace platform
