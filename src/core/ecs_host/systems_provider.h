#pragma once

#include <memory>

#include "platform/ecs/systems.h"
#include "platform/ecs/world.h"

namespace Modules::Core {

// A config asset or scene component that contributes one ordered group of its module's
// systems to a main group of the ECS host. It may register one-frame components on `endFrame`
// and inject shared objects into `mainSystems`. Each call returns a new group.
class ISystemsProvider {
public:
    virtual ~ISystemsProvider() = default;
    virtual std::unique_ptr<platform::ecs::Systems> GetSystems(
        platform::ecs::World& world, platform::ecs::Systems& endFrame,
        platform::ecs::Systems& mainSystems) = 0;
};

}  // namespace Modules::Core
