#pragma once

namespace Modules::MV::Items {

// The item source has nothing left to give.
struct ItemSourceEmptyTag {};

}  // namespace Modules::MV::Items
