#pragma once

#include "game/composition/game_config.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::Shooting::AttackAreas {

struct AttackArea;

// Aiming and release of area attacks during a wave: an aim signal shows the owner's marker and
// slows the game down; each frame the marker follows the finger; the release starts the 0.4 s
// charge, reloads the buttons, brings the time back and lands the attack (AttackAreaShotSignal)
// once the charge is over.
class AttackAreaAimProcessing final : public platform::ecs::IRunSystem {
public:
    static constexpr float AIM_ANIMATE_DURATION = 0.4f;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void StartAiming();
    void Aim(platform::ecs::Entity owner);
    void Release(platform::ecs::Entity owner, AttackArea& area);
    void ReloadButtons(int type, float reloadTime);
    void ScheduleShot(platform::ecs::Entity owner, AttackArea& area);
    void TimeDown();
    void TimeNormal();

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _running = nullptr;
    platform::ecs::Filter* _aimSignals = nullptr;
    platform::ecs::Filter* _starting = nullptr;
    platform::ecs::Filter* _aiming = nullptr;
    platform::ecs::Filter* _aimedSignals = nullptr;
    platform::ecs::Filter* _buttons = nullptr;
    // The game's slow motion, or the defaults when the game config names none.
    const SlowMotionConfig* _slowMotion = nullptr;
    SlowMotionConfig _defaultSlowMotion;
};

}  // namespace Modules::MV::Shooting::AttackAreas
