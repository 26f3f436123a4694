#include "app/bot/chest_goal.h"

#include <algorithm>

namespace app::bot {
namespace {

// From the chest's centre to where the bot stops: the chest's trigger reaches 1.1 and the body
// 0.45 more, its box half a unit and its corners 0.61 (world units).
constexpr float kBeside = 1.2f;
// How near the stop the bot must come.
constexpr float kStopRadius = 0.6f;
// Clearance kept from a waiting wave's circle along the way.
constexpr float kWaveMargin = 2.0f;
// The errand's stop is this near the chest it was chosen for.
constexpr float kSameChest = kBeside + 0.5f;

float DistanceToSegment(glm::vec2 point, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 along = b - a;
    const float length2 = glm::dot(along, along);
    const float t =
        length2 > 0.0f ? std::clamp(glm::dot(point - a, along) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(point, a + along * t);
}

bool SafeWay(glm::vec2 from, glm::vec2 to, const std::vector<WaveSpot>& waves) {
    return std::none_of(waves.begin(), waves.end(), [&](const WaveSpot& wave) {
        return DistanceToSegment(wave.position, from, to) < wave.radius + kWaveMargin;
    });
}

}  // namespace

Goal ChooseChest(const WorldView& view, const std::vector<glm::vec2>& skipped) {
    const PointedChest& chest = view.chest;
    if (!chest.present || !SafeWay(view.player.position, chest.position, view.waves)) {
        return {};
    }
    const glm::vec2 away = view.player.position - chest.position;
    const float length = glm::length(away);
    const glm::vec2 side = length > 1e-3f ? away / length : glm::vec2(0.0f, -1.0f);
    const bool passedOver = std::any_of(skipped.begin(), skipped.end(), [&](glm::vec2 place) {
        return glm::distance(place, chest.position) < kSameChest;
    });
    if (passedOver) {
        return {};
    }
    Goal goal;
    goal.kind = Goal::Kind::Chest;
    goal.place = chest.name;
    goal.position = chest.position + side * kBeside;
    goal.radius = kStopRadius;
    return goal;
}

bool ChestFinished(const Goal& goal, const WorldView& view) {
    const PointedChest& chest = view.chest;
    return !chest.present || chest.name != goal.place ||
           glm::distance(chest.position, goal.position) > kSameChest;
}

}  // namespace app::bot
