/*
 * Picks an errand from the civilians in the view, rewards before captives, and tells when such an
 * errand is over. Nothing is remembered between calls: RescueFinished finds the civilian again by
 * the goal's position alone. So the place ChooseRescue puts in a goal, the pad for a reward and
 * the civilian's own for a rescue, must be the one SpotAt compares for that kind.
 */
#include "app/bot/rescue_goal.h"

#include <algorithm>
#include <limits>

namespace app::bot {
namespace {

// Clearance kept from a waiting wave's circle along the way (world units).
constexpr float kWaveMargin = 2.0f;
// Civilians and their pads never move until they leave: this near is the same one.
constexpr float kSamePlace = 0.05f;
// How close the bot walks up to a captive: well within any rescue radius.
constexpr float kRescueReach = 1.2f;

bool Skipped(glm::vec2 position, const std::vector<glm::vec2>& skipped) {
    return std::any_of(skipped.begin(), skipped.end(), [position](glm::vec2 place) {
        return glm::distance(place, position) < kSamePlace;
    });
}

// The distance from `point` to the segment from `a` to `b`.
float DistanceToSegment(glm::vec2 point, glm::vec2 a, glm::vec2 b) {
    // The share along the segment is clamped to its ends: from (0, 0) to (10, 0), the point (12,
    // 3) gives 1.2, cut to 1, and a distance of about 3.6 to the far end. A segment of no length
    // is treated as its first point, which avoids dividing by zero.
    const glm::vec2 along = b - a;
    const float length2 = glm::dot(along, along);
    const float t =
        length2 > 0.0f ? std::clamp(glm::dot(point - a, along) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(point, a + along * t);
}

// A wave of radius 3 must have its centre at least 5 units from the straight way.
bool SafeWay(glm::vec2 from, glm::vec2 to, const std::vector<WaveSpot>& waves) {
    return std::none_of(waves.begin(), waves.end(), [&](const WaveSpot& wave) {
        return DistanceToSegment(wave.position, from, to) < wave.radius + kWaveMargin;
    });
}

const CivilianSpot* SpotAt(const Goal& goal, const WorldView& view) {
    for (const CivilianSpot& civilian : view.civilians) {
        const glm::vec2 place =
            goal.kind == Goal::Kind::Reward ? civilian.reward : civilian.position;
        if (glm::distance(place, goal.position) < kSamePlace) {
            return &civilian;
        }
    }
    return nullptr;
}

Goal RewardGoal(const CivilianSpot& civilian) {
    Goal goal;
    goal.kind = Goal::Kind::Reward;
    goal.place = civilian.rewardName;
    goal.position = civilian.reward;
    goal.radius = civilian.rewardRadius;
    return goal;
}

}  // namespace

Goal ChooseRescue(const WorldView& view, const std::vector<glm::vec2>& skipped) {
    for (const CivilianSpot& civilian : view.civilians) {
        // The first reward due in the view's order is taken, not the nearest. Skipping goes by the
        // pad here and by the civilian's position below, so the two are given up on separately.
        const bool rewardDue = civilian.state == CivilianSpot::State::Thanking ||
                               civilian.state == CivilianSpot::State::RewardOut;
        if (rewardDue && !Skipped(civilian.reward, skipped)) {
            return RewardGoal(civilian);
        }
    }
    const CivilianSpot* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const CivilianSpot& civilian : view.civilians) {
        if (civilian.state != CivilianSpot::State::Captive || Skipped(civilian.position, skipped) ||
            !SafeWay(view.player.position, civilian.position, view.waves)) {
            continue;
        }
        const float distance = glm::distance(view.player.position, civilian.position);
        if (distance < nearestDistance) {
            nearest = &civilian;
            nearestDistance = distance;
        }
    }
    // Stays a goal of kind None when no captive qualifies.
    Goal goal;
    if (nearest != nullptr) {
        goal.kind = Goal::Kind::Rescue;
        goal.place = "civilian";
        goal.position = nearest->position;
        goal.radius = kRescueReach;
    }
    return goal;
}

bool RescueFinished(const Goal& goal, const WorldView& view) {
    const CivilianSpot* civilian = SpotAt(goal, view);
    if (civilian == nullptr) {
        return true;
    }
    // Any state but captive ends the rescue, which leaves the next choice free to pick up the
    // reward.
    if (goal.kind == Goal::Kind::Rescue) {
        return civilian->state != CivilianSpot::State::Captive;
    }
    // Thanking and RewardOut keep the errand going; a captive has no coin to wait for, so that
    // state ends it too.
    return civilian->state == CivilianSpot::State::Leaving ||
           civilian->state == CivilianSpot::State::Captive;
}

}  // namespace app::bot
