#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/color.h"
#include "platform/tween/tween_core.h"

namespace platform {

// Value types a tween can drive.
template <class T>
concept Tweenable =
    std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
    std::same_as<T, glm::vec4> || std::same_as<T, glm::quat> || std::same_as<T, Color>;

// Straight blends from `a` (t = 0) to `b` (t = 1); t outside 0..1 extrapolates, so overshooting
// eases overshoot. Rotations take the shorter arc at constant angular speed.
float Interpolate(float a, float b, float t);
glm::vec2 Interpolate(const glm::vec2& a, const glm::vec2& b, float t);
glm::vec3 Interpolate(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec4 Interpolate(const glm::vec4& a, const glm::vec4& b, float t);
glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float t);
Color Interpolate(const Color& a, const Color& b, float t);

// Tweens a value reached through a getter and a setter from wherever it is when play begins
// (after the delay) to a fixed end value.
template <Tweenable T>
class PropertyTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyTween(Getter getter, Setter setter, const T& end, float duration)
        : TweenCore(duration), _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

protected:
    void Begin() override { _start = _getter(); }
    void Render(float, float to) override {
        const float t = Duration() > 0.0f ? to / Duration() : 1.0f;
        _setter(Interpolate(_start, _end, t));
    }
    void Restore() override { _setter(_start); }

private:
    Getter _getter;
    Setter _setter;
    T _start{};
    T _end;
};

}  // namespace platform
