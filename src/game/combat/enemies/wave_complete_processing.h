#pragma once

#include "game/progress/player_progress.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::Enemies {

// Ends a running wave once as many enemies died as it holds: its id is stored in the level's
// progress so it is never offered again, movement is free, the allies stand up where they are.
// While any wave runs, the player and the allies hold off regeneration until 3 s after it.
class WaveCompleteProcessing final : public platform::ecs::IRunSystem {
public:
    static constexpr float HEALTH_RESTORE_DELAY = 3.0f;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Complete(platform::ecs::Entity waveEntity);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _running = nullptr;
    platform::ecs::Filter* _movingDisabled = nullptr;
    platform::ecs::Filter* _allies = nullptr;
    PlayerProgress* _progress = nullptr;
};

// After the player's death: every running wave stops, with fresh prespawned enemies, to be
// started again by entering it; the fight is reported as failed.
void ResetRunningWaves(platform::ecs::World& world);

}  // namespace Modules::MV::Enemies
