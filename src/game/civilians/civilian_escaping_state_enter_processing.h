#pragma once

#include "game/civilians/civilians_config.h"
#include "platform/ecs/systems.h"

namespace Modules::MV {

// An escaping civilian runs on the navigation mesh to the nearest safe zone, locked or not (the
// first one met on equal distance); with no safe zone in the level it stays where it is.
class CivilianEscapingStateEnterProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

    void EnterEscapingState(platform::ecs::Entity civilianEntity,
                            const CivilianParameters& civilianParamaters,
                            const glm::vec3& civilianPosition);

private:
    void Enter(platform::ecs::Entity civilianEntity);
    platform::ecs::Entity NearestSafeZone(const glm::vec3& position) const;

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signal = nullptr;
    platform::ecs::Filter* _tag = nullptr;
    platform::ecs::Filter* _safeZones = nullptr;
};

}  // namespace Modules::MV
