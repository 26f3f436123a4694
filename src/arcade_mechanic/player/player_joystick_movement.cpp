/*
 * Turns joystick input into body velocity and facing for the units its filter selects. Resolve
 * caches the world and both filters, so it has to come before Run, which dereferences them.
 * Without a joystick entity the velocities are left as they were.
 */
#include "arcade_mechanic/player/player_joystick_movement.h"

#include <cmath>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/player/moving_unit.h"
#include "core/physics_events/physics_events.h"
#include "core/view_binding/scene_view.h"
#include "shared/joystick/joystick_components.h"

namespace Modules::ArcadeIdleMechanic {

void PlayerJoystickMovement::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _units = &resolver.Filter<EmployeeZoneInteractorTag>()
                  .Inc<MovingUnit>()
                  .Inc<Core::PhysicsBodyComponent>()
                  .Inc<Core::SceneView>()
                  .End();
    _joysticks = &resolver.Filter<Shared::JoystickData>().End();
}

void PlayerJoystickMovement::Run() {
    if (_units->Empty()) {
        return;
    }
    for (platform::ecs::Entity joystick : *_joysticks) {
        const glm::vec2 input = _world->Get<Shared::JoystickData>(joystick).Input;
        const float magnitude = std::sqrt(input.x * input.x + input.y * input.y);
        for (platform::ecs::Entity unit : *_units) {
            platform::PhysicsBody* body = _world->Get<Core::PhysicsBodyComponent>(unit).Body.Get();
            if (body == nullptr) {
                continue;
            }
            const float speed = _world->Get<MovingUnit>(unit).MaxMovementSpeed;
            // Stick y drives world z, and vertical velocity is reset to 0. Input (0.6, 0.8) at
            // speed 4 gives (2.4, 0, 3.2).
            body->SetVelocity(glm::vec3(input.x * speed, 0.0f, input.y * speed));
            // Zero input still stops the body above, but it has no direction, so the last facing
            // stays.
            if (magnitude > 0.0f) {
                body->GetTransform().SetForward(glm::vec3(input.x, 0.0f, input.y));
            }
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
