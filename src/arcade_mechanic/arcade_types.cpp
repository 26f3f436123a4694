#include "arcade_mechanic/arcade_types.h"

#include "arcade_mechanic/resources/resources_config.h"
#include "platform/reflect/type_registry.h"

namespace Modules::ArcadeIdleMechanic {

void RegisterArcadeTypes() {
    using platform::reflect::TypeRegistry;
    TypeRegistry::Register<ResourcesConfig>("ResourcesConfig");
}

}  // namespace Modules::ArcadeIdleMechanic
