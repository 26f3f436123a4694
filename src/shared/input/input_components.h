#pragma once

namespace Modules::Shared {

// Screen-wide pointer markers, each on an entity of its own.
struct OnScreenTapDown {};  // from the press until the tap tracker's next run
struct OnScreenHold {};     // every frame the pointer is held
struct OnScreenTapUp {};    // from the release until the tap tracker's next run

// One-frame markers on a scene element's entity.
struct PointerDown {};
struct PointerUp {};
struct PointerClick {};

}  // namespace Modules::Shared
