#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "scenarios/game_process.h"

namespace scenarios {

// One walk of a scripted session: the stick held towards `direction` (screen pixels, y up,
// which on the first level is world x and z) for `seconds`, then `rest` seconds standing.
struct Leg {
    glm::vec2 direction;
    double seconds;
    double rest;
};

// The stick is dragged from (270, 300); a 120 px drag walks at full speed (5 units a second).
constexpr float kStickX = 270.0f;
constexpr float kStickY = 300.0f;
constexpr float kStickRadius = 120.0f;

// A session of the first level: a tap at 1.5 s starts the round, then from 2 s each leg in turn.
inline nlohmann::json WalkEvents(const std::vector<Leg>& legs) {
    nlohmann::json events = nlohmann::json::array();
    events.push_back({{"t", 1.5}, {"type", "down"}, {"x", 270}, {"y", 480}});
    events.push_back({{"t", 1.6}, {"type", "up"}, {"x", 270}, {"y", 480}});
    double t = 2.0;
    for (const Leg& leg : legs) {
        const glm::vec2 to =
            glm::vec2(kStickX, kStickY) + glm::normalize(leg.direction) * kStickRadius;
        events.push_back({{"t", t}, {"type", "down"}, {"x", kStickX}, {"y", kStickY}});
        for (double s = 0.05; s < leg.seconds; s += 0.05) {
            events.push_back({{"t", t + s}, {"type", "move"}, {"x", to.x}, {"y", to.y}});
        }
        events.push_back({{"t", t + leg.seconds}, {"type", "up"}, {"x", to.x}, {"y", to.y}});
        t += leg.seconds + leg.rest;
    }
    return events;
}

inline std::string WriteWalk(const testing_support::TempDir& dir, const std::string& name,
                             const std::vector<Leg>& legs) {
    return WriteInput(dir, name, WalkEvents(legs));
}

}  // namespace scenarios
