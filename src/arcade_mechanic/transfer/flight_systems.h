#pragma once

#include "arcade_mechanic/resources/resource_access.h"
#include "arcade_mechanic/resources/resources_config.h"
#include "arcade_mechanic/transfer/euler_angles_memo.h"
#include "arcade_mechanic/transfer/transfer_components.h"
#include "core/ecs_host/time_service.h"
#include "core/view_binding/scene_view.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Gives each unit that was sent its receiver and destination (its pile cell in the target, or
// the target itself) and, unless it goes without animation, starts its flight.
class SendResourceToInventory final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _sent = nullptr;
};

// Moves flying units along a raised quadratic arc towards their destination's current place,
// turning them from their start angles to the destination's. A destination's place is its
// transform's own kept value; its angles are converted once per rotation, not per unit (units
// flying to one holder or to the cells of a pile share it).
class AnimateFlight final : public platform::ecs::IRunSystem {
public:
    explicit AnimateFlight(const ResourcesConfig& config) : _config(config) {}

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::Filter* _flying = nullptr;
    platform::ecs::Pool<FlyingToDestination>* _flights = nullptr;
    platform::ecs::Pool<Core::SceneView>* _views = nullptr;
    Core::TimeService* _time = nullptr;
    const ResourcesConfig& _config;
    EulerAnglesMemo _angles;
};

// Ends the flights that have lasted longer than the flight time.
class FinishFlight final : public platform::ecs::IRunSystem {
public:
    explicit FinishFlight(const ResourcesConfig& config) : _config(config) {}

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _flying = nullptr;
    const ResourcesConfig& _config;
};

// Keeps every landed unit exactly on its destination, parented to it.
class SnapResourceToDestination final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _landed = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
