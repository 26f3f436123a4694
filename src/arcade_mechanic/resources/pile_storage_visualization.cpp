/*
 * Assigns resource units to cells stacked on a set of piles, and closes the gaps when units leave.
 * Cells are created on demand and then reused: each is owned by one list, while the free list, the
 * allocated list and the guid dictionary only point to it. AllocateStorageCell moves a cell from
 * free to allocated and DeallocateStorageCell moves it back. Deallocating leaves a hole in the
 * column until UpdateStorage shifts the units above it down.
 */
#include "arcade_mechanic/resources/pile_storage_visualization.h"

#include <algorithm>

#include "arcade_mechanic/transfer/transfer_components.h"
#include "core/view_binding/entity_ref.h"
#include "platform/log/log.h"

namespace Modules::ArcadeIdleMechanic {
namespace {

// Drops only the pointer; the cell itself stays alive in the owning list.
void Remove(std::vector<PileStorageCell*>& list, const PileStorageCell* cell) {
    list.erase(std::remove(list.begin(), list.end(), cell), list.end());
}

}  // namespace

void PileResourceStorageVisualizationComponent::EntityInit(platform::ecs::Entity entity,
                                                           platform::ecs::World& world, bool) {
    _world = &world;
    world.GetOrAdd<ResourceStorageVisualization>(entity).StorageVisualization = this;
}

// Orders cells level by level across the piles. With 3 piles, pile 2 at level 0 gives 2 and pile 0
// at level 1 gives 3, so a level is filled before the next one starts.
int PileResourceStorageVisualizationComponent::Priority(const PileStorageCell& cell) const {
    return cell.PileId + cell.IdxOnPile * static_cast<int>(piles.size());
}

PileStorageCell* PileResourceStorageVisualizationComponent::CreateCell() {
    if (piles.empty()) {
        platform::Log::Error("Pile storage " + GetObject().Name() +
                             " has no piles: no cell can be made");
        return nullptr;
    }
    // The index stays in range because it wraps to 0 at the end of this method.
    platform::SceneObject* base = piles[static_cast<size_t>(_nextPileId)].Get();
    if (base == nullptr) {
        platform::Log::Error("Pile storage " + GetObject().Name() + ": pile " +
                             std::to_string(_nextPileId) + " is missing");
        return nullptr;
    }
    auto cell = std::make_unique<PileStorageCell>();
    cell->PileId = _nextPileId;
    cell->IdxOnPile = _nextIdxOnPile;
    platform::SceneObject& object = base->AddChild(std::make_unique<platform::SceneObject>(
        "pileStorageCell" + std::to_string(_nextPileId) + "-" + std::to_string(_nextIdxOnPile)));
    // The identity rotation makes the cell take its orientation from the pile's base.
    object.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    // Along the base's own up axis: the world up for an upright base, and a straight column for
    // a carried pile that happens to be tilted.
    object.GetTransform().SetPosition(
        base->GetTransform().Position() +
        base->GetTransform().Up() * (static_cast<float>(_nextIdxOnPile) * itemsOnPileYOffset));
    cell->StorageTransform = platform::Ref<platform::SceneObject>(&object);
    // Levels count from 0, so a cell at level 2 means a height of 3.
    _currentMaxPileHeight = std::max(_currentMaxPileHeight, _nextIdxOnPile + 1);
    // Two piles receive cells in the order (0, 0), (1, 0), (0, 1), (1, 1), written as pile and
    // level.
    if (++_nextPileId == static_cast<int>(piles.size())) {
        _nextPileId = 0;
        ++_nextIdxOnPile;
    }
    // Moving the owning pointer into the list does not move the cell, so raw pointers to it stay
    // valid as the list grows.
    _cells.push_back(std::move(cell));
    return _cells.back().get();
}

void PileResourceStorageVisualizationComponent::AllocateStorageCell(const ResourceUnit& unit) {
    PileStorageCell* cell = nullptr;
    if (_freeStorageCellsList.empty()) {
        cell = CreateCell();
        // The unit then has no cell, and lookups by its guid return null.
        if (cell == nullptr) {
            return;
        }
    } else {
        // Cells are freed in arbitrary order, so the list is sorted to reuse the lowest level
        // first.
        std::stable_sort(_freeStorageCellsList.begin(), _freeStorageCellsList.end(),
                         [this](const PileStorageCell* a, const PileStorageCell* b) {
                             return Priority(*a) < Priority(*b);
                         });
        cell = _freeStorageCellsList.front();
        _freeStorageCellsList.erase(_freeStorageCellsList.begin());
    }
    cell->ResourceUnit = unit;
    // The dictionary keeps one cell per guid, so the unit must not already hold one.
    _allocatedCellsDict[unit.ResourceGUID] = cell;
    _allocatedCellsList.push_back(cell);
}

void PileResourceStorageVisualizationComponent::DeallocateStorageCell(int guid) {
    auto found = _allocatedCellsDict.find(guid);
    // An unknown guid is ignored, so a repeated release does nothing.
    if (found == _allocatedCellsDict.end()) {
        return;
    }
    PileStorageCell* cell = found->second;
    _allocatedCellsDict.erase(found);
    Remove(_allocatedCellsList, cell);
    cell->ClearCell();
    _freeStorageCellsList.push_back(cell);
}

platform::SceneObject* PileResourceStorageVisualizationComponent::GetResourceStorageTransform(
    int guid) const {
    auto found = _allocatedCellsDict.find(guid);
    return found != _allocatedCellsDict.end() ? found->second->StorageTransform.Get() : nullptr;
}

const PileStorageCell* PileResourceStorageVisualizationComponent::CellOf(int guid) const {
    auto found = _allocatedCellsDict.find(guid);
    return found != _allocatedCellsDict.end() ? found->second : nullptr;
}

PileStorageCell* PileResourceStorageVisualizationComponent::FindFreeCell(int pileId,
                                                                         int idxOnPile) const {
    for (PileStorageCell* cell : _freeStorageCellsList) {
        if (cell->PileId == pileId && cell->IdxOnPile == idxOnPile) {
            return cell;
        }
    }
    return nullptr;
}

void PileResourceStorageVisualizationComponent::UpdateStorage() {
    // Each counter is the next level to be filled on its pile. Units at levels 0, 2 and 3 end at
    // 0, 1 and 2: the second moves to 1, which frees level 2 for the third.
    std::vector<int> counters(piles.size(), 0);
    // Works on a copy, because MoveUnit replaces entries in the allocated list during the loop.
    std::vector<PileStorageCell*> sorted = _allocatedCellsList;
    // Lower units must come first, since each move frees the cell that the next unit up may need.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](const PileStorageCell* a, const PileStorageCell* b) {
                         return Priority(*a) < Priority(*b);
                     });
    for (PileStorageCell* cell : sorted) {
        const size_t pile = static_cast<size_t>(cell->PileId);
        if (pile >= counters.size()) {
            continue;
        }
        const int lowest = counters[pile];
        if (lowest < cell->IdxOnPile) {
            if (PileStorageCell* target = FindFreeCell(cell->PileId, lowest)) {
                MoveUnit(*cell, *target);
            }
        }
        counters[pile] += 1;
    }
}

void PileResourceStorageVisualizationComponent::MoveUnit(PileStorageCell& from,
                                                         PileStorageCell& to) {
    // The source must hold a unit and the target must be free; after the swap the unit is read
    // from the target.
    std::swap(from.ResourceUnit, to.ResourceUnit);
    const ResourceUnit& unit = *to.ResourceUnit;
    Remove(_freeStorageCellsList, &to);
    // Replaced in place, so the unit keeps its position in the allocated list.
    std::replace(_allocatedCellsList.begin(), _allocatedCellsList.end(), &from, &to);
    _allocatedCellsDict[unit.ResourceGUID] = &to;
    from.ClearCell();
    _freeStorageCellsList.push_back(&from);

    platform::SceneObject* unitObject = unit.Transform.Get();
    platform::SceneObject* cellObject = to.StorageTransform.Get();
    // The cell records are complete by now, so a missing object skips only the visible move.
    if (unitObject == nullptr || cellObject == nullptr) {
        return;
    }
    unitObject->SetParent(cellObject, true);
    unitObject->GetTransform().SetPositionAndRotation(cellObject->GetTransform().Position(),
                                                      cellObject->GetTransform().Rotation());
    // A unit still on its way to the old cell lands in the new one.
    if (_world == nullptr || !platform::ecs::World::Exists(_world)) {
        return;
    }
    const auto* entityRef = unitObject->GetComponent<Core::EntityRef>();
    const platform::ecs::Entity entity =
        entityRef != nullptr ? entityRef->Entity : platform::ecs::NullEntity;
    if (!_world->IsAlive(entity)) {
        return;
    }
    const platform::Ref<platform::SceneObject> destination(cellObject);
    // The destination is stored in two components, and each one the unit carries has to be
    // redirected.
    if (_world->Has<ResourceTargetReceiver>(entity)) {
        _world->Get<ResourceTargetReceiver>(entity).Destination = destination;
    }
    if (_world->Has<FlyingToDestination>(entity)) {
        _world->Get<FlyingToDestination>(entity).Destination = destination;
    }
}

}  // namespace Modules::ArcadeIdleMechanic
