#pragma once

namespace Modules::MV::Ultimates {

// Makes the ultimates' and area attacks' configs and scene components placeable.
void RegisterUltimateTypes();

}  // namespace Modules::MV::Ultimates
