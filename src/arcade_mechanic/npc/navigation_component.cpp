/*
 * Validates the walking settings and applies them to an NPC when its entity is set up. EntityInit
 * settles on a config and an agent, falling back where a reference is unset, lets InitAgent copy
 * the values into the agent, and then records them in the entity's Navigation component.
 */
#include "arcade_mechanic/npc/navigation_component.h"

#include <string>

#include "arcade_mechanic/npc/npc_components.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {
namespace {

// Zero is accepted. A stoppingDistance of -1 yields a problem at "/stoppingDistance", while a
// valid value yields nullopt.
std::optional<platform::reflect::FieldProblem> Negative(const char* field, float value) {
    if (value < 0.0f) {
        return platform::reflect::FieldProblem{std::string("/") + field,
                                               "expected 0 or more, got " + std::to_string(value)};
    }
    return std::nullopt;
}

}  // namespace

// Fields are checked in turn and only the first problem is returned, so a second negative value
// shows up once the first is corrected.
std::optional<platform::reflect::FieldProblem> NavigationConfig::CheckRead() const {
    if (auto problem = Negative("stoppingDistance", stoppingDistance)) {
        return problem;
    }
    if (auto problem =
            Negative("maxMovementSpeedWithoutUpgrades", maxMovementSpeedWithoutUpgrades)) {
        return problem;
    }
    return Negative("movementAcceleration", movementAcceleration);
}

void NavigationComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                     bool) {
    static const NavigationConfig defaults;
    const NavigationConfig* config = navigationConfig.Get();
    if (config == nullptr) {
        platform::Log::Error("NavigationComponent on " + GetObject().Path() +
                             ": no NavigationConfig is set, the defaults are used");
        config = &defaults;
    }
    // An explicitly set agent takes precedence; the object's own component is looked up only when
    // none is set.
    platform::NavigationAgent* npcAgent = agent.Get();
    if (npcAgent == nullptr) {
        npcAgent = GetObject().GetComponent<platform::NavigationAgent>();
    }
    if (npcAgent == nullptr) {
        platform::Log::Error("NavigationComponent on " + GetObject().Path() +
                             ": no NavigationAgent, the NPC cannot walk");
    } else {
        InitAgent(*npcAgent, *config);
    }
    // Navigation is written even when no agent was found, so its Agent can be null and code
    // reading it has to check.
    Navigation& navigation = world.GetOrAdd<Navigation>(entity);
    navigation.Agent = platform::Ref<platform::NavigationAgent>(npcAgent);
    navigation.StoppingDistance = config->stoppingDistance;
    navigation.MaxSpeedWithoutUpgrades = config->maxMovementSpeedWithoutUpgrades;
}

void NavigationComponent::InitAgent(platform::NavigationAgent& npcAgent,
                                    const NavigationConfig& config) {
    npcAgent.stoppingDistance = config.stoppingDistance;
    npcAgent.speed = config.maxMovementSpeedWithoutUpgrades;
    npcAgent.acceleration = config.movementAcceleration;
}

}  // namespace Modules::ArcadeIdleMechanic
