/*
 * Releases the reward of each civilian whose wait is over and moves the civilian one state on. The
 * filter wants BeforeShowGratitudeStateTag and a ResourceSourceRef but no WaitTimer, so the
 * timer's absence is what lets a civilian through. Run then swaps the state tags and puts both
 * signals on the civilian's own entity, while ReleaseReward handles the object.
 */
#include "game/civilians/civilian_spawn_gratitude_resources_processing.h"

#include "core/level_loading/level_components.h"
#include "core/view_binding/view_element.h"
#include "game/civilians/civilian_components.h"
#include "game/civilians/civilian_signals.h"
#include "shared/utils/utils.h"

namespace Modules::MV {

void CivilianSpawnGratitudeResourcesProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _civilians = &resolver.Filter<Civilian>()
                      .Inc<BeforeShowGratitudeStateTag>()
                      .Inc<ResourceSourceRef>()
                      .Exc<Shared::WaitTimer>()
                      .End();
}

void CivilianSpawnGratitudeResourcesProcessing::Run() {
    for (platform::ecs::Entity civilian : *_civilians) {
        // A null reward skips just the release; the civilian still changes state and is counted.
        if (platform::SceneObject* reward =
                _world->Get<ResourceSourceRef>(civilian).ResourceSourceObject.Get()) {
            ReleaseReward(*reward);
        }
        _world->GetOrAdd<AfterShowGratitudeStateTag>(civilian);
        _world->GetOrAdd<CivilianStateEnterSignal>(civilian);
        _world->GetOrAdd<CivilianIncrementCounterSignal>(civilian);
        // Takes the civilian out of the filter, so the next Run does not count it again.
        _world->Del<BeforeShowGratitudeStateTag>(civilian);
    }
}

void CivilianSpawnGratitudeResourcesProcessing::ReleaseReward(platform::SceneObject& reward) {
    // A reward hidden since the level was bound binds itself as it becomes active, and its
    // element is then gone.
    reward.SetActive(true);
    Core::ViewElement* element = reward.GetComponent<Core::ViewElement>();
    if (element == nullptr || element->IsWaitingForActivation()) {
        return;
    }
    const platform::ecs::Entity entity = _world->NewEntity();
    // Tagged before Spawn, so the entity already belongs to the level when the element binds to
    // it.
    _world->GetOrAdd<Core::LevelEntityTag>(entity);
    element->Spawn(entity, *_world);
}

}  // namespace Modules::MV
