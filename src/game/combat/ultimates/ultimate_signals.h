#pragma once

namespace Modules::MV::Ultimates {

// On an entity of its own: hide every ultimate button and cancel aiming; destroyed when handled.
struct UltimateViewHideSignal {};

}  // namespace Modules::MV::Ultimates
