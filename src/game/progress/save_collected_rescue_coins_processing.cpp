/*
 * Turns the money pickups signalled on player entities into a count in the current level's
 * progress entry. Run counts the batches for each player, adds them to the shared PlayerProgress
 * and raises a signal that requests the save, so nothing is written to the store here.
 */
#include "game/progress/save_collected_rescue_coins_processing.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/resources/resource_components.h"

namespace Modules::MV {

using ArcadeIdleMechanic::CollectedResourceSignal;
using ArcadeIdleMechanic::PlayerInteractorTag;
using ArcadeIdleMechanic::ResourceType;

void SaveCollectedRescueCoinsProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _players = &resolver.Filter<PlayerInteractorTag>().Inc<CollectedResourceSignal>().End();
    _progress = &resolver.Inject<PlayerProgress>();
}

void SaveCollectedRescueCoinsProcessing::Run() {
    for (platform::ecs::Entity player : *_players) {
        const int batches = MoneyBatches(player);
        // Pickups without money end here, so they neither create a level entry nor cause a save.
        if (batches == 0) {
            continue;
        }
        // This refers into the level vector, so it is used at once, before another call could grow
        // that vector. The sum below is taken in 64 bits because an int could overflow before
        // being capped.
        int& count = _progress->GetCurrentLevelData().collectedCivilianRescueCoinsCount;
        // A damaged record may hold any number: the count stops at the largest one.
        count = static_cast<int>(
            std::min<int64_t>(int64_t{count} + batches, std::numeric_limits<int>::max()));
        _world->Add<SavePlayerProgressSignal>(_world->NewEntity());
    }
}

int SaveCollectedRescueCoinsProcessing::MoneyBatches(platform::ecs::Entity player) const {
    int batches = 0;
    // Each matching entry counts as one: two Money ids and one other id give 2.
    for (int typeId : _world->Get<CollectedResourceSignal>(player).ResourceTypeIds) {
        if (typeId == static_cast<int>(ResourceType::Money)) {
            ++batches;
        }
    }
    return batches;
}

}  // namespace Modules::MV
