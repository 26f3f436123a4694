#pragma once

#include "game/composition/game_config.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::UnsafeZones {

// Notices the player leaving every open light by more than the warning distance: the lights
// call, and the danger banner counts down the grace time. Not in the first frame of play.
class UnsafeZoneEnterProcessing final : public platform::ecs::IInitSystem,
                                        public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Init() override;
    void Run() override;

private:
    void Enter(platform::ecs::Entity player);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _zones = nullptr;
    platform::ecs::Filter* _players = nullptr;
    platform::ecs::Filter* _banners = nullptr;
    GameConfig* _config = nullptr;
    float _timeSpentInUnsafeZone = 0.0f;
    float _warningDistance = 0.0f;
    bool _firstFrameSkipped = false;
};

}  // namespace Modules::MV::UnsafeZones
