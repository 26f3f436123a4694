/*
 * Compares every interactor with every zone on each gameplay frame and leaves the outcome on the
 * zone as a start or end signal. MeasurePresence supplies the geometry and
 * CurrentlyInteractingList the membership. The list is only read here, so the same signal is
 * raised again on later frames for as long as the list and the positions stay as they are.
 */
#include "arcade_mechanic/interactive_zones/zone_interaction.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/interactive_zones/zone_presence.h"
#include "arcade_mechanic/player/moving_unit.h"
#include "arcade_mechanic/sources/resource_source.h"
#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "platform/physics/collider.h"

namespace Modules::ArcadeIdleMechanic {
namespace {

bool IsInteracting(platform::ecs::World& world, platform::ecs::Entity zone,
                   platform::ecs::Entity interactor) {
    // A zone without a list counts as one with nobody in it, so a first interactor can still be
    // signalled.
    if (!world.Has<CurrentlyInteractingList>(zone)) {
        return false;
    }
    const auto& interactors = world.Get<CurrentlyInteractingList>(zone).Interactors;
    return std::find(interactors.begin(), interactors.end(), interactor) != interactors.end();
}

}  // namespace

void ZoneInteraction::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _interactors =
        &resolver.Filter<ZoneInteractorTag>().Inc<Core::SceneView>().Inc<ColliderComponent>().End();
    _zones =
        &resolver.Filter<InteractiveZone>().Inc<Core::SceneView>().Inc<ColliderComponent>().End();
}

void ZoneInteraction::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    for (platform::ecs::Entity interactor : *_interactors) {
        const platform::SceneObject* interactorObject =
            _world->Get<Core::SceneView>(interactor).SceneObject.Get();
        if (interactorObject == nullptr) {
            continue;
        }
        // Position and bounds are taken once per interactor, because they are the same for every
        // zone in the inner loop.
        const glm::vec3 position = interactorObject->GetTransform().Position();
        const platform::Bounds interactorBounds =
            InteractorBounds(_world->Get<ColliderComponent>(interactor).Collider.Get(), position);

        for (platform::ecs::Entity zone : *_zones) {
            if (zone == interactor) {
                continue;  // a zone interacts with itself through SelfInteractionStarter
            }
            const platform::SceneObject* zoneObject =
                _world->Get<Core::SceneView>(zone).SceneObject.Get();
            const platform::Collider* zoneCollider =
                _world->Get<ColliderComponent>(zone).Collider.Get();
            if (zoneObject == nullptr || zoneCollider == nullptr) {
                continue;
            }

            const ZonePresence presence =
                MeasurePresence(*zoneObject, *zoneCollider, position, interactorBounds);

            // Membership decides which change is possible: only an unlisted interactor can start
            // and only a listed one can end.
            const bool interacting = IsInteracting(*_world, zone, interactor);
            if (presence.inside && !interacting) {
                // A refused interactor stays unlisted, so it is tried again on the next frame it
                // stands inside.
                if (MayEnter(zone, interactor)) {
                    _world->GetOrAdd<StartInteractionSignal>(zone).Interactors.push_back(
                        interactor);
                }
            } else if (!presence.inside && presence.outside && interacting) {
                // The signal holds one entity: if A and B leave together, the later write replaces
                // the earlier. The replaced one is signalled on the next frame if it is then still
                // listed and outside.
                _world->GetOrAdd<EndInteractionSignal>(zone).InteractorEntity = interactor;
            }
        }
    }
}

bool ZoneInteraction::MayEnter(platform::ecs::Entity zone, platform::ecs::Entity interactor) {
    // Only a reserved source can refuse, and the player passes even then. For example, with a
    // source reserved by living carrier A, carrier B is refused while A and the player enter. The
    // test for OccupiedForTaking also guards the Get below.
    if (!_world->Has<ResourceSource>(zone) || !_world->Has<OccupiedForTaking>(zone) ||
        _world->Has<PlayerInteractorTag>(interactor)) {
        return true;
    }
    const platform::ecs::Entity occupant = _world->Get<OccupiedForTaking>(zone).InteractorEntity;
    // A reservation of an interactor that no longer exists blocks nobody.
    return occupant == interactor || !_world->IsAlive(occupant);
}

}  // namespace Modules::ArcadeIdleMechanic
