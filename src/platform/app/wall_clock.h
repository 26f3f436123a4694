#pragma once

#include <cstdint>

#include "platform/app/time.h"

namespace platform {

// The calendar clock: whole seconds since 1970-01-01 UTC. Game features that count time spent
// away from the game read it; the frame clock (TimeState) only counts time while running.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual int64_t NowUtcSeconds() const = 0;
};

// The device's clock.
class SystemWallClock final : public WallClock {
public:
    int64_t NowUtcSeconds() const override;
};

// For scripted runs and tests: reads `start` when the run begins and then advances with the
// run's real (unscaled) time, so a run with a fixed frame delta sees the same dates every time.
class ScriptedWallClock final : public WallClock {
public:
    ScriptedWallClock(int64_t start, const TimeState& time) : _start(start), _time(time) {}
    int64_t NowUtcSeconds() const override;

private:
    int64_t _start;
    const TimeState& _time;
};

}  // namespace platform
