#pragma once

#include <optional>

#include <glm/glm.hpp>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/navigation/nav_tile_data.h"
#include "platform/navigation/navigation_path.h"

namespace platform {

// A point on the mesh and the polygon it lies on.
struct MeshPoint {
    dtPolyRef polygon = 0;
    glm::vec3 position{0.0f};
};

// The tiled Detour mesh of a run, its query object and the filter every query and agent uses.
class NavigationMesh {
public:
    NavigationMesh();
    ~NavigationMesh();
    NavigationMesh(const NavigationMesh&) = delete;
    NavigationMesh& operator=(const NavigationMesh&) = delete;

    // Starts over without tiles, tiles being squares of `tileWorldSize` from the world origin.
    // Everything that holds polygons of the old mesh (a crowd) must start over too.
    void Reset(float tileWorldSize);
    // Puts a tile in the place it was built for, replacing what was there; an empty one only
    // removes it. Returns false when the mesh has no room for another tile.
    bool SetTile(int tileX, int tileY, NavTileData data);
    bool HasTile(int tileX, int tileY) const;

    // The nearest point on the mesh within the box of `halfExtents` around `point`.
    std::optional<MeshPoint> Nearest(const glm::vec3& point, const glm::vec3& halfExtents);
    // The nearest point on the mesh within `reach` of `point` on the ground plane (and within
    // `height` up or down).
    std::optional<MeshPoint> NearestOnGround(const glm::vec3& point, float reach, float height);
    // The nearest point within `reach`, else the nearest within wider and wider searches (up to
    // 32 units): where a unit sent to `point` should go.
    std::optional<MeshPoint> NearestForDestination(const glm::vec3& point, float reach,
                                                   float height);
    // The path between two points on the mesh.
    NavigationPath FindPath(const MeshPoint& from, const MeshPoint& to);

    int TileCount() const;
    int PolygonCount() const;

    dtNavMesh& Detour() { return *_mesh; }
    dtNavMeshQuery& Query() { return *_query; }
    const dtQueryFilter& Filter() const { return _filter; }
    // Grows by one at every Reset.
    int Generation() const { return _generation; }

private:
    dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    dtQueryFilter _filter;
    int _generation = 0;
};

}  // namespace platform
