/*
 * Takes the first enabled material pointer whose view exists and is shown, and copies its object's
 * name and ground position into the view handed in.
 */
#include "app/bot/chest_reader.h"

#include "game/pointers/target_pointer_component.h"
#include "game/pointers/target_pointer_components.h"

namespace app::bot {

void ReadPointedChest(platform::ecs::World& world, WorldView& view) {
    namespace Pointers = Modules::MV::Pointers;
    for (platform::ecs::Entity entity :
         world.Filter<Pointers::TargetPointer>().Exc<Pointers::TargetPointerDisabledTag>().End()) {
        const Pointers::TargetPointer& target = world.Get<Pointers::TargetPointer>(entity);
        const Pointers::TargetPointerComponent* pointer = target.View.Get();
        // The null test comes before IsShown, so a pointer whose view is gone is passed over
        // instead of dereferenced.
        if (target.PointerId != Pointers::PointerId::Material || pointer == nullptr ||
            !pointer->IsShown()) {
            continue;
        }
        const glm::vec3 at = pointer->GetObject().GetTransform().Position();
        view.chest.present = true;
        view.chest.name = pointer->GetObject().Name();
        // The plane's second coordinate is world z; height is dropped.
        view.chest.position = {at.x, at.z};
        // The first match wins; without one, view.chest stays as it came in.
        return;
    }
}

}  // namespace app::bot
