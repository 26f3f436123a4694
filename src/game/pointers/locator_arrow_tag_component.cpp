/*
 * Gives the entity a LocatorArrowTag holding the id from the component's field and a reference to
 * its own object, refilling a tag already there.
 */
#include "game/pointers/locator_arrow_tag_component.h"

#include "game/pointers/locator_arrow_components.h"

namespace Modules::MV::Pointers {

void LocatorArrowTagComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                          bool) {
    LocatorArrowTag& tag = world.GetOrAdd<LocatorArrowTag>(entity);
    tag.Id = _id;
    tag.Transform = platform::Ref<platform::SceneObject>(&GetObject());
}

}  // namespace Modules::MV::Pointers
