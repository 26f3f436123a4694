#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "arcade_mechanic/resources/resource_storage.h"
#include "core/view_binding/view_component.h"
#include "platform/core/object.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

// One place on a pile: pile `PileId`, layer `IdxOnPile` (0 at the base).
struct PileStorageCell {
    int PileId = 0;
    int IdxOnPile = 0;
    platform::Ref<platform::SceneObject> StorageTransform;
    std::optional<Modules::ArcadeIdleMechanic::ResourceUnit> ResourceUnit;

    void ClearCell() { ResourceUnit.reset(); }

    template <class V>
    void Fields(V& v) {
        v("PileId", PileId);
        v("IdxOnPile", IdxOnPile);
        v("StorageTransform", StorageTransform);
        v("ResourceUnit", ResourceUnit);
    }
};

// Lays a storage's units out on piles: cells are filled over the piles in turn, layer by layer
// from the base; cells are created on demand and reused, never destroyed.
class PileResourceStorageVisualizationComponent final : public Core::ViewComponent,
                                                        public IResourceStorageVisualization {
public:
    // Transforms of pile bases.
    std::vector<platform::Ref<platform::SceneObject>> piles;
    // Offset between pile items.
    float itemsOnPileYOffset = 0.25f;

    template <class V>
    void Fields(V& v) {
        v("piles", piles);
        v("itemsOnPileYOffset", itemsOnPileYOffset);
        v.State("_nextPileId", _nextPileId);
        v.State("_nextIdxOnPile", _nextIdxOnPile);
        v.State("_currentMaxPileHeight", _currentMaxPileHeight);
    }

    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;

    void AllocateStorageCell(const ResourceUnit& unit) override;
    void DeallocateStorageCell(int guid) override;
    platform::SceneObject* GetResourceStorageTransform(int guid) const override;
    void UpdateStorage() override;

    int Priority(const PileStorageCell& cell) const;
    int CurrentMaxPileHeight() const { return _currentMaxPileHeight; }
    size_t CellCount() const { return _cells.size(); }
    // The cell that holds `guid`, or null.
    const PileStorageCell* CellOf(int guid) const;

private:
    PileStorageCell* CreateCell();
    PileStorageCell* FindFreeCell(int pileId, int idxOnPile) const;
    void MoveUnit(PileStorageCell& from, PileStorageCell& to);

    std::vector<std::unique_ptr<PileStorageCell>> _cells;  // owns every cell
    std::vector<PileStorageCell*> _freeStorageCellsList;
    std::vector<PileStorageCell*> _allocatedCellsList;
    std::map<int, PileStorageCell*> _allocatedCellsDict;
    int _nextPileId = 0;
    int _nextIdxOnPile = 0;
    int _currentMaxPileHeight = 0;
    platform::ecs::World* _world = nullptr;
};

}  // namespace Modules::ArcadeIdleMechanic
