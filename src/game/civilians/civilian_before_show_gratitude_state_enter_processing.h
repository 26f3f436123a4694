#pragma once

#include "game/civilians/civilian_components.h"
#include "game/progress/player_progress.h"
#include "platform/ecs/systems.h"

namespace Modules::MV {

// A rescued civilian: its bubble stops pulsing and shrinks away, its rescue is recorded for the
// level and saved, and its reward waits for the configured delay.
class CivilianBeforeShowGratitudeStateEnterProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

    void EnterBeforeShowGratitudeState(const Civilian& civilian,
                                       platform::ecs::Entity civilianEntity,
                                       PlayerProgress& playerProgress, platform::ecs::World& world);

private:
    void HideBubble(const Civilian& civilian, platform::ecs::Entity civilianEntity,
                    platform::ecs::World& world);
    void Enter(platform::ecs::Entity civilianEntity);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signal = nullptr;
    platform::ecs::Filter* _tag = nullptr;
    PlayerProgress* _progress = nullptr;
};

}  // namespace Modules::MV
