#pragma once

#include "platform/ecs/systems.h"

namespace Modules::Shared {

// Turns the primary pointer's state into the screen-wide tap-down, hold and tap-up entities.
// A press that starts over a screen widget is the UI's: it makes no tap-down and no hold (its
// release still makes a tap-up, which only ends what a screen press started).
class TapTrackerSystem final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _ecsWorld = nullptr;
    platform::ecs::Filter* _up = nullptr;
    platform::ecs::Filter* _down = nullptr;
    platform::ecs::Filter* _filter = nullptr;  // hold
    bool _pressOnScreen = true;
};

}  // namespace Modules::Shared
