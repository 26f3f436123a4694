#pragma once

namespace Modules::MV {

// One-frame: the civilian entered its current state this frame.
struct CivilianStateEnterSignal {};

// One-frame: a rescued civilian was counted towards the level's goal.
struct CivilianIncrementCounterSignal {};

}  // namespace Modules::MV
