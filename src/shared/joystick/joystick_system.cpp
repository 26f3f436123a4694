/*
 * Computes the joystick's value once per Run and publishes it to other systems through a
 * JoystickData component on an entity made in Init. Resolve has to come first, since it supplies
 * the world and the three touch filters that Init and Run use. Run feeds the pointer to Drag,
 * which leaves a raw value in _input and may move _downPosition; Horizontal and Vertical then read
 * that value through Snap.
 */
#include "shared/joystick/joystick_system.h"

#include <cmath>

#include "platform/app/runtime.h"
#include "shared/input/input_components.h"

namespace Modules::Shared {
namespace {

float Sign(float v) {
    // Zero would give -1 here, so Snap returns before calling this for a zero value.
    return v > 0.0f ? 1.0f : -1.0f;
}

}  // namespace

void JoystickSystem::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _up = &resolver.Filter<OnScreenTapUp>().End();
    _down = &resolver.Filter<OnScreenTapDown>().End();
    _hold = &resolver.Filter<OnScreenHold>().End();
}

void JoystickSystem::Init() {
    _joystickData = _world->NewEntity();
    _world->Add<JoystickData>(_joystickData);
}

void JoystickSystem::Run() {
    glm::vec2 pointer = platform::Runtime::Current().GetInput().PointerPosition();
    if (_joystickConfig->isEnabled) {
        // A release is handled before a press, so when both arrive in one frame the new press wins
        // and Drag starts from the new centre.
        if (!_up->Empty()) {
            _input = glm::vec2(0.0f);
        }
        if (!_down->Empty()) {
            _downPosition = glm::vec3(pointer, 0.0f);
        }
        if (!_down->Empty() || !_hold->Empty()) {
            Drag(pointer);
        }
    } else {
        _input = glm::vec2(0.0f);
        // While disabled, the centre follows the pointer, so a hold that is still on when the
        // joystick is enabled starts from zero instead of jumping.
        _downPosition = glm::vec3(pointer, 0.0f);
    }
    if (!_world->IsAlive(_joystickData)) {
        return;
    }
    JoystickData& data = _world->Get<JoystickData>(_joystickData);
    glm::vec2 value(Horizontal(), Vertical());
    // The delta is the previous value minus the new one, so it has to be taken before Input is
    // overwritten.
    data.InputDelta = data.Input - value;
    data.Input = value;
    data.BodyPosition = glm::vec2(_downPosition);
}

void JoystickSystem::Drag(glm::vec2 pointer) {
    const JoystickConfig& config = *_joystickConfig;
    const float radius = config.EffectiveRadius();
    _input = (pointer - glm::vec2(_downPosition)) / radius;
    if (config.axisOptions == AxisOptions::Vertical) {
        _input.x = 0.0f;
    } else if (config.axisOptions == AxisOptions::Horizontal) {
        _input.y = 0.0f;
    }
    float m = glm::length(_input);
    glm::vec2 n = m > 0.00001f ? _input / m : glm::vec2(0.0f);
    // The centre moves by just the excess: with radius 100, threshold 1 and the pointer 150 away,
    // m is 1.5 and the centre shifts 50, leaving the pointer 100 away.
    if (config.isDynamic && m > config.MoveThreshold) {
        glm::vec2 move = n * (m - config.MoveThreshold) * radius;
        _downPosition += glm::vec3(move, 0.0f);
    }
    // Written as a negated comparison so that a NaN length also ends up as zero.
    if (!(m > config.DeadZone)) {
        _input = glm::vec2(0.0f);
    } else if (m > 1.0f) {
        _input = n;
    }
}

float JoystickSystem::Snap(float value, bool horizontal) const {
    if (value == 0.0f) {
        return 0.0f;
    }
    if (_joystickConfig->axisOptions != AxisOptions::Both) {
        return Sign(value);
    }
    // The angle is measured from straight up, 0 to 180 degrees, and each axis drops out near the
    // other one, which leaves eight directions. An input of (0.3, 0.9) lies about 18 degrees from
    // up, so it snaps to (0, 1); (0.5, 0.5) lies at 45 and snaps to (1, 1).
    float length = glm::length(_input);
    float angle = 0.0f;
    if (length > 0.0f) {
        float cosine = glm::clamp(glm::dot(_input / length, glm::vec2(0.0f, 1.0f)), -1.0f, 1.0f);
        angle = glm::degrees(std::acos(cosine));
    }
    if (horizontal) {
        return (angle < 22.5f || angle > 157.5f) ? 0.0f : Sign(value);
    }
    return (angle > 67.5f && angle < 112.5f) ? 0.0f : Sign(value);
}

float JoystickSystem::Horizontal() const {
    return _joystickConfig->SnapX ? Snap(_input.x, true) : _input.x;
}

float JoystickSystem::Vertical() const {
    return _joystickConfig->SnapY ? Snap(_input.y, false) : _input.y;
}

}  // namespace Modules::Shared
