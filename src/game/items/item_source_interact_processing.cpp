/*
 * Turns the player's entry into a full item source into one resource spawn. Run picks the entities
 * that have both a trigger event and an ItemSource, drops the emptied ones and entries by anything
 * but the player, and hands the rest to Use. Use empties and saves the source, reports the pick-up
 * and, if the player has an inventory, puts the spawn signal on a new entity.
 */
#include "game/items/item_source_interact_processing.h"

#include <string>

#include "arcade_mechanic/resources/resource_components.h"
#include "arcade_mechanic/transfer/transfer_components.h"
#include "core/boot/sdk_wrapper.h"
#include "core/game_states/game_states.h"
#include "core/physics_events/physics_events.h"
#include "game/combat/player/player_components.h"
#include "game/items/item_source_component.h"
#include "game/items/item_source_components.h"
#include "platform/log/log.h"

namespace Modules::MV {

void ItemSourceInteractProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _items = &resolver.Filter<Core::Triggered>().Inc<Items::ItemSource>().End();
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
}

void ItemSourceInteractProcessing::Run() {
    if (_gamePlay->Empty()) {
        return;
    }
    // A snapshot, because Use adds components and creates an entity inside the loop, which could
    // disturb a walk over the live filter.
    for (platform::ecs::Entity entity : _items->Snapshot()) {
        const Items::ItemSource& source = _world->Get<Items::ItemSource>(entity);
        const ItemSourceComponent* view = source.View.Get();
        // SetStateEmpty leaves the ItemSource on the entity, so a used source still matches the
        // filter and has to be turned away here.
        if (view == nullptr || !view->IsFull()) {
            continue;
        }
        const platform::ecs::Entity other = _world->Get<Core::Triggered>(entity).Other;
        if (_world->IsAlive(other) && _world->Has<Player::Player>(other)) {
            Use(entity, other);
        }
    }
}

void ItemSourceInteractProcessing::Use(platform::ecs::Entity entity, platform::ecs::Entity player) {
    // A copy, not a reference: SetStateEmpty adds components to this same entity, and the values
    // are still read after it.
    const Items::ItemSource source = _world->Get<Items::ItemSource>(entity);
    source.View.Get()->SetStateEmpty(true);
    Core::SDKWrapper::ResourceCollected(std::to_string(source.SpawnedResourceTypeId));
    if (!_world->Has<ArcadeIdleMechanic::ResourceInventory>(player)) {
        platform::Log::Info("> No inventory");
        return;
    }
    ArcadeIdleMechanic::SpawnResourceSignal& spawn =
        _world->Add<ArcadeIdleMechanic::SpawnResourceSignal>(_world->NewEntity());
    spawn.ResourceTypeId = source.SpawnedResourceTypeId;
    spawn.SpawnPosition = source.SpawnPosition;
    spawn.SourceEntity = entity;
    spawn.TargetEntity = player;
    spawn.LoadedResource = false;
}

}  // namespace Modules::MV
