#pragma once

#include "platform/ecs/systems.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV {

// Once a rescued civilian's delay has run out, its reward object appears (bound to an entity of
// the level if it was never bound) and the civilian is counted towards the level's goal.
class CivilianSpawnGratitudeResourcesProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void ReleaseReward(platform::SceneObject& reward);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _civilians = nullptr;
};

}  // namespace Modules::MV
