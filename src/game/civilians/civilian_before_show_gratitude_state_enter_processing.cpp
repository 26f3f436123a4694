/*
 * Handles the moment a civilian is rescued: it starts the wait before the reward, takes the help
 * bubble away and records the rescue in the level's progress. Run gathers signalled and spawn-time
 * entries from two disjoint filters, and Enter hands each to EnterBeforeShowGratitudeState. Saving
 * is requested through a signal on a new entity instead of being done here.
 */
#include "game/civilians/civilian_before_show_gratitude_state_enter_processing.h"

#include <algorithm>

#include "game/civilians/civilian_signals.h"
#include "platform/tween/tweens.h"
#include "shared/utils/utils.h"

namespace Modules::MV {

namespace {

// Just above zero, because a scale of exactly zero would leave the transform without an inverse.
// The object is deactivated when the shrink ends, so the remainder does not stay on screen.
constexpr float kHiddenScale = 0.0001f;

}  // namespace

void CivilianBeforeShowGratitudeStateEnterProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signal = &resolver.Filter<Civilian>()
                   .Inc<BeforeShowGratitudeStateTag>()
                   .Inc<CivilianStateEnterSignal>()
                   .End();
    _tag = &resolver.Filter<Civilian>()
                .Inc<BeforeShowGratitudeStateTag>()
                .Inc<CivilianStateEnterTag>()
                .Exc<CivilianStateEnterSignal>()
                .End();
    _progress = &resolver.Inject<PlayerProgress>();
}

void CivilianBeforeShowGratitudeStateEnterProcessing::Run() {
    for (platform::ecs::Entity civilian : *_signal) {
        Enter(civilian);
    }
    for (platform::ecs::Entity civilian : *_tag) {
        Enter(civilian);
    }
}

void CivilianBeforeShowGratitudeStateEnterProcessing::Enter(platform::ecs::Entity civilianEntity) {
    // Taken by value: the steps below add and delete components, and the copy does not depend on
    // where the world keeps its own.
    const Civilian civilian = _world->Get<Civilian>(civilianEntity);
    EnterBeforeShowGratitudeState(civilian, civilianEntity, *_progress, *_world);
}

void CivilianBeforeShowGratitudeStateEnterProcessing::EnterBeforeShowGratitudeState(
    const Civilian& civilian, platform::ecs::Entity civilianEntity, PlayerProgress& playerProgress,
    platform::ecs::World& world) {
    world.GetOrAdd<Shared::WaitTimer>(civilianEntity).RemainingTime =
        civilian.CivilianParamaters.DelayBeforeSpawningGratitudeResource;
    HideBubble(civilian, civilianEntity, world);
    std::vector<int>& saved = playerProgress.GetCurrentLevelData().savedCivilians;
    // Two civilians sharing an id share one record.
    if (std::find(saved.begin(), saved.end(), civilian.UniqueIdOnLevel) == saved.end()) {
        saved.push_back(civilian.UniqueIdOnLevel);
    }
    // Sent even when the id was already recorded. Each request gets its own entity, so several
    // rescues in one frame do not compete for one component.
    world.Add<SavePlayerProgressSignal>(world.NewEntity());
}

void CivilianBeforeShowGratitudeStateEnterProcessing::HideBubble(
    const Civilian& civilian, platform::ecs::Entity civilianEntity, platform::ecs::World& world) {
    // The pulse loops without end on the same scale that the shrink below animates, so it has to
    // be killed first or both would write to it.
    if (world.Has<HelpBubblePulseTween>(civilianEntity)) {
        world.Get<HelpBubblePulseTween>(civilianEntity).BubblePulseSequence.Kill();
        world.Del<HelpBubblePulseTween>(civilianEntity);
    }
    platform::SceneObject* bubble = civilian.TextBubbleCanvas.Get();
    if (bubble == nullptr) {
        return;
    }
    // With no tween runner the shrink would not play and its completion would not hide the bubble,
    // so it is hidden at once.
    if (platform::Tweens::Current() == nullptr) {
        bubble->SetActive(false);
        return;
    }
    const CivilianParameters& parameters = civilian.CivilianParamaters;
    platform::Ref<platform::SceneObject> canvas = civilian.TextBubbleCanvas;
    platform::Tween::Scale(bubble->GetTransform(), kHiddenScale,
                           parameters.HelpBubbleDisappearDuration)
        .SetEase(parameters.HelpBubbleDisappearEasing)
        .OnComplete([canvas] {
            // The reference is resolved again on completion, since the bubble may have been
            // destroyed while the tween was running.
            if (platform::SceneObject* object = canvas.Get()) {
                object->SetActive(false);
            }
        });
}

}  // namespace Modules::MV
