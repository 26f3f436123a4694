#pragma once

#include <vector>

#include "platform/ecs/systems.h"

namespace Modules::MV::Enemies {

// Gives every idle enemy a target, drawn at random among all attackable things weighted by
// priority (Low once, Normal twice, Height three times); distance plays no part.
class EnemySearchTargetProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void BuildChoices();

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _idle = nullptr;
    platform::ecs::Filter* _targets = nullptr;
    std::vector<platform::ecs::Entity> _choices;
};

}  // namespace Modules::MV::Enemies
