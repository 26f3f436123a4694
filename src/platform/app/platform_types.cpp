#include "platform/app/platform_types.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_layers.h"
#include "platform/reflect/type_registry.h"

namespace platform {

void RegisterPlatformTypes() {
    using reflect::TypeRegistry;
    TypeRegistry::Register<PhysicsLayers>("PhysicsLayers");
    TypeRegistry::Register<PhysicsBody>("PhysicsBody");
    TypeRegistry::Register<SphereCollider>("SphereCollider");
    TypeRegistry::Register<BoxCollider>("BoxCollider");
    TypeRegistry::Register<CapsuleCollider>("CapsuleCollider");
}

}  // namespace platform
