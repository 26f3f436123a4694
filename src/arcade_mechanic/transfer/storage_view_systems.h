#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// Compacts the piles of every holder that lost resources this frame.
class UpdateStorageVisualizationOnResourceLoss final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _losers = nullptr;
};

// Refreshes every inventory counter.
class UpdateResourcesViews final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _counters = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
