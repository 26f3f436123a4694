/*
 * Judges movement by the body's present speed with no tolerance, so even 0.01 counts as moving. An
 * interactor without a body, or whose body is gone, counts as standing still.
 */
#include "arcade_mechanic/interactive_zones/stand_still.h"

#include "core/physics_events/physics_events.h"
#include "platform/physics/physics_body.h"

namespace Modules::ArcadeIdleMechanic {

bool InteractorIsMoving(platform::ecs::World& world, platform::ecs::Entity interactor) {
    if (!world.Has<Core::PhysicsBodyComponent>(interactor)) {
        return false;
    }
    const platform::PhysicsBody* body =
        world.Get<Core::PhysicsBodyComponent>(interactor).Body.Get();
    return body != nullptr && body->Speed() > 0.0f;
}

}  // namespace Modules::ArcadeIdleMechanic
