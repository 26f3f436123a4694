#pragma once

#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/resources/resource_access.h"
#include "core/game_states/game_states.h"
#include "platform/ecs/systems.h"

namespace Modules::ArcadeIdleMechanic {

// During play, in a frame in which some storage of a role changed its stock (`StorageSignal`), a
// carrier with a `Task` whose target is gone, or is a storage of that role that can no longer
// serve the task's kind (`StillServes` false), asks for another target (`SearchSignal`). Targets
// of other roles are left alone.
template <class Task, class StorageTag, class StorageSignal, class SearchSignal,
          bool (*StillServes)(const InventoryComponent& storage, int typeId)>
class CarrierRetargetOnStorageChange : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override {
        _world = &resolver.GetWorld();
        _carriers = &resolver.Filter<CarrierTag>()
                         .template Inc<Task>()
                         .template Inc<MovementTarget>()
                         .End();
        _changedStorages = &resolver.Filter<StorageTag>()
                                .template Inc<ResourceInventory>()
                                .template Inc<StorageSignal>()
                                .End();
        _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    }

    void Run() override {
        if (_gamePlay->Empty() || _changedStorages->Empty()) {
            return;
        }
        for (platform::ecs::Entity carrier : *_carriers) {
            const platform::ecs::Entity target = _world->Get<MovementTarget>(carrier).TargetEntity;
            if (TargetCanNoLongerServe(target, _world->Get<Task>(carrier).ResourceTypeId)) {
                _world->GetOrAdd<SearchSignal>(carrier);
            }
        }
    }

private:
    bool TargetCanNoLongerServe(platform::ecs::Entity target, int typeId) {
        if (!_world->IsAlive(target)) {
            return true;
        }
        if (!_world->Has<StorageTag>(target)) {
            return false;
        }
        const InventoryComponent* inventory = InventoryOf(*_world, target);
        return inventory != nullptr && !StillServes(*inventory, typeId);
    }

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _carriers = nullptr;
    platform::ecs::Filter* _changedStorages = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
