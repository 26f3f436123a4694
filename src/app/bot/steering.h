#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "app/bot/finger.h"
#include "app/bot/route.h"
#include "app/bot/world_view.h"
#include "platform/core/random.h"

namespace app::bot {

// Walks the player with the floating joystick as a thumb would: presses at a free spot of the
// screen (the anchor), then, from the next frame, holds the finger off the stick's centre in the
// direction of travel (screen x right is world +x, screen y up is world +z), nearer the centre
// to slow down on arrival, and lifts it once the player stands at the target. When the player
// makes no headway for a while it steps sideways for a moment.
class Steering {
public:
    Steering(Finger& finger, platform::Random& random) : _finger(finger), _random(random) {}

    // Where the next press goes (screen pixels).
    void SetAnchor(glm::vec2 anchor) { _anchor = anchor; }
    // One frame of walking towards `target` around `avoid`; true once the player is within
    // `stopDistance` of it, with the finger lifted.
    bool WalkTo(const WorldView& view, glm::vec2 target, float stopDistance,
                const std::vector<Circle>& avoid);
    // One frame of walking at full speed towards a waypoint on the way; the finger stays down.
    void Pass(const WorldView& view, glm::vec2 waypoint, const std::vector<Circle>& avoid);
    // Lifts the finger; the next walk starts with a new press.
    void Stop();
    // How often the player made no headway since the last Stop.
    int StuckCount() const { return _stuck; }

    // Where the finger goes for a heading and a share of full speed, from the stick's centre.
    static glm::vec2 FingerPoint(const Stick& stick, glm::vec2 centre, glm::vec2 heading,
                                 float speed);

private:
    // Presses first if the finger is up, else holds it towards the target at a share of full
    // speed.
    void Drive(const WorldView& view, glm::vec2 target, float speed,
               const std::vector<Circle>& avoid);
    glm::vec2 ChooseHeading(const WorldView& view, glm::vec2 target,
                            const std::vector<Circle>& avoid);
    void WatchHeadway(const WorldView& view, glm::vec2 heading);

    Finger& _finger;
    platform::Random& _random;
    glm::vec2 _anchor{270.0f, 300.0f};
    glm::vec2 _pressPoint{0.0f};
    // Headway: where the player was when it last moved on, and when.
    glm::vec2 _mark{0.0f};
    double _markTime = -1.0;
    int _stuck = 0;
    glm::vec2 _detour{0.0f};
    double _detourUntil = -1.0;
};

}  // namespace app::bot
