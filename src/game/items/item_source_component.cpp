/*
 * Keeps an item source's two visuals, its entity's components and the level's saved list of opened
 * UIDs in step. EntityInit looks up the player's progress, takes the state from that list and
 * gives a full source the ItemSource component that makes it usable. SetStateEmpty later tags the
 * entity, swaps the visuals and, when asked, records the UID.
 */
#include "game/items/item_source_component.h"

#include <algorithm>

#include "core/container/container_host.h"
#include "game/items/item_source_components.h"
#include "game/pointers/target_pointer_components.h"
#include "platform/log/log.h"
#include "shared/utils/utils.h"

namespace Modules::MV {

void ItemSourceComponent::EntityInit(platform::ecs::Entity ecsEntity, platform::ecs::World& world,
                                     bool) {
    _ecsEntity = ecsEntity;
    _world = &world;
    _playerProgress = nullptr;
    // Without an installed scene container the progress stays null. Opened then answers false, so
    // the source starts full, and emptying it leaves no record.
    if (Core::SceneContainer* scene = Core::SceneContainer::Instance();
        scene != nullptr && scene->IsInstalled()) {
        scene->SafeGetComponent(_playerProgress);
    }
    // Needs the entity, world and progress set above: for an opened UID it goes through
    // SetStateEmpty, which tags the entity.
    LoadState();
    if (_isEmpty) {
        world.GetOrAdd<Items::ItemSourceEmptyTag>(ecsEntity);
        return;  // used on an earlier visit: it never reacts again
    }
    const ArcadeIdleMechanic::ResourcesConfig* config = _resourcesConfig.Get();
    const ArcadeIdleMechanic::ResourceParameters* entry = nullptr;
    if (config != nullptr) {
        for (const auto& parameters : config->resourceParameters) {
            if (parameters.resourceTypeId == _spawnedResourceType) {
                entry = &parameters;
                break;
            }
        }
    }
    // Leaving here without adding an ItemSource keeps the entity out of the interaction system's
    // filter, so the source looks full but does not react to the player.
    if (entry == nullptr) {
        platform::Log::Error("ItemSource> " + GetObject().Path() + ": _resourcesConfig has no " +
                             "resource of kind " + std::to_string(SpawnedResourceTypeId()) +
                             "; it gives nothing");
        return;
    }
    Items::ItemSource& source = world.GetOrAdd<Items::ItemSource>(ecsEntity);
    source.View = platform::Ref<ItemSourceComponent>(this);
    source.SpawnPosition = _spawnPosition;
    source.SpawnedResourceTypeId = entry->resourceId();
}

bool ItemSourceComponent::Opened() const {
    if (_playerProgress == nullptr) {
        return false;
    }
    const std::vector<std::string>& opened =
        _playerProgress->GetCurrentLevelData().chests.openedUids;
    return std::find(opened.begin(), opened.end(), UID) != opened.end();
}

void ItemSourceComponent::LoadState() {
    if (Opened()) {
        SetStateEmpty(false);
    } else {
        SetStateFull();
    }
}

void ItemSourceComponent::SetStateEmpty(bool needSave) {
    // Collect can be called from an event, outside the systems, so the world or the entity may be
    // gone by then. The look and the record are still updated.
    if (_world != nullptr && platform::ecs::World::Exists(_world) && _world->IsAlive(_ecsEntity)) {
        _world->GetOrAdd<Items::ItemSourceEmptyTag>(_ecsEntity);
        _world->GetOrAdd<Pointers::TargetPointerDisabledTag>(_ecsEntity);
    }
    _isEmpty = true;
    if (platform::SceneObject* full = _visualFull.Get()) {
        full->SetActive(false);
    }
    if (platform::SceneObject* empty = _visualEmpty.Get()) {
        empty->SetActive(true);
    }
    // The Opened check keeps a UID from being listed twice. LoadState passes false because there
    // the UID came from the list itself.
    if (needSave && _playerProgress != nullptr && !Opened()) {
        _playerProgress->GetCurrentLevelData().chests.openedUids.push_back(UID);
        _playerProgress->Save();
    }
}

void ItemSourceComponent::SetStateFull() {
    _isEmpty = false;
    if (platform::SceneObject* full = _visualFull.Get()) {
        full->SetActive(true);
    }
    if (platform::SceneObject* empty = _visualEmpty.Get()) {
        empty->SetActive(false);
    }
}

void ItemSourceComponent::Collect() {
    if (!_isEmpty) {
        SetStateEmpty(true);
    }
}

void ItemSourceComponent::GenerateUID() {
    // If this changes the UID of a source a player has already opened, the stored entry no longer
    // matches and the source loads as full.
    UID = Shared::Extensions::GenerateShortUid(UID, 12);
}

}  // namespace Modules::MV
