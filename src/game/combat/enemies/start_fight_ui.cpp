/*
 * Shows a banner through one tween sequence that fades it in, holds it and fades it out, with the
 * game's time scale at 0 meanwhile. The pause ends in Finish when the sequence completes, or in
 * OnDestroy when the banner goes first; _showing tells the two apart.
 */
#include "game/combat/enemies/start_fight_ui.h"

#include "platform/app/runtime.h"
#include "platform/app/time.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweens.h"

namespace Modules::MV::Enemies {

void StartFightUI::Init(platform::ecs::World& world, platform::ecs::Entity screen) {
    world.GetOrAdd<StartFightView>(screen).View = platform::Ref<StartFightUI>(this);
    if (platform::CanvasGroup* group = _fadeGroup.Get()) {
        group->alpha = 0.0f;
    }
    GetObject().SetActive(false);
}

void StartFightUI::ShowAndHide() {
    // A second call starts over, and the old sequence must not reach Finish during the new
    // showing.
    _sequence.Kill();
    _showing = true;
    if (setPause) {
        platform::Time::SetTimeScale(0.0f);
    }
    GetObject().SetActive(true);
    platform::CanvasGroup* group = _fadeGroup.Get();
    _sequence = platform::Tweens::Current()->NewSequence();
    if (group != nullptr) {
        _sequence.Append(platform::Tween::Fade(*group, 1.0f, durationShow));
    } else {
        // Keeps the timing without a fade group: 0.3 + 2.0 + 0.2 = 2.5 seconds.
        _sequence.AppendInterval(durationShow);
    }
    _sequence.AppendInterval(delay);
    if (group != nullptr) {
        _sequence.Append(platform::Tween::Fade(*group, 0.0f, durationHide));
    } else {
        _sequence.AppendInterval(durationHide);
    }
    _sequence.AppendCallback([this] { Finish(); });
    // In game time the sequence would stand still at time scale 0 and never lift the pause.
    _sequence.SetRealtime().SetTarget(this);
}

// The sequence dies with the banner without finishing, so the pause is lifted here.
void StartFightUI::OnDestroy() {
    // The runtime may already be gone at shutdown.
    if (_showing && setPause && platform::Runtime::TryCurrent() != nullptr) {
        platform::Time::SetTimeScale(1.0f);
    }
    _showing = false;
}

void StartFightUI::Finish() {
    _showing = false;
    GetObject().SetActive(false);
    if (setPause) {
        platform::Time::SetTimeScale(1.0f);
    }
}

}  // namespace Modules::MV::Enemies
