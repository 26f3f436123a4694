#pragma once

namespace Modules::MV {

// One-frame: a rescued civilian was counted towards the level's goal.
struct CivilianIncrementCounterSignal {};

}  // namespace Modules::MV
