#pragma once

#include <unordered_map>

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// When the carriers' speed upgrade is bought during play, every carrier walks faster: its
// agent's speed becomes its speed before upgrades raised by the upgrade's value in percent.
class UpdateSpeedOfUpgradedCarrier final : public platform::ecs::IRunSystem {
public:
    static float MaxSpeedWithUpgrades(float maxSpeedWithoutUpgrades);

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    bool SpeedUpgraded() const;
    void SpeedUp(platform::ecs::Entity carrier);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _carriers = nullptr;
    platform::ecs::Filter* _completed = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    // Each carrier agent's speed as its template set it, before any upgrade.
    std::unordered_map<platform::ecs::Entity, float> _speedsWithoutUpgrades;
};

}  // namespace Modules::ArcadeIdleMechanic
