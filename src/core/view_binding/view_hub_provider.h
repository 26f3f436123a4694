#pragma once

#include "core/ecs_host/systems_provider.h"
#include "platform/core/object.h"

namespace Modules::Core {

// The binding module's systems provider: an empty group named after the asset.
class ViewHubProvider final : public platform::Object, public ISystemsProvider {
public:
    std::unique_ptr<platform::ecs::Systems> GetSystems(
        platform::ecs::World& world, platform::ecs::Systems& endFrame,
        platform::ecs::Systems& mainSystems) override;
};

}  // namespace Modules::Core
