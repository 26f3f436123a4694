/*
 * Runs Recast's pipeline for one tile and packs the result as Detour tile data. Build rasterises
 * the surfaces into a heightfield, compacts it, blanks the ground taken by obstacles, erodes by
 * the agent radius, and then derives regions, contours, polygons and height detail. Each stage
 * reads what earlier ones left, so the order is fixed. A failed stage, a tile without ground or a
 * count over the limits gives an empty NavTileData, and the RecastPtr owners free the working
 * structures on every return.
 */
#include "platform/navigation/nav_tile_builder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <vector>

namespace platform {
namespace {

// Recast's working structures, freed with their own functions.
struct RecastFree {
    // One overload per structure lets a single deleter type serve every RecastPtr.
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Flag of the polygons agents may walk on (the query filter includes it).
constexpr unsigned short kWalkableFlag = 1;
// Six is also Detour's DT_VERTS_PER_POLYGON; dtCreateNavMeshData refuses a larger value.
constexpr int kVertsPerPoly = 6;
// Polygons of a tile the mesh can address (see NavigationMesh).
constexpr int kMaxPolysPerTile = 4096;

// Adds one surface to the shared heightfield, so surfaces rasterised one after another merge
// there. Recast wants packed floats, hence the copy of the vertices.
void RasterizeSurface(rcContext& context, const SurfaceGeometry& surface, float slope,
                      int walkableClimb, rcHeightfield& heightfield) {
    std::vector<float> vertices;
    vertices.reserve(surface.vertices.size() * 3);
    for (const glm::vec3& v : surface.vertices) {
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
    }
    const int vertexCount = static_cast<int>(surface.vertices.size());
    const int triangleCount = static_cast<int>(surface.indices.size() / 3);
    // Triangles start as RC_NULL_AREA because the marking call only writes those flat enough to
    // walk on. Steeper ones keep the null area but are still rasterised, so they block the space
    // they fill.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, slope, vertices.data(), vertexCount, surface.indices.data(),
                            triangleCount, areas.data());
    rcRasterizeTriangles(&context, vertices.data(), vertexCount, surface.indices.data(),
                         areas.data(), triangleCount, heightfield, walkableClimb);
}

void ClearObstacle(rcContext& context, const ObstacleVolume& obstacle, float clearance,
                   rcCompactHeightfield& compact) {
    std::vector<float> outline;
    for (const glm::vec2& point : obstacle.outline) {
        // The outline's second coordinate is world z. The middle value is a filler: the height
        // range is passed to rcMarkConvexPolyArea separately.
        outline.insert(outline.end(), {point.x, 0.0f, point.y});
    }
    // Ground under the volume, or so close below it that a unit cannot stand there, is blocked.
    rcMarkConvexPolyArea(&context, outline.data(), static_cast<int>(obstacle.outline.size()),
                         obstacle.bottom - clearance, obstacle.top, RC_NULL_AREA, compact);
}

}  // namespace

// Rounded up so the clearance never falls below the radius: 0.5 at a cell size of 0.2 is 2.5, so 3
// cells.
int NavTileBuilder::WalkableRadiusCells() const {
    return static_cast<int>(std::ceil(_settings.agentRadius / _settings.cellSize));
}

// Erosion eats inwards from the grid's own edge by the radius, so the border must be at least that
// wide for the tile proper to stay untouched. A radius of 3 cells gives a border of 6.
int NavTileBuilder::BorderCells() const {
    return WalkableRadiusCells() + 3;
}

float NavTileBuilder::BorderWorldSize() const {
    return static_cast<float>(BorderCells()) * _settings.cellSize;
}

NavTileData NavTileBuilder::Build(const NavigationInput& input, int tileX, int tileY, float minY,
                                  float maxY) const {
    const float cs = _settings.cellSize;
    const float ch = _settings.cellHeight;
    const int tileCells = _settings.TileCells();
    const int border = BorderCells();
    const float tileSize = _settings.TileWorldSize();
    // Height is rounded up and climb down, so both err on the strict side: with cells 0.3 high, a
    // height of 2.0 needs 7 cells and a climb of 0.4 allows 1.
    const int walkableHeight = static_cast<int>(std::ceil(_settings.agentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(_settings.agentMaxClimb / ch));

    // The grid covers the tile plus the border on all four sides. With a tile size of 10 (50 cells
    // of 0.2) and a border of 6, tileX 2 spans 20 to 30 and the grid 18.8 to 31.2.
    const float bmin[3] = {static_cast<float>(tileX) * tileSize - static_cast<float>(border) * cs,
                           minY,
                           static_cast<float>(tileY) * tileSize - static_cast<float>(border) * cs};
    const float bmax[3] = {bmin[0] + static_cast<float>(tileCells + 2 * border) * cs, maxY,
                           bmin[2] + static_cast<float>(tileCells + 2 * border) * cs};
    const Bounds area =
        Bounds::FromMinMax({bmin[0], bmin[1], bmin[2]}, {bmax[0], bmax[1], bmax[2]});

    // False turns off the context's logging and timers.
    rcContext context(false);
    RecastPtr<rcHeightfield> heightfield(rcAllocHeightfield());
    const int side = tileCells + 2 * border;
    if (!heightfield ||
        !rcCreateHeightfield(&context, *heightfield, side, side, bmin, bmax, cs, ch)) {
        return {};
    }
    bool anyGround = false;
    for (const SurfaceGeometry& surface : input.surfaces) {
        // The area includes the border, so a surface that only touches a neighbouring tile's edge
        // strip is rasterised here too.
        if (!surface.Empty() && OverlapOnGround(surface.bounds, area, 0.0f)) {
            RasterizeSurface(context, surface, _settings.agentMaxSlope, walkableClimb,
                             *heightfield);
            anyGround = true;
        }
    }
    if (!anyGround) {
        return {};
    }
    // This filter can make spans walkable again, such as a kerb within walkableClimb of walkable
    // ground. The next two take away ledges and places without headroom, so they have to come
    // after it.
    rcFilterLowHangingWalkableObstacles(&context, walkableClimb, *heightfield);
    rcFilterLedgeSpans(&context, walkableHeight, walkableClimb, *heightfield);
    rcFilterWalkableLowHeightSpans(&context, walkableHeight, *heightfield);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, walkableHeight, walkableClimb,
                                               *heightfield, *compact)) {
        return {};
    }
    // Nothing below reads the heightfield, so its memory is given back before the later stages
    // allocate theirs.
    heightfield.reset();
    // Obstacles are cleared before the erosion, so the agent radius is kept from them too.
    for (const ObstacleVolume& obstacle : input.obstacles) {
        if (!obstacle.Empty() && OverlapOnGround(obstacle.bounds, area, 0.0f)) {
            ClearObstacle(context, obstacle, _settings.agentHeight, *compact);
        }
    }
    // Layer regions need no distance field, so none is built first. Isolated regions under 64
    // cells are dropped, and the border cells are marked so that contours leave them out.
    if (!rcErodeWalkableArea(&context, WalkableRadiusCells(), *compact) ||
        !rcBuildLayerRegions(&context, *compact, border, 8 * 8)) {
        return {};
    }

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    // Recast takes this length in cells: 12 world units at a cell size of 0.25 are 48. The
    // tessellation flag splits only edges along walls, and 1.3 is how many cells a simplified
    // outline may stray.
    const float maxEdgeLength = 12.0f / cs;
    if (!contours || !rcBuildContours(&context, *compact, 1.3f, static_cast<int>(maxEdgeLength),
                                      *contours, RC_CONTOUR_TESS_WALL_EDGES)) {
        return {};
    }
    RecastPtr<rcPolyMesh> polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, kVertsPerPoly, *polygons)) {
        return {};
    }
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    // Heights are sampled every 6 cells, and the detail surface may differ from the ground by one
    // cell height.
    if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *compact, cs * 6.0f, ch, *detail)) {
        return {};
    }
    // No polygons can remain when erosion has eaten all the ground. Detour's vertex indices are 16
    // bits wide, and dtCreateNavMeshData refuses 0xffff vertices or more.
    if (polygons->npolys == 0 || polygons->npolys > kMaxPolysPerTile ||
        polygons->nverts >= 0xffff) {
        return {};
    }
    for (int i = 0; i < polygons->npolys; ++i) {
        // Recast leaves the flags for the caller to fill, and a polygon without a flag fails the
        // query filter. The flag is taken from the area, so it must be set before the area is
        // reset to 0.
        polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
        polygons->areas[i] = 0;
    }

    // Zeroed first, so the fields not set below, such as the off-mesh connections, mean none.
    dtNavMeshCreateParams params{};
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts given to Recast above.
    params.walkableHeight = _settings.agentHeight;
    params.walkableRadius = _settings.agentRadius;
    params.walkableClimb = _settings.agentMaxClimb;
    params.tileX = tileX;
    params.tileY = tileY;
    params.tileLayer = 0;
    // The polygon mesh's bounds are used and not the local bmin and bmax, because rcBuildContours
    // has already taken the border off them.
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    params.cs = cs;
    params.ch = ch;
    // The bounding-volume tree lets queries find polygons in the tile without testing each one.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return {};
    }
    // Detour allocated the buffer with its own allocator; NavTileData takes ownership and frees it
    // with dtFree unless it is released first.
    return NavTileData(data, size);
}

}  // namespace platform
