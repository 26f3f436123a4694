/*
 * Turns stick input into a ground velocity for the moving units, hands it to their physics bodies
 * and eases their facing round. Run picks the input, zero while any MovingDisabled exists, and
 * Move applies it to one unit. The velocity also stays in MoveDirectionCurrent, where
 * UnitMoveAnimationProcessing reads it.
 */
#include "game/combat/player/player_joystick_movement.h"

#include <algorithm>
#include <cmath>

#include "core/game_states/game_states.h"
#include "core/physics_events/physics_events.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/player/player_components.h"
#include "platform/physics/physics_body.h"
#include "shared/joystick/joystick_components.h"

namespace Modules::MV::Player {

void PlayerJoystickMovement::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _joysticks = &resolver.Filter<Shared::JoystickData>().End();
    _units = &resolver.Filter<MovingUnit>()
                  .Inc<Core::PhysicsBodyComponent>()
                  .Inc<Core::SceneView>()
                  .End();
    _disabled = &resolver.Filter<MovingDisabled>().End();
    _time = &resolver.Inject<Core::TimeService>();
}

void PlayerJoystickMovement::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    const bool disabled = !_disabled->Empty();
    for (platform::ecs::Entity joystick : *_joysticks) {
        const glm::vec2 input =
            disabled ? glm::vec2(0.0f) : _world->Get<Shared::JoystickData>(joystick).Input;
        for (platform::ecs::Entity unit : *_units) {
            Move(unit, input, disabled, _time->DeltaTime);
        }
    }
}

void PlayerJoystickMovement::Move(platform::ecs::Entity unit, glm::vec2 input, bool disabled,
                                  float deltaTime) {
    MovingUnit& moving = _world->Get<MovingUnit>(unit);
    const float speed = disabled ? 0.0f : moving.MaxMovementSpeed;
    // Stick x and y become world x and z: input (0.6, 0.8) at speed 5 gives (3, 0, 4). Stored
    // before the body check, so it is current even for a unit without a body.
    moving.MoveDirectionCurrent = glm::vec3(input.x * speed, 0.0f, input.y * speed);
    platform::PhysicsBody* body = _world->Get<Core::PhysicsBodyComponent>(unit).Body.Get();
    if (body == nullptr) {
        return;
    }
    body->SetVelocity(moving.MoveDirectionCurrent);
    // With the stick at rest the unit keeps its last facing.
    if (std::sqrt(input.x * input.x + input.y * input.y) <= 0.0f) {
        return;
    }
    platform::Transform& transform = body->GetTransform();
    const glm::vec3 forward = transform.Forward();
    const float t = std::clamp(moving.MaxRotateSpeed * deltaTime, 0.0f, 1.0f);
    // Forward is blended with the velocity, not with its direction, so a faster unit turns harder:
    // (0, 0, 1) towards (5, 0, 0) with t = 0.2 gives (1, 0, 0.8), about 51 degrees.
    const glm::vec3 turned = forward + (moving.MoveDirectionCurrent - forward) * t;
    // Opposite vectors can cancel out, as (0, 0, 1) and (0, 0, -4) do at t = 0.2, which leaves no
    // direction to face.
    if (glm::dot(turned, turned) > 1e-12f) {
        transform.SetForward(turned);
    }
}

}  // namespace Modules::MV::Player
