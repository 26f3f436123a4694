#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::Shooting {

// The shooters' attack animations are started where the shot is decided, so this step has
// nothing of its own to do; it keeps the shooting order whole.
class ShootAnimationProcess final : public platform::ecs::IRunSystem {
public:
    void Run() override {}
};

}  // namespace Modules::MV::Shooting
