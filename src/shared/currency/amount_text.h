#pragma once

#include <string>

namespace Modules::Shared {

// A balance as the HUD shows it, short enough for the wallet's bar at any size: 1,234 up to
// 9,999; then 12.3K, 1.2M and 1.2B, cut (never rounded up) to one decimal so a label never
// claims more than there is.
std::string AmountText(long long amount);

}  // namespace Modules::Shared
