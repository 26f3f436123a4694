/*
 * Sends allies that stand too close to the player or to each other a few steps away. For each
 * player, Run clears the shared position list and passes the units one by one to KeepDistance,
 * which adds the unit's position and compares it with those before it. The order of units
 * therefore matters: of two crowded allies, the later one gives way. FollowPauseTag marks a unit
 * that is stepping aside.
 */
#include "game/combat/assistants/assistant_keep_distance_processing.h"

#include <optional>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/assistants/assistant_components.h"
#include "game/combat/health/health_components.h"
#include "game/combat/navigation/navigation_components.h"
#include "game/combat/player/player_components.h"
#include "platform/navigation/navigation_world.h"

namespace Modules::MV::PlayerAssistants {
namespace {

// A goal on (or right beside) the mesh with a whole path to it.
bool CanWalkTo(const platform::NavigationAgent& agent, const glm::vec3& goal) {
    platform::NavigationWorld* navigation = platform::NavigationWorld::Current();
    if (navigation == nullptr) {
        return false;
    }
    // The goal may lie slightly off the mesh, so the path is tested to the nearest mesh point
    // within 0.5.
    const std::optional<glm::vec3> onMesh = navigation->NearestPoint(goal, 0.5f);
    return onMesh.has_value() && agent.HasPathTo(*onMesh);
}

}  // namespace

void AssistantKeepDistanceProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _units = &resolver.Filter<Assistant>()
                  .Inc<Navigations::Navigation>()
                  .Inc<Player::MovingUnit>()
                  .Exc<ArcadeIdleMechanic::LockedTag>()
                  .Exc<Health::IsDead>()
                  .End();
    _players = &resolver.Filter<Player::Player>().Inc<Core::SceneView>().End();
}

void AssistantKeepDistanceProcessing::Run() {
    if (_gamePlay->Empty() || _players->Empty()) {
        return;
    }
    for (platform::ecs::Entity player : *_players) {
        const platform::SceneObject* object =
            _world->Get<Core::SceneView>(player).SceneObject.Get();
        if (object == nullptr) {
            continue;
        }
        // Positions from the previous player's pass would otherwise count as neighbours.
        _positions.clear();
        for (platform::ecs::Entity unit : *_units) {
            KeepDistance(unit, object->GetTransform().Position());
        }
    }
}

void AssistantKeepDistanceProcessing::KeepDistance(platform::ecs::Entity unit,
                                                   const glm::vec3& playerPosition) {
    platform::NavigationAgent* agent = _world->Get<Navigations::Navigation>(unit).Agent.Get();
    if (agent == nullptr) {
        return;
    }
    const glm::vec3 p = agent->GetTransform().Position();
    // Added before the comparison, so the loop below meets the unit's own position too and skips
    // it by its zero difference.
    _positions.push_back(p);
    glm::vec3 away = playerPosition;
    float distance = glm::distance(away, p);
    // The player comes first: other allies are looked at only when the player is far enough away.
    if (distance >= KEEP_DISTANCE_MIN) {
        // The last ally already handled that stands too close to this one is the one to leave.
        for (const glm::vec3& q : _positions) {
            const glm::vec3 difference = q - p;
            if (glm::dot(difference, difference) < 1e-10f) {
                continue;
            }
            const float between = glm::length(difference);
            if (between < KEEP_DISTANCE_MIN) {
                away = q;
                distance = between;
            }
        }
    }
    if (distance >= KEEP_DISTANCE_MIN) {
        // Following resumes as soon as the gap reaches 1.3, even if the unit has not arrived at
        // its goal.
        _world->Del<Navigations::FollowPauseTag>(unit);
        return;
    }
    const glm::vec3 offset = p - away;
    const float length = glm::length(offset);
    // A unit standing exactly on the other has no direction to leave in; zero is used instead of
    // dividing by zero.
    const glm::vec3 direction = length > 0.00001f ? offset / length : glm::vec3(0.0f);
    // With the player at x = 0 and the ally at x = 1, the direction is +x and the goal x = 3.8, so
    // the ally walks 2.8.
    const glm::vec3 goal = away + direction * KEEP_DISTANCE_MAX;
    // If the goal cannot be reached, the unit keeps its current tag and destination, and the next
    // Run tries again.
    if (CanWalkTo(*agent, goal)) {
        _world->GetOrAdd<Navigations::FollowPauseTag>(unit);
        _world->Get<Player::MovingUnit>(unit).MoveDirectionCurrent = direction * KEEP_DISTANCE_MAX;
        agent->SetDestination(goal);
    }
}

}  // namespace Modules::MV::PlayerAssistants
