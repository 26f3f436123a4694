/*
 * Owns a tiled Detour mesh and the query that searches it. Reset replaces both and advances the
 * generation, by which NavigationCrowd notices that its crowd was built on an earlier mesh.
 * SetTile then fills or clears single grid cells. The Nearest functions turn world points into a
 * polygon and a position on it, and FindPath takes two such points and returns corners with their
 * length.
 */
#include "platform/navigation/navigation_mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {
namespace {

// 1024 tiles of at most 4096 polygons each leave 10 bits of a 32-bit polygon id for the salt
// that tells a replaced tile's polygons from the old ones.
constexpr int kMaxTiles = 1024;
constexpr int kMaxPolysPerTile = 4096;
constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxPathPolygons = 512;
// Wider and wider searches for the mesh point nearest a destination.
constexpr float kDestinationSearch[] = {2.0f, 8.0f, 32.0f};

}  // namespace

NavigationMesh::NavigationMesh() {
    // A polygon needs flag bit 1 to be found by searches; one with no flags is passed over.
    _filter.setIncludeFlags(1);
    _filter.setExcludeFlags(0);
    Reset(16.0f);
}

NavigationMesh::~NavigationMesh() {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

// Drops all tiles, so polygon ids obtained earlier must not be used afterwards.
void NavigationMesh::Reset(float tileWorldSize) {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
    _mesh = dtAllocNavMesh();
    _query = dtAllocNavMeshQuery();
    dtNavMeshParams params{};
    // The grid starts at the world origin: with a size of 16, tile (1, 0) spans x from 16 to 32
    // and z from 0 to 16.
    params.orig[0] = params.orig[1] = params.orig[2] = 0.0f;
    params.tileWidth = tileWorldSize;
    params.tileHeight = tileWorldSize;
    params.maxTiles = kMaxTiles;
    params.maxPolys = kMaxPolysPerTile;
    if (_mesh == nullptr || _query == nullptr || dtStatusFailed(_mesh->init(&params)) ||
        dtStatusFailed(_query->init(_mesh, kMaxSearchNodes))) {
        throw std::runtime_error("Cannot set up the navigation mesh");
    }
    ++_generation;
}

bool NavigationMesh::SetTile(int tileX, int tileY, NavTileData data) {
    // Detour refuses a tile where one already stands, so the old one goes first. It stays gone
    // even when adding the new one fails.
    if (dtTileRef old = _mesh->getTileRefAt(tileX, tileY, 0)) {
        _mesh->removeTile(old, nullptr, nullptr);
    }
    if (data.Empty()) {
        return true;
    }
    const int size = data.Size();
    unsigned char* buffer = data.Release();
    // With this flag the mesh frees the buffer when the tile is removed, but it takes ownership
    // only if adding succeeds.
    if (dtStatusFailed(_mesh->addTile(buffer, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        NavTileData owner(buffer, size);  // frees it
        return false;
    }
    return true;
}

bool NavigationMesh::HasTile(int tileX, int tileY) const {
    return _mesh->getTileAt(tileX, tileY, 0) != nullptr;
}

std::optional<MeshPoint> NavigationMesh::Nearest(const glm::vec3& point,
                                                 const glm::vec3& halfExtents) {
    MeshPoint found;
    float nearest[3];
    // Finding nothing in the box is still a success for Detour, with polygon 0, so both are
    // checked.
    if (dtStatusFailed(
            _query->findNearestPoly(&point.x, &halfExtents.x, &_filter, &found.polygon, nearest)) ||
        found.polygon == 0) {
        return std::nullopt;
    }
    found.position = {nearest[0], nearest[1], nearest[2]};
    return found;
}

std::optional<MeshPoint> NavigationMesh::NearestOnGround(const glm::vec3& point, float reach,
                                                         float height) {
    // The negated comparison also rejects a NaN reach.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z) ||
        !(reach >= 0.0f) || !std::isfinite(reach)) {
        return std::nullopt;
    }
    std::optional<MeshPoint> found = Nearest(point, {reach, height, reach});
    // The search box reaches farther at its corners than `reach`: with reach 1, a point off by
    // (0.9, 0.9) lies in the box but about 1.27 away, and is refused.
    if (found &&
        glm::length(glm::vec2(found->position.x - point.x, found->position.z - point.z)) > reach) {
        return std::nullopt;
    }
    return found;
}

std::optional<MeshPoint> NavigationMesh::NearestForDestination(const glm::vec3& point, float reach,
                                                               float height) {
    std::optional<MeshPoint> found = NearestOnGround(point, reach, height);
    for (float wider : kDestinationSearch) {
        // Only searches wider than the first are worth trying: a reach of 3 goes on with 8, then
        // 32, and stops at the first hit.
        if (found || wider <= reach) {
            continue;
        }
        found = NearestOnGround(point, wider, std::max(wider, height));
    }
    return found;
}

NavigationPath NavigationMesh::FindPath(const MeshPoint& from, const MeshPoint& to) {
    NavigationPath path;
    dtPolyRef polygons[kMaxPathPolygons];
    int count = 0;
    dtStatus status = _query->findPath(from.polygon, to.polygon, &from.position.x, &to.position.x,
                                       &_filter, polygons, &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) {
        return path;
    }
    glm::vec3 end = to.position;
    const bool reached = polygons[count - 1] == to.polygon;
    // When the target can't be reached, or the polygon limit cuts the path short, Detour's path
    // ends at another polygon. The end point moves onto that one, and the path counts as partial.
    if (!reached) {
        _query->closestPointOnPoly(polygons[count - 1], &to.position.x, &end.x, nullptr);
    }
    float corners[kMaxPathPolygons * 3];
    int cornerCount = 0;
    if (dtStatusFailed(_query->findStraightPath(&from.position.x, &end.x, polygons, count, corners,
                                                nullptr, nullptr, &cornerCount,
                                                kMaxPathPolygons))) {
        return path;
    }
    path.status = reached ? NavigationPathStatus::Complete : NavigationPathStatus::Partial;
    for (int i = 0; i < cornerCount; ++i) {
        glm::vec3 corner(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
        // The first corner adds no length: corners (0, 0, 0), (3, 0, 0) and (3, 0, 4) give 3 + 4 =
        // 7.
        if (!path.corners.empty()) {
            path.length += glm::distance(path.corners.back(), corner);
        }
        path.corners.push_back(corner);
    }
    return path;
}

int NavigationMesh::TileCount() const {
    int count = 0;
    // The const reference selects Detour's public getTile; the non-const overload is private.
    const dtNavMesh& mesh = *_mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Slots without a header hold no tile.
        if (tile != nullptr && tile->header != nullptr) {
            ++count;
        }
    }
    return count;
}

int NavigationMesh::PolygonCount() const {
    int count = 0;
    const dtNavMesh& mesh = *_mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile != nullptr && tile->header != nullptr) {
            count += tile->header->polyCount;
        }
    }
    return count;
}

}  // namespace platform
