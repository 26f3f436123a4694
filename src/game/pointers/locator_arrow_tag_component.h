#pragma once

#include "core/view_binding/view_component.h"

namespace Modules::MV::Pointers {

// Names its object as a spot the locator arrows can be aimed at.
class LocatorArrowTagComponent final : public Core::ViewComponent {
public:
    int _id = 0;

    template <class V>
    void Fields(V& v) {
        v("_id", _id);
    }

    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;
};

}  // namespace Modules::MV::Pointers
