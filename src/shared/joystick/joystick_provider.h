#pragma once

#include "core/ecs_host/systems_provider.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"
#include "shared/joystick/joystick_components.h"

namespace Modules::Shared {

// The joystick module's provider: the group "JoystickSystems" with the joystick and its drawer.
class JoystickProvider final : public platform::Object, public Core::ISystemsProvider {
public:
    platform::AssetRef<JoystickConfig> joystickConfig;

    template <class V>
    void Fields(V& v) {
        v("joystickConfig", joystickConfig);
    }

    std::unique_ptr<platform::ecs::Systems> GetSystems(
        platform::ecs::World& world, platform::ecs::Systems& endFrame,
        platform::ecs::Systems& mainSystems) override;
};

}  // namespace Modules::Shared
