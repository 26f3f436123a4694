/*
 * Builds the joystick's system group and hands one shared config to both of its systems.
 */
#include "shared/joystick/joystick_provider.h"

#include "shared/joystick/joystick_panel.h"
#include "shared/joystick/joystick_system.h"

namespace Modules::Shared {

std::unique_ptr<platform::ecs::Systems> JoystickProvider::GetSystems(platform::ecs::World& world,
                                                                     platform::ecs::Systems&,
                                                                     platform::ecs::Systems&) {
    // Static because the drawer keeps the raw pointer after this call returns; a plain local would
    // leave it dangling.
    static const JoystickConfig kDefaults;
    // With no asset set, the defaults apply: enabled, radius 128, not dynamic.
    const JoystickConfig* config = joystickConfig ? joystickConfig.Get() : &kDefaults;
    auto group = std::make_unique<platform::ecs::Systems>(world, "JoystickSystems");
    group->Add<JoystickSystem>(config).Add<JoysitckPanelDrawer>(config);
    return group;
}

}  // namespace Modules::Shared
