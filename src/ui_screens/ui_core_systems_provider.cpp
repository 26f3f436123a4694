/*
 * Builds the "UICore" system group and hands the screen collection and UI root to the switching
 * system.
 */
#include "ui_screens/ui_core_systems_provider.h"

#include "ui_screens/screen_switch_system.h"
#include "ui_screens/ui_components.h"

namespace Modules::UI {

std::unique_ptr<platform::ecs::Systems> UICoreSystemsProvider::GetSystems(
    platform::ecs::World& world, platform::ecs::Systems& endFrame, platform::ecs::Systems&) {
    auto group = std::make_unique<platform::ecs::Systems>(world, "UICore");
    // Registered ahead of the switching system, so tags added in one run last until the next.
    group->OneFrame<ScreenUpdateTag>();
    group->Add<ScreenSwitchSystem>(_screens.Get(), _uiRoot);
    endFrame.OneFrame<UIUpdate>();
    return group;
}

}  // namespace Modules::UI
