#pragma once

#include "platform/ecs/entity.h"
#include "platform/scene/scene_component.h"

namespace Modules::Core {

// Added to a scene object when it binds: the entity it became.
class EntityRef final : public platform::SceneComponent {
public:
    platform::ecs::Entity Entity;

    template <class V>
    void Fields(V& v) {
        v.State("Entity", Entity);
    }
};

// The entity bound to `object` or to its nearest ancestor that has one, else the null entity.
platform::ecs::Entity FindEntityInParents(const platform::SceneObject* object);

}  // namespace Modules::Core
