#pragma once

#include "game/civilians/civilian_components.h"
#include "game/progress/player_progress.h"
#include "platform/ecs/systems.h"

namespace Modules::MV {

// A civilian entering captivity hides its reward and pulses its help bubble, unless it was
// rescued on an earlier visit of the level: then it and its reward object are removed.
class CivilianHeldCaptiveStateEnter final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

    // True when this level's record holds the civilian's id; the civilian's entity and its
    // reward object are then destroyed. A missing level record is not created.
    bool DestroyCivilianIfAlreadyRescued(const Civilian& civilian,
                                         platform::SceneObject* resourceSourceObject,
                                         platform::ecs::Entity civilianEntity,
                                         const PlayerProgress& playerProgress);
    void EnterHeldCaptiveState(const Civilian& civilian,
                               platform::SceneObject* resourceSourceObject,
                               platform::ecs::Entity civilianEntity);

private:
    void Enter(platform::ecs::Entity civilianEntity);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signal = nullptr;
    platform::ecs::Filter* _tag = nullptr;
    PlayerProgress* _progress = nullptr;
};

}  // namespace Modules::MV
