#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV {

// An escaping civilian that has come close enough to a safe zone is gone, and its reward object
// with it.
class CivilianDespawnAtSafeZoneProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    bool NearSafeZone(const glm::vec3& position, float squareRadius) const;
    void Despawn(platform::ecs::Entity civilian);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _civilians = nullptr;
    platform::ecs::Filter* _safeZones = nullptr;
};

}  // namespace Modules::MV
