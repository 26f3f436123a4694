/*
 * Registers the framework's concrete classes with the type registry, each under a string equal to
 * its class name. The base classes AScreenSwitcher, ATimedSwitcher, AUIEntity and WordEventButton
 * are not registered here.
 */
#include "ui_screens/ui_types.h"

#include "platform/reflect/type_registry.h"
#include "ui_screens/ecs_ui_screen.h"
#include "ui_screens/screens_collection.h"
#include "ui_screens/switchers.h"
#include "ui_screens/ui_buttons.h"
#include "ui_screens/ui_core_systems_provider.h"

namespace Modules::UI {

void RegisterUITypes() {
    using platform::reflect::TypeRegistry;
    TypeRegistry::Register<ScreensCollection>("ScreensCollection");
    TypeRegistry::Register<ECSUIScreen>("ECSUIScreen");
    TypeRegistry::Register<ActiveSwitcher>("ActiveSwitcher");
    TypeRegistry::Register<CanvasSwitcher>("CanvasSwitcher");
    TypeRegistry::Register<RaycasterSwitcher>("RaycasterSwitcher");
    TypeRegistry::Register<MoveScreenSwitch>("MoveScreenSwitch");
    // The string repeats the class's spelling exactly; change both together, along with whatever
    // looks the type up by this name.
    TypeRegistry::Register<SleepSwithcer>("SleepSwithcer");
    TypeRegistry::Register<AnimatorScreenSwitch>("AnimatorScreenSwitch");
    TypeRegistry::Register<ShowScreenButton>("ShowScreenButton");
    TypeRegistry::Register<UICoreSystemsProvider>("UICoreSystemsProvider");
}

}  // namespace Modules::UI
