#pragma once

namespace Modules::MV {

// A civilian's state while it waits in the danger to be rescued.
struct HeldCaptiveStateTag {};

}  // namespace Modules::MV
