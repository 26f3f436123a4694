/*
 * Compares interactors with pads during gameplay and writes start and end signals on the pad's
 * entity. Who is on a pad is read from its CurrentlyInteractingList but not changed here, so an
 * interactor goes on being signalled until that list is updated elsewhere. The pads are entities
 * that UnlockableZoneTemplate prepared and that also have a view and a collider. Resolve must come
 * before Run, which works through the pointers it fills.
 */
#include "game/unlockable_zones/zone_interaction_processing.h"

#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/interactive_zones/zone_presence.h"
#include "arcade_mechanic/player/moving_unit.h"
#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "platform/physics/collider.h"

namespace Modules::MV::UnlockableZones {
namespace {

using ArcadeIdleMechanic::ColliderComponent;

bool IsInteracting(const CurrentlyInteractingList& list, platform::ecs::Entity interactor) {
    return std::find(list.Interactors.begin(), list.Interactors.end(), interactor) !=
           list.Interactors.end();
}

}  // namespace

void ZoneInteractionProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _interactors = &resolver.Filter<ArcadeIdleMechanic::ZoneInteractorTag>()
                        .Inc<Core::SceneView>()
                        .Inc<ColliderComponent>()
                        .End();
    _zones = &resolver.Filter<InteractiveZone>()
                  .Inc<Core::SceneView>()
                  .Inc<ColliderComponent>()
                  .Inc<CurrentlyInteractingList>()
                  .End();
}

void ZoneInteractionProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity interactor : *_interactors) {
        const platform::SceneObject* interactorObject =
            _world->Get<Core::SceneView>(interactor).SceneObject.Get();
        if (interactorObject == nullptr) {
            continue;
        }
        const glm::vec3 position = interactorObject->GetTransform().Position();
        // Position and bounds depend on the interactor alone, so they are measured once here and
        // reused for every pad.
        const platform::Bounds interactorBounds = ArcadeIdleMechanic::InteractorBounds(
            _world->Get<ColliderComponent>(interactor).Collider.Get(), position);

        for (platform::ecs::Entity zone : *_zones) {
            // One entity can match both filters, and it must not step on itself.
            if (zone == interactor) {
                continue;
            }
            const platform::SceneObject* zoneObject =
                _world->Get<Core::SceneView>(zone).SceneObject.Get();
            const platform::Collider* zoneCollider =
                _world->Get<ColliderComponent>(zone).Collider.Get();
            if (zoneObject == nullptr || zoneCollider == nullptr) {
                continue;
            }

            // An interactor exactly on the rim is inside.
            const ArcadeIdleMechanic::ZonePresence presence = ArcadeIdleMechanic::MeasurePresence(
                *zoneObject, *zoneCollider, position, interactorBounds,
                std::numeric_limits<float>::denorm_min());

            // Inside and outside are separate answers and can both be false. On a sphere pad of
            // radius 2 an interactor starts within 2 and ends beyond 2.2; at 2.1 neither branch
            // runs and the list stands.
            const bool interacting =
                IsInteracting(_world->Get<CurrentlyInteractingList>(zone), interactor);
            if (presence.inside && !interacting) {
                _world->GetOrAdd<StartInteractionSignal>(zone).Interactors.push_back(interactor);
            } else if (presence.outside && interacting) {
                // If two interactors leave in one frame, the later one in the loop replaces the
                // first. The first is signalled on the next frame if it is still listed and still
                // outside.
                _world->GetOrAdd<EndInteractionSignal>(zone).InteractorEntity = interactor;
            }
        }
    }
}

}  // namespace Modules::MV::UnlockableZones
