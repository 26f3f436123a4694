#pragma once

#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// When the carriers' speed upgrade is bought during play, every carrier walks faster: its
// agent's speed becomes its navigation config's speed raised by the upgrade's value in percent
// (a carrier with a target takes the interaction-speed bonus again when it moves on).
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
};

}  // namespace Modules::ArcadeIdleMechanic
