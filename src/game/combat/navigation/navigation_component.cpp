/*
 * Prepares an entity for walking from a config and an agent, each with a fallback. The chosen
 * config first sets up the agent, then its stopping distance and speed multiplier are copied into
 * the Navigation component, where FollowToTargetProcessing reads them on every run.
 */
#include "game/combat/navigation/navigation_component.h"

#include "game/combat/navigation/navigation_components.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::Navigations {

void NavigationComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                     bool) {
    static const NavigationConfig defaults;
    const NavigationConfig* config = navigationConfig.Get();
    if (config == nullptr) {
        platform::Log::Error("NavigationComponent on " + GetObject().Path() +
                             ": no NavigationConfig is set, the defaults are used");
        config = &defaults;
    }
    platform::NavigationAgent* unitAgent = agent.Get();
    // An agent set in the field wins; the object's own is looked up only when that is missing.
    if (unitAgent == nullptr) {
        unitAgent = GetObject().GetComponent<platform::NavigationAgent>();
    }
    if (unitAgent == nullptr) {
        platform::Log::Error("NavigationComponent on " + GetObject().Path() +
                             ": no NavigationAgent, the unit cannot walk");
    } else {
        InitAgent(*unitAgent, *config);
    }
    // Added even without an agent, so code that reads Navigation must check Agent for null. An
    // existing component is overwritten.
    Navigation& navigation = world.GetOrAdd<Navigation>(entity);
    navigation.Agent = platform::Ref<platform::NavigationAgent>(unitAgent);
    navigation.StoppingDistance = config->stoppingDistance;
    navigation.ModSpeedWithoutUpgrades = config->modMovementSpeedWithoutUpgrades;
}

void NavigationComponent::InitAgent(platform::NavigationAgent& unitAgent,
                                    const NavigationConfig& config) {
    unitAgent.stoppingDistance = config.stoppingDistance;
    // Only a starting value, the bare multiplier: Follow replaces it with the base speed times
    // multiplier and upgrade.
    unitAgent.speed = config.modMovementSpeedWithoutUpgrades;
    unitAgent.acceleration = config.movementAcceleration;
}

}  // namespace Modules::MV::Navigations
