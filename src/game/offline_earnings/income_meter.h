#pragma once

#include <cstdint>

namespace Modules::MV::OfflineEarnings {

// The level's income rate, smoothed: an average of the money earned that weighs the latest
// `window` seconds of play most (each second of play lowers the weight of what came before it
// by e^(-1/window)). It starts from the rate measured in earlier sessions, so a short session
// nudges the rate instead of replacing it; time outside play does not age it.
class IncomeMeter {
public:
    IncomeMeter(double windowSeconds, double startPerMinute);

    void Add(int64_t amount);
    void Advance(double playedSeconds);
    double PerMinute() const { return _perSecond * 60.0; }

private:
    double _window;
    double _perSecond;
};

}  // namespace Modules::MV::OfflineEarnings
