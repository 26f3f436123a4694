/*
 * Sets up civilians that enter captivity, or removes them if the level's record says they were
 * already rescued. Run gathers signalled and spawn-time entries, and Enter tries
 * DestroyCivilianIfAlreadyRescued before EnterHeldCaptiveState. The pulse started here is stored
 * on the civilian as HelpBubblePulseTween, which is how the rescue step later finds and kills it.
 */
#include "game/civilians/civilian_held_captive_state_enter.h"

#include <algorithm>

#include "core/level_loading/progression_info.h"
#include "game/civilians/civilian_reward.h"
#include "game/civilians/civilian_signals.h"
#include "platform/app/runtime.h"
#include "platform/tween/tweens.h"

namespace Modules::MV {

void CivilianHeldCaptiveStateEnter::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signal = &resolver.Filter<Civilian>()
                   .Inc<HeldCaptiveStateTag>()
                   .Inc<ResourceSourceRef>()
                   .Inc<CivilianStateEnterSignal>()
                   .End();
    // Excluding the signal matters here because Enter may delete the civilian: one with both
    // markers must not be handled by both loops.
    _tag = &resolver.Filter<Civilian>()
                .Inc<HeldCaptiveStateTag>()
                .Inc<ResourceSourceRef>()
                .Inc<CivilianStateEnterTag>()
                .Exc<CivilianStateEnterSignal>()
                .End();
    _progress = &resolver.Inject<PlayerProgress>();
}

void CivilianHeldCaptiveStateEnter::Run() {
    for (platform::ecs::Entity civilian : *_signal) {
        Enter(civilian);
    }
    for (platform::ecs::Entity civilian : *_tag) {
        Enter(civilian);
    }
}

void CivilianHeldCaptiveStateEnter::Enter(platform::ecs::Entity civilianEntity) {
    // A copy, because the next step may delete the entity that owns the component while these
    // values are still in use.
    const Civilian civilian = _world->Get<Civilian>(civilianEntity);
    platform::SceneObject* reward =
        _world->Get<ResourceSourceRef>(civilianEntity).ResourceSourceObject.Get();
    // This check has to come first: when it returns true the civilian's entity is gone and nothing
    // may be added to it.
    if (DestroyCivilianIfAlreadyRescued(civilian, reward, civilianEntity, *_progress)) {
        return;
    }
    EnterHeldCaptiveState(civilian, reward, civilianEntity);
}

bool CivilianHeldCaptiveStateEnter::DestroyCivilianIfAlreadyRescued(
    const Civilian& civilian, platform::SceneObject* resourceSourceObject,
    platform::ecs::Entity civilianEntity, const PlayerProgress& playerProgress) {
    const int level = Core::ProgressionInfo::CurrentLevel;
    const std::vector<LevelData>& levels = playerProgress.Data.levelData;
    // Records are indexed by level, so level 3 needs at least four of them. A level outside the
    // list has no recorded rescue, and the civilian stays.
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) {
        return false;
    }
    const std::vector<int>& saved = levels[static_cast<size_t>(level)].savedCivilians;
    if (std::find(saved.begin(), saved.end(), civilian.UniqueIdOnLevel) == saved.end()) {
        return false;
    }
    if (resourceSourceObject != nullptr) {
        const platform::ecs::Entity reward = RewardEntityOf(*_world, resourceSourceObject);
        // A bound reward is removed through its entity, the same way as when a civilian reaches a
        // safe zone.
        if (_world->IsAlive(reward)) {
            _world->DelEntity(reward);
        } else {
            // Still waiting, hidden, to be bound: nothing else would ever remove it.
            platform::Runtime::Current().Scenes().Destroy(*resourceSourceObject);
        }
    }
    // Deleted last and directly, without DestroyTag, so the civilian is gone before later code can
    // treat it as a captive.
    _world->DelEntity(civilianEntity);
    return true;
}

void CivilianHeldCaptiveStateEnter::EnterHeldCaptiveState(
    const Civilian& civilian, platform::SceneObject* resourceSourceObject,
    platform::ecs::Entity civilianEntity) {
    // Hidden even when there is no bubble or tween runner, since this step comes before the early
    // return below.
    if (resourceSourceObject != nullptr) {
        resourceSourceObject->SetActive(false);
    }
    platform::SceneObject* bubble = civilian.TextBubbleCanvas.Get();
    platform::Tweens* tweens = platform::Tweens::Current();
    // Without a tween runner the bubble is left as it is, without a pulse, and no
    // HelpBubblePulseTween is added.
    if (bubble == nullptr || tweens == nullptr) {
        return;
    }
    const CivilianParameters& parameters = civilian.CivilianParamaters;
    const glm::vec3 strength(parameters.HelpBubblePulseStrength);
    platform::Sequence pulse = tweens->NewSequence();
    // The pause is appended before the punch, so the bubble also rests before its first pulse.
    // With a pause of 2 and a pulse of 0.5, one cycle lasts 2.5.
    pulse.AppendInterval(parameters.HelpBubblePauseBetweenPulses)
        .Append(platform::Tween::PunchScale(bubble->GetTransform(), strength,
                                            parameters.HelpBubbleSinglePulseDuration, 0, 0.0f));
    // A loop count of -1 repeats without end, so the sequence does not finish by itself and its
    // handle must be kept.
    pulse.SetLoops(-1);
    pulse.SetTarget(bubble);
    _world->GetOrAdd<HelpBubblePulseTween>(civilianEntity).BubblePulseSequence = pulse;
}

}  // namespace Modules::MV
