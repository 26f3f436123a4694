#pragma once

#include <functional>

#include "game/composition/game_config.h"
#include "game/progress/player_progress.h"
#include "platform/ecs/systems.h"

namespace Modules::MV::Ultimates {

class AttackUltimateUI;

// The ultimate buttons: shown for the living, unlocked owners when a wave starts; hidden (and any
// aim given up, the time eased back) when the wave ends, the player dies or the round restarts;
// all inactive while one ultimate is aimed, active again once it is released or given up.
class UltimateUIProcessing final : public platform::ecs::IRunSystem {
public:
    static constexpr int TutorId = 3;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void ShowButtons();
    void HideAll();
    // Ends the aims of the owners whose type matches; true when there was one.
    bool CancelAims(bool (*matches)(int, int), int type);
    void ForEachButton(const std::function<void(AttackUltimateUI&)>& call);
    void TimeNormal();

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _waveStarts = nullptr;
    platform::ecs::Filter* _hideSignals = nullptr;
    platform::ecs::Filter* _buttons = nullptr;
    platform::ecs::Filter* _aimSignals = nullptr;
    platform::ecs::Filter* _aimedSignals = nullptr;
    platform::ecs::Filter* _cancelSignals = nullptr;
    platform::ecs::Filter* _aiming = nullptr;
    platform::ecs::Filter* _owners = nullptr;
    platform::ecs::Filter* _restarts = nullptr;
    PlayerProgress* _progress = nullptr;
    // The game's slow motion, or the defaults when the game config names none.
    const Shooting::AttackAreas::SlowMotionConfig* _slowMotion = nullptr;
    Shooting::AttackAreas::SlowMotionConfig _defaultSlowMotion;
};

}  // namespace Modules::MV::Ultimates
