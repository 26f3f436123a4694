/*
 * Runs an aim as a state held by AttackAreaAimTag. An aim signal tags the owners of its ultimate
 * type, the view then writes the pointer's aim into AttackArea on each run, and an aimed signal of
 * the same type removes the tag and schedules the shot. The aim is kept in the component because
 * the charge animation and the later shot both read it from there. Slow motion begins with the tag
 * and ends with its removal.
 */
#include "game/combat/attack_areas/attack_area_aim_processing.h"

#include "core/game_states/game_states.h"
#include "game/combat/attack_areas/attack_area_components.h"
#include "game/combat/attack_areas/can_attack_area_component.h"
#include "game/combat/attack_areas/slow_motion.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/ultimates/attack_ultimate_ui.h"
#include "game/combat/ultimates/ultimate_components.h"
#include "game/combat/ultimates/ultimate_signals.h"
#include "platform/app/runtime.h"
#include "platform/tween/tweens.h"

namespace Modules::MV::Shooting::AttackAreas {

using Ultimates::UltimateOwner;

void AttackAreaAimProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _running = &resolver.Filter<Enemies::WaveRunningTag>().End();
    _aimSignals = &resolver.Filter<Ultimates::AttackAreaAimSignal>().End();
    _starting = &resolver.Filter<UltimateOwner>().Inc<AttackArea>().Exc<AttackAreaAimTag>().End();
    _aiming = &resolver.Filter<UltimateOwner>().Inc<AttackArea>().Inc<AttackAreaAimTag>().End();
    _aimedSignals = &resolver.Filter<Ultimates::AttackAreaAimedSignal>().End();
    _buttons = &resolver.Filter<Ultimates::AttackUltimateView>().End();
    const GameConfig* config = resolver.TryInject<GameConfig>();
    // Points into the config or at the member default, so it is not null after Resolve and
    // TimeDown and TimeNormal use it unchecked.
    _slowMotion = config != nullptr ? &config->slowMotionConfig() : &_defaultSlowMotion;
}

void AttackAreaAimProcessing::Run() {
    // Outside play or between waves nothing starts, moves or is released; an owner already aiming
    // keeps its tag and its last aim.
    if (_gamePlay->Empty() || _running->Empty()) {
        return;
    }
    StartAiming();
    for (platform::ecs::Entity owner : *_aiming) {
        Aim(owner);
    }
}

void AttackAreaAimProcessing::StartAiming() {
    for (platform::ecs::Entity signal : *_aimSignals) {
        const auto type = _world->Get<Ultimates::AttackAreaAimSignal>(signal).UltimateType;
        for (platform::ecs::Entity owner : *_starting) {
            // _starting leaves out tagged owners, but one can be tagged during these very loops,
            // for instance when two signals of the same type arrive together. The second check
            // keeps Add and the slowdown to one per aim.
            if (_world->Get<UltimateOwner>(owner).UltimateType != type ||
                _world->Has<AttackAreaAimTag>(owner)) {
                continue;
            }
            AttackArea& area = _world->Get<AttackArea>(owner);
            if (CanAttackAreaComponent* view = area.View.Get()) {
                if (area.AreaType == Ultimates::AttackAreaType::Circle) {
                    // The marker covers a radius of 2 at scale 1, so half the radius is its scale:
                    // a DamageRadius of 3 gives 1.5. A cone's marker keeps the scale it has.
                    view->SetScale(area.DamageRadius * 0.5f);
                }
                view->OnStartAim();
            }
            _world->Add<AttackAreaAimTag>(owner);
            TimeDown();
        }
    }
}

void AttackAreaAimProcessing::Aim(platform::ecs::Entity owner) {
    AttackArea& area = _world->Get<AttackArea>(owner);
    if (CanAttackAreaComponent* view = area.View.Get()) {
        // Both arguments are passed by reference: the view overwrites the aim in the component,
        // and a release later in this call uses those fresh values.
        view->OnAiming(area.Direction, area.Pivot);
    }
    const auto type = _world->Get<UltimateOwner>(owner).UltimateType;
    for (platform::ecs::Entity signal : *_aimedSignals) {
        // Releasing deletes the tag, so a second aimed signal of the same type in this run finds
        // none and cannot fire the attack twice.
        if (_world->Get<Ultimates::AttackAreaAimedSignal>(signal).UltimateType == type &&
            _world->Has<AttackAreaAimTag>(owner)) {
            Release(owner, _world->Get<AttackArea>(owner));
        }
    }
}

void AttackAreaAimProcessing::Release(platform::ecs::Entity owner, AttackArea& area) {
    _world->Del<AttackAreaAimTag>(owner);
    area.ReloadCountdown = area.ReloadTime;
    if (CanAttackAreaComponent* view = area.View.Get()) {
        view->OnAreaPrepareAttack(AIM_ANIMATE_DURATION, area.Direction, area.Pivot);
    }
    // Buttons are matched by ultimate type and not by owner, so every button of this type starts
    // reloading.
    ReloadButtons(static_cast<int>(_world->Get<UltimateOwner>(owner).UltimateType),
                  area.ReloadTime);
    ScheduleShot(owner, area);
    // Time returns to normal at the release, not at the landing; the charge runs in real time, so
    // its length does not depend on this.
    TimeNormal();
}

void AttackAreaAimProcessing::ReloadButtons(int type, float reloadTime) {
    for (platform::ecs::Entity entity : *_buttons) {
        Ultimates::AttackUltimateUI* button =
            _world->Get<Ultimates::AttackUltimateView>(entity).View.Get();
        if (button != nullptr && static_cast<int>(button->GetUltimateType()) == type) {
            button->SetReloading(reloadTime);
        }
    }
}

// The attack lands when the charge is over, in real time like the charge, whatever the time
// scale does meanwhile. The call belongs to the owner's view and dies with it (and so with the
// level and the world); an owner without a view has no charge to wait for.
void AttackAreaAimProcessing::ScheduleShot(platform::ecs::Entity owner, AttackArea& area) {
    CanAttackAreaComponent* view = area.View.Get();
    if (view == nullptr) {
        // With no view the signal is set at once, without the 0.4 s wait.
        _world->GetOrAdd<Ultimates::AttackAreaShotSignal>(owner);
        return;
    }
    platform::ecs::World* world = _world;
    platform::Runtime::Current()
        .GetTweens()
        .DelayedCall(
            AIM_ANIMATE_DURATION,
            [world, owner] {
                // The owner may have died or lost its AttackArea during the wait, so both are
                // checked again before the signal is set.
                if (world->IsAlive(owner) && world->Has<AttackArea>(owner)) {
                    world->GetOrAdd<Ultimates::AttackAreaShotSignal>(owner);
                }
            },
            true)
        .SetTarget(view);
}

void AttackAreaAimProcessing::TimeDown() {
    SlowMotion::Current().TimeDown(*_slowMotion);
}

void AttackAreaAimProcessing::TimeNormal() {
    SlowMotion::Current().TimeNormal(*_slowMotion);
}

}  // namespace Modules::MV::Shooting::AttackAreas
