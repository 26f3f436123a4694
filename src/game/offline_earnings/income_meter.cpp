/*
 * Keeps a fading income rate per second: Add raises it by the amount spread over the window, and
 * Advance lets it decay with play time.
 */
#include "game/offline_earnings/income_meter.h"

#include <algorithm>
#include <cmath>

namespace Modules::MV::OfflineEarnings {

IncomeMeter::IncomeMeter(double windowSeconds, double startPerMinute)
    : _window(std::max(windowSeconds, 1.0)),
      _perSecond(std::isfinite(startPerMinute) ? std::max(startPerMinute, 0.0) / 60.0 : 0.0) {}

void IncomeMeter::Add(int64_t amount) {
    if (amount > 0) {
        // With a window of 600 s, earning 300 adds 0.5 per second, which PerMinute shows as 30.
        _perSecond += static_cast<double>(amount) / _window;
    }
}

void IncomeMeter::Advance(double playedSeconds) {
    if (playedSeconds > 0.0 && std::isfinite(playedSeconds)) {
        // One whole window without income leaves about 37% of the rate.
        _perSecond *= std::exp(-playedSeconds / _window);
    }
}

}  // namespace Modules::MV::OfflineEarnings
