/*
 * Keeps the navigation mesh in step with the surfaces and obstacles that have joined, and answers
 * point and path queries on it. Joining and leaving only record what changed. The work waits for
 * UpdateMesh, which Step, Crowd and both queries call first and which builds at most once between
 * two BeginFrame calls. A build gathers geometry from the sources, turns changed boxes into tile
 * coordinates, builds those tiles, puts them in the mesh and then tells the crowd. Gathering has
 * to come before the tiles are chosen, because it adds to the list of changed places that the
 * choice reads.
 */
#include "platform/navigation/navigation_world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/core/current_instance.h"
#include "platform/core/worker_threads.h"
#include "platform/log/log.h"
#include "platform/navigation/nav_tile_builder.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_obstacle.h"
#include "platform/navigation/navigation_surface.h"

namespace platform {
namespace {

using Current = CurrentInstance<NavigationWorld>;

// Threads that build tiles at once, the calling one included.
constexpr size_t kBuildThreads = 8;

bool SameBounds(const Bounds& a, const Bounds& b) {
    // Exact comparison on purpose: however little a box has moved, its tiles count as changed.
    return a.center == b.center && a.extents == b.extents;
}

}  // namespace

NavigationWorld::NavigationWorld() {
    // Before `::` the language looks up only namespaces and types, so this names the alias above
    // and not the static method Current.
    Current::Add(this);
}

NavigationWorld::~NavigationWorld() {
    Current::Remove(this);
}

NavigationWorld* NavigationWorld::Current() {
    return Current::Get();
}

void NavigationWorld::SetSettings(const NavigationSettings& settings) {
    _settings = settings;
    // Nothing is built here. The flag makes the next UpdateMesh allowed to build reset the mesh,
    // as the tile size and every tile may depend on the new settings.
    _fullBuild = true;
}

void NavigationWorld::AddSurface(NavigationSurface& surface) {
    AddSource(_surfaces, surface);
}
void NavigationWorld::RemoveSurface(NavigationSurface& surface) {
    RemoveSource(_surfaces, surface);
}
void NavigationWorld::AddObstacle(NavigationObstacle& obstacle) {
    AddSource(_obstacles, obstacle);
}
void NavigationWorld::RemoveObstacle(NavigationObstacle& obstacle) {
    RemoveSource(_obstacles, obstacle);
}
void NavigationWorld::AddAgent(NavigationAgent& agent) {
    _crowd.Add(agent);
}
void NavigationWorld::RemoveAgent(NavigationAgent& agent) {
    _crowd.Remove(agent);
}

// Joining twice is ignored, which keeps the state of the first entry. A new entry starts as not
// gathered, and that alone makes NeedsBuild true.
void NavigationWorld::AddSource(std::vector<Source>& sources, SceneComponent& component) {
    for (const Source& source : sources) {
        if (source.component == &component) {
            return;
        }
    }
    sources.push_back({&component, false, std::nullopt});
}

// Only a source that a build found non-empty has a box here. One that leaves before its first
// build, or that added nothing, changes no tile and so causes no build. Erasing keeps the order of
// the rest, which the build reads them in.
void NavigationWorld::RemoveSource(std::vector<Source>& sources, SceneComponent& component) {
    for (auto it = sources.begin(); it != sources.end(); ++it) {
        if (it->component == &component) {
            if (it->built) {
                _dirty.push_back(*it->built);
            }
            sources.erase(it);
            return;
        }
    }
}

bool NavigationWorld::NeedsBuild() const {
    if (_fullBuild || !_dirty.empty()) {
        return true;
    }
    // A source that has merely moved is not looked for here. Gather notices the move when
    // something else brings about a build.
    auto fresh = [](const Source& source) { return !source.gathered; };
    return std::any_of(_surfaces.begin(), _surfaces.end(), fresh) ||
           std::any_of(_obstacles.begin(), _obstacles.end(), fresh);
}

NavigationInput NavigationWorld::Gather() {
    NavigationInput input;
    // A source that is new, gone empty or moved since the last build changes the tiles under
    // both where it was and where it is.
    auto note = [this](Source& source, bool empty, const Bounds& bounds) {
        // An absent box stands for a source that adds nothing, so turning empty and turning
        // non-empty both count as changes below.
        std::optional<Bounds> now = empty ? std::nullopt : std::optional<Bounds>(bounds);
        const bool same = source.gathered && now.has_value() == source.built.has_value() &&
                          (!now || SameBounds(*now, *source.built));
        if (!same) {
            // A source moved from A to B marks both boxes: the tiles at A must lose it and those
            // at B must gain it. A new source has only the second, one gone empty only the first.
            if (source.built) {
                _dirty.push_back(*source.built);
            }
            if (now) {
                _dirty.push_back(*now);
            }
        }
        // Set even for an empty source. Otherwise it would look fresh in NeedsBuild and cause a
        // build every frame.
        source.gathered = true;
        source.built = now;
    };
    // A source destroyed this frame still waits for its removal at the frame's end: it adds
    // nothing any more (and its object's other components are gone already).
    for (Source& source : _surfaces) {
        if (source.component->IsDestroyed()) {
            note(source, true, {});
            continue;
        }
        // The cast needs no check, since AddSurface is the only way into this list; the obstacles
        // below rely on AddObstacle in the same way.
        SurfaceGeometry geometry = static_cast<NavigationSurface*>(source.component)->Geometry();
        note(source, geometry.Empty(), geometry.bounds);
        if (!geometry.Empty()) {
            input.surfaces.push_back(std::move(geometry));
        }
    }
    for (Source& source : _obstacles) {
        if (source.component->IsDestroyed()) {
            note(source, true, {});
            continue;
        }
        ObstacleVolume volume = static_cast<NavigationObstacle*>(source.component)->Volume();
        note(source, volume.Empty(), volume.bounds);
        if (!volume.Empty()) {
            input.obstacles.push_back(std::move(volume));
        }
    }
    return input;
}

void NavigationWorld::AddTilesUnder(const Bounds& bounds,
                                    std::vector<std::pair<int, int>>& tiles) const {
    const float tileSize = _settings.TileWorldSize();
    // A tile is built from a border around it too, so a change just outside its edge can alter it.
    // Widening the box by that border brings in such neighbours.
    const float margin = NavTileBuilder(_settings).BorderWorldSize();
    const glm::vec3 min = bounds.Min() - glm::vec3(margin);
    const glm::vec3 max = bounds.Max() + glm::vec3(margin);
    // Floor rather than a plain cast, which rounds towards zero: with tiles of 16 units, -3
    // belongs to tile -1, but a cast would give 0. The tile's y counts along world z.
    const int x0 = static_cast<int>(std::floor(min.x / tileSize));
    const int x1 = static_cast<int>(std::floor(max.x / tileSize));
    const int y0 = static_cast<int>(std::floor(min.z / tileSize));
    const int y1 = static_cast<int>(std::floor(max.z / tileSize));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            tiles.emplace_back(x, y);
        }
    }
}

std::vector<std::pair<int, int>> NavigationWorld::TilesToBuild(const NavigationInput& input) const {
    std::vector<std::pair<int, int>> tiles;
    // After a reset there are no old tiles to remove, so only places with ground matter and
    // obstacles need no tiles of their own. Otherwise the changed boxes decide, whether ground is
    // left there or not.
    if (_fullBuild) {
        for (const SurfaceGeometry& surface : input.surfaces) {
            AddTilesUnder(surface.bounds, tiles);
        }
    } else {
        for (const Bounds& bounds : _dirty) {
            AddTilesUnder(bounds, tiles);
        }
    }
    // Row by row, the same order every time.
    std::sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) {
        return a.second < b.second || (a.second == b.second && a.first < b.first);
    });
    // Boxes that overlap or share a tile list it more than once. The sort has put equal pairs side
    // by side, which unique needs in order to drop them.
    tiles.erase(std::unique(tiles.begin(), tiles.end()), tiles.end());
    return tiles;
}

void NavigationWorld::UpdateMesh() {
    // When this frame's build is used up, the recorded changes stay in place and the next frame
    // picks them up.
    if (_builtThisFrame || !NeedsBuild()) {
        return;
    }
    if (_fullBuild) {
        _mesh.Reset(_settings.TileWorldSize());
    }
    NavigationInput input = Gather();
    // The height range spans all surfaces, not just those under the tiles being built. Ground from
    // 0 to 5 with agents 2 high gives -1 to 8. Without surfaces the two values stay meaningless,
    // but then BuildTiles is not called.
    float minY = std::numeric_limits<float>::max();
    float maxY = std::numeric_limits<float>::lowest();
    for (const SurfaceGeometry& surface : input.surfaces) {
        minY = std::min(minY, surface.bounds.Min().y);
        maxY = std::max(maxY, surface.bounds.Max().y);
    }
    // Room above the highest ground for the agents' clearance.
    minY -= 1.0f;
    maxY += _settings.agentHeight + 1.0f;

    const std::vector<std::pair<int, int>> tiles = TilesToBuild(input);
    _lastBuildTiles = static_cast<int>(tiles.size());
    // Without ground every listed tile gets empty data, which makes SetTile remove what was there.
    std::vector<NavTileData> built = input.surfaces.empty() ? std::vector<NavTileData>(tiles.size())
                                                            : BuildTiles(input, tiles, minY, maxY);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const auto& [x, y] = tiles[i];
        // The loop goes on after a refusal, because later entries may replace or remove tiles and
        // still have to be applied.
        if (!_mesh.SetTile(x, y, std::move(built[i])) && !_tileLimitReported) {
            _tileLimitReported = true;
            Log::Error(
                "Navigation: the mesh is full (at most 1024 tiles); ground beyond them "
                "is left out. Use a larger tileSize in configs/navigation.");
        }
    }
    // Cleared on a full build too, as Gather has filled the list although that build did not read
    // it.
    _dirty.clear();
    _fullBuild = false;
    _builtThisFrame = true;
    ++_buildCount;
    // Called last, once every tile is in place. A reset has left the polygons the crowd held
    // without meaning, so it must not go on with them.
    _crowd.OnMeshChanged();
}

// Tiles are independent of each other: they are built side by side, on this thread and a few
// kept for it, and handed back in the order asked, so the mesh is the one a build of one tile
// after another gives. A change to a zone touches a few tiles; this keeps their frame short.
std::vector<NavTileData> NavigationWorld::BuildTiles(const NavigationInput& input,
                                                     const std::vector<std::pair<int, int>>& tiles,
                                                     float minY, float maxY) {
    const NavTileBuilder builder(_settings);
    // Sized before the work starts, so each call writes only its own element and no thread can
    // move the storage under another.
    std::vector<NavTileData> built(tiles.size());
    const auto build = [&](size_t i) {
        built[i] = builder.Build(input, tiles[i].first, tiles[i].second, minY, maxY);
    };
    // A single tile gains nothing from helpers, so a world that only ever builds one at a time
    // never starts the threads.
    if (tiles.size() < 2) {
        for (size_t i = 0; i < tiles.size(); ++i) {
            build(i);
        }
        return built;
    }
    if (!_builders) {
        // hardware_concurrency may return 0 when the count is unknown, and the clamp makes that 1,
        // leaving no helpers. With 16 it gives 8, so 7 helpers join the calling thread.
        const size_t threads =
            std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kBuildThreads);
        _builders = std::make_unique<WorkerThreads>(threads - 1);
    }
    _builders->Run(tiles.size(), build);
    return built;
}

void NavigationWorld::Step(float dt) {
    UpdateMesh();
    // Waiting agents are placed after the mesh update and before the step, so they look for their
    // place on current ground and move in this same frame.
    _crowd.PlacePending();
    _crowd.Step(dt);
}

NavigationCrowd& NavigationWorld::Crowd() {
    UpdateMesh();
    _crowd.PlacePending();
    return _crowd;
}

std::optional<glm::vec3> NavigationWorld::NearestPoint(const glm::vec3& point, float maxDistance) {
    UpdateMesh();
    // The height searched is at least an agent's: a maxDistance of 0.5 with an agentHeight of 2
    // still looks 2 units up and down.
    std::optional<MeshPoint> found =
        _mesh.NearestOnGround(point, maxDistance, std::max(maxDistance, _settings.agentHeight));
    if (!found) {
        return std::nullopt;
    }
    return found->position;
}

NavigationPath NavigationWorld::FindPath(const glm::vec3& from, const glm::vec3& to) {
    UpdateMesh();
    // With the defaults this is 0.5 + 0.25 = 0.75. Walkable ground stops an agent radius short of
    // edges, so a point right at an edge lies that far off the mesh; the extra cell allows for the
    // build's rounding.
    const float reach = _settings.agentRadius + _settings.cellSize;
    std::optional<MeshPoint> start = _mesh.NearestOnGround(from, reach, _settings.agentHeight);
    // The end may be found far away, but the start may not: a path beginning well away from `from`
    // would be no use to a unit standing there. A missing start or end gives the default path with
    // status None.
    std::optional<MeshPoint> end = _mesh.NearestForDestination(to, reach, _settings.agentHeight);
    if (!start || !end) {
        return {};
    }
    NavigationPath path = _mesh.FindPath(*start, *end);
    // The mesh calls a path complete when it reaches `end`, which may itself be far from `to`.
    // With a reach of 0.75, an end 2 units away turns the status to Partial. Height is left out of
    // the distance.
    if (path.status == NavigationPathStatus::Complete &&
        glm::length(glm::vec2(end->position.x - to.x, end->position.z - to.z)) > reach) {
        path.status = NavigationPathStatus::Partial;  // it ends at the mesh point nearest `to`
    }
    return path;
}

}  // namespace platform
