/*
 * Turns wave, aim, hide and restart signals into calls on the ultimate buttons, and ends aims
 * together with their slow motion. Run handles them in a fixed order, so later steps override
 * earlier ones within a frame. Buttons are reached through ForEachButton and matched to owners by
 * UltimateType. Hide and cancel signals are deleted here once handled, while aim and release
 * signals are left in place, because the casting effectors read them too.
 */
#include "game/combat/ultimates/ultimate_ui_processing.h"

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "core/game_states/game_states.h"
#include "game/combat/attack_areas/attack_area_components.h"
#include "game/combat/attack_areas/can_attack_area_component.h"
#include "game/combat/attack_areas/slow_motion.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/health/health_components.h"
#include "game/combat/ultimates/attack_ultimate_ui.h"
#include "game/combat/ultimates/ultimate_components.h"
#include "game/combat/ultimates/ultimate_signals.h"
#include "platform/app/time.h"

namespace Modules::MV::Ultimates {
namespace {

using Shooting::AttackAreas::AttackArea;
using Shooting::AttackAreas::AttackAreaAimTag;
using Shooting::AttackAreas::SlowMotion;

// Accepts every owner, so the type passed along with it is ignored.
bool AnyType(int, int) {
    return true;
}

bool SameType(int a, int b) {
    return a == b;
}

}  // namespace

void UltimateUIProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _waveStarts = &resolver.Filter<Enemies::WaveStartSignal>().End();
    _hideSignals = &resolver.Filter<UltimateViewHideSignal>().End();
    _buttons = &resolver.Filter<AttackUltimateView>().End();
    _aimSignals = &resolver.Filter<AttackAreaAimSignal>().End();
    _aimedSignals = &resolver.Filter<AttackAreaAimedSignal>().End();
    _cancelSignals = &resolver.Filter<AttackAreaAimCancelSignal>().End();
    _aiming = &resolver.Filter<AttackArea>().Inc<AttackAreaAimTag>().Inc<UltimateOwner>().End();
    _owners = &resolver.Filter<UltimateOwner>()
                   .Exc<ArcadeIdleMechanic::LockedTag>()
                   .Exc<Health::IsDead>()
                   .End();
    _restarts = &resolver.Filter<Core::RestartRoundState>().Inc<Core::StateEnter>().End();
    _progress = &resolver.Inject<PlayerProgress>();
    // The game config is optional. Falling back to the member defaults keeps _slowMotion non-null,
    // which TimeNormal relies on when it dereferences it.
    const GameConfig* config = resolver.TryInject<GameConfig>();
    _slowMotion = config != nullptr ? &config->slowMotionConfig() : &_defaultSlowMotion;
}

void UltimateUIProcessing::Run() {
    // Showing comes before hiding, so a wave start and a hide signal in the same frame leave the
    // buttons hidden.
    if (!_waveStarts->Empty()) {
        ShowButtons();
    }
    for (platform::ecs::Entity signal : *_hideSignals) {
        HideAll();
        _world->DelEntity(signal);
    }
    if (!_restarts->Empty()) {
        HideAll();
    }
    if (!_aimSignals->Empty()) {
        ForEachButton([](AttackUltimateUI& button) { button.SetButtonActive(false); });
    }
    // Runs after the aim step, so an aim started and released in one frame leaves the buttons
    // active.
    if (!_aimedSignals->Empty()) {
        ForEachButton([](AttackUltimateUI& button) { button.SetButtonActive(true); });
    }
    for (platform::ecs::Entity signal : *_cancelSignals) {
        const int type =
            static_cast<int>(_world->Get<AttackAreaAimCancelSignal>(signal).UltimateType);
        // Time is eased back only if an aim really ended; the buttons come back either way.
        if (CancelAims(SameType, type)) {
            TimeNormal();
        }
        ForEachButton([](AttackUltimateUI& button) { button.SetButtonActive(true); });
        _world->DelEntity(signal);
    }
}

void UltimateUIProcessing::ShowButtons() {
    const bool tutorShow = _progress->Data.tutorialCurrentId == TutorId;
    for (platform::ecs::Entity started : *_waveStarts) {
        (void)started;
        for (platform::ecs::Entity owner : *_owners) {
            const UltimateType type = _world->Get<UltimateOwner>(owner).UltimateType;
            // With owners Player and Lilith, their two buttons are shown and an Agnesa button is
            // left as it was.
            ForEachButton([&](AttackUltimateUI& button) {
                if (button.GetUltimateType() == type) {
                    button.Show(tutorShow);
                }
            });
        }
    }
}

// Hidden buttons leave nothing aimed: the marker goes and the time comes back.
void UltimateUIProcessing::HideAll() {
    ForEachButton([](AttackUltimateUI& button) { button.Hide(); });
    // Must be read before CancelAims, which removes the tag that _aiming filters on; afterwards
    // the filter would look empty.
    const bool slowed = !_aiming->Empty() || SlowMotion::Current().IsTimeScaled();
    CancelAims(AnyType, 0);
    if (slowed) {
        TimeNormal();
    } else {
        // With no slow motion to ease out of, the scale is set to 1 at once, replacing whatever
        // was in force.
        platform::Time::SetTimeScale(1.0f);
    }
}

bool UltimateUIProcessing::CancelAims(bool (*matches)(int, int), int type) {
    bool cancelled = false;
    for (platform::ecs::Entity owner : *_aiming) {
        if (!matches(static_cast<int>(_world->Get<UltimateOwner>(owner).UltimateType), type)) {
            continue;
        }
        // The visual may be gone, but the tag is still removed so that the aim ends.
        if (auto* view = _world->Get<AttackArea>(owner).View.Get()) {
            view->CancelAim();
        }
        _world->Del<AttackAreaAimTag>(owner);
        cancelled = true;
    }
    return cancelled;
}

void UltimateUIProcessing::ForEachButton(const std::function<void(AttackUltimateUI&)>& call) {
    for (platform::ecs::Entity entity : *_buttons) {
        // A registered button whose object no longer exists is skipped.
        if (AttackUltimateUI* button = _world->Get<AttackUltimateView>(entity).View.Get()) {
            call(*button);
        }
    }
}

void UltimateUIProcessing::TimeNormal() {
    SlowMotion::Current().TimeNormal(*_slowMotion);
}

}  // namespace Modules::MV::Ultimates
