/*
 * Removes clients that are done with their order once they come close enough to the exit they head
 * for. For each one the spawner's active count is lowered first, then the units it carries are
 * deleted, and the client entity goes last, because both earlier steps read its components.
 */
#include "arcade_mechanic/npc/clients/destroy_clients_at_exit.h"

#include <glm/glm.hpp>

#include "arcade_mechanic/npc/client_spawner_component.h"
#include "arcade_mechanic/npc/clients/client_targets.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "core/view_binding/scene_view.h"

namespace Modules::ArcadeIdleMechanic {

void DestroyClientsAtExit::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    // Excluding OngoingOrder keeps a client that is still being served from being removed, even
    // when it stands at an exit.
    _clients = &resolver.Filter<ClientTag>()
                    .Inc<Core::SceneView>()
                    .Inc<MovementTarget>()
                    .Inc<Navigation>()
                    .Exc<OngoingOrder>()
                    .End();
    _exits = &resolver.Filter<ClientExit>().End();
}

void DestroyClientsAtExit::Run() {
    for (platform::ecs::Entity client : *_clients) {
        if (!_world->IsAlive(client)) {
            continue;
        }
        const platform::SceneObject* object =
            _world->Get<Core::SceneView>(client).SceneObject.Get();
        const platform::NavigationAgent* agent = _world->Get<Navigation>(client).Agent.Get();
        if (object == nullptr) {
            continue;
        }
        // The agent may halt at its stopping distance, so the exit must count as reached from a
        // little further out. A stopping distance of 0.5 gives a reach of 1.5; without an agent it
        // is 1.
        const float reach = (agent != nullptr ? agent->stoppingDistance : 0.0f) + 1.0f;
        for (platform::ecs::Entity exit : *_exits) {
            const platform::SceneObject* exitPoint = _world->Get<ClientExit>(exit).Transform.Get();
            // Closeness alone is not enough: a client passing one exit on its way to another
            // stays.
            if (_world->Get<MovementTarget>(client).TargetEntity != exit || exitPoint == nullptr ||
                glm::distance(object->GetTransform().Position(),
                              exitPoint->GetTransform().Position()) >= reach) {
                continue;
            }
            if (_world->Has<ClientSpawner>(client)) {
                // The spawner object may be gone already; the client is then removed without any
                // count to lower.
                if (ClientSpawnerComponent* spawner =
                        _world->Get<ClientSpawner>(client).Spawner.Get()) {
                    spawner->DecreaseActiveClientsCount();
                }
            }
            RemoveCarriedUnits(client);
            _world->DelEntity(client);
            // The client no longer exists, so looking at a further exit would read components of a
            // deleted entity.
            break;
        }
    }
}

// The goods leave with the client: their units' objects go with the client's, so their
// entities are removed here rather than left bound to nothing.
void DestroyClientsAtExit::RemoveCarriedUnits(platform::ecs::Entity client) {
    IResourceStorage* storage = StorageOf(*_world, client);
    const InventoryComponent* inventory = InventoryOf(*_world, client);
    if (storage == nullptr || inventory == nullptr) {
        return;
    }
    // Walks the types the inventory can store and takes units out one by one, deleting each entity
    // as it comes out.
    for (ResourceType type : inventory->resourceTypeIdsOfWhatInventoryCanStore) {
        const int typeId = static_cast<int>(type);
        while (storage->ResourceAmountOfType(typeId) > 0) {
            const platform::ecs::Entity unit = storage->TakeResourceOfType(typeId);
            // The storage reports an amount but hands out no living unit; stopping here avoids
            // looping on a count that might not fall.
            if (!_world->IsAlive(unit)) {
                break;
            }
            _world->DelEntity(unit);
        }
    }
}

}  // namespace Modules::ArcadeIdleMechanic
