#include "app/bot/steering.h"

#include <algorithm>

namespace app::bot {
namespace {

// Within this distance of the target (world units) the stick eases off.
constexpr float kSlowDistance = 1.2f;
// A player that moved less than this over kStuckSeconds is stuck.
constexpr float kHeadway = 0.25f;
constexpr double kStuckSeconds = 0.8;
constexpr double kDetourSeconds = 0.6;

// The share of a radius the finger may hold without dragging a dynamic stick along: past its
// move threshold the centre would follow the finger and the stick would read less.
float Reach(const Stick& stick) {
    if (stick.dynamic && stick.moveThreshold < 1.0f && stick.moveThreshold > stick.deadZone) {
        return stick.moveThreshold;
    }
    return 1.0f;
}

bool OnScreen(glm::vec2 point, glm::vec2 size) {
    return point.x >= 1.0f && point.y >= 1.0f && point.x <= size.x - 1.0f &&
           point.y <= size.y - 1.0f;
}

}  // namespace

glm::vec2 Steering::FingerPoint(const Stick& stick, glm::vec2 centre, glm::vec2 heading,
                                float speed) {
    const float reach = Reach(stick);
    // Slow, but never inside the dead zone.
    const float slowest = std::min(1.0f, std::max(0.3f, stick.deadZone / reach + 0.05f));
    const float share = std::clamp(speed, slowest, 1.0f);
    return centre + heading * stick.radius * reach * share;
}

bool Steering::WalkTo(const WorldView& view, glm::vec2 target, float stopDistance,
                      const std::vector<Circle>& avoid) {
    const float distance = glm::distance(view.player.position, target);
    if (distance <= stopDistance) {
        Stop();
        return true;
    }
    Drive(view, target, distance / kSlowDistance, avoid);
    return false;
}

void Steering::Pass(const WorldView& view, glm::vec2 waypoint, const std::vector<Circle>& avoid) {
    Drive(view, waypoint, 1.0f, avoid);
}

void Steering::Drive(const WorldView& view, glm::vec2 target, float speed,
                     const std::vector<Circle>& avoid) {
    if (!_finger.IsDown()) {
        _finger.Press(_anchor);
        _pressPoint = _anchor;
        _mark = view.player.position;
        _markTime = view.time;
        return;
    }
    const glm::vec2 heading = ChooseHeading(view, target, avoid);
    const glm::vec2 centre = view.stick.dynamic ? view.stick.centre : _pressPoint;
    const glm::vec2 point = FingerPoint(view.stick, centre, heading, speed);
    if (OnScreen(point, view.screenSize)) {
        _finger.MoveTo(point);
    } else {
        _finger.Release();  // pressed again at the anchor next frame
    }
}

void Steering::Stop() {
    _finger.Release();
    _stuck = 0;
    _markTime = -1.0;
    _detourUntil = -1.0;
}

glm::vec2 Steering::ChooseHeading(const WorldView& view, glm::vec2 target,
                                  const std::vector<Circle>& avoid) {
    const glm::vec2 heading = Heading(view.player.position, target, avoid);
    WatchHeadway(view, heading);
    return view.time < _detourUntil ? _detour : heading;
}

void Steering::WatchHeadway(const WorldView& view, glm::vec2 heading) {
    if (_markTime < 0.0 || glm::distance(view.player.position, _mark) > kHeadway) {
        _mark = view.player.position;
        _markTime = view.time;
        return;
    }
    if (view.time - _markTime < kStuckSeconds || view.time < _detourUntil) {
        return;
    }
    // Sideways, to the left or the right, for a moment.
    ++_stuck;
    const float side = _random.Range(0, 2) == 0 ? 1.0f : -1.0f;
    _detour = glm::vec2(-heading.y, heading.x) * side;
    _detourUntil = view.time + kDetourSeconds;
    _mark = view.player.position;
    _markTime = view.time;
}

}  // namespace app::bot
