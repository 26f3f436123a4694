#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/geometry.h"
#include "platform/navigation/nav_tile_data.h"
#include "platform/navigation/navigation_crowd.h"
#include "platform/navigation/navigation_geometry.h"
#include "platform/navigation/navigation_mesh.h"
#include "platform/navigation/navigation_path.h"
#include "platform/navigation/navigation_settings.h"

namespace platform {

class NavigationSurface;
class NavigationObstacle;
class NavigationAgent;
class SceneComponent;
class WorkerThreads;

// The navigation of one run: the mesh built from the surfaces and obstacles active in the loaded
// scenes, and the crowd of agents walking on it.
//
// The mesh is built at its first use (a query, an agent placed, the frame's step) and brought up
// to date whenever a surface or obstacle has come or gone since: only the tiles those touched are
// built again, at most once per frame; changes after that wait for the next frame. The same
// sources in the same order give the same mesh. The tiles of one build are made side by side on
// a few threads; the result is the same as one after another.
class NavigationWorld {
public:
    NavigationWorld();
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // The world that surfaces, obstacles and agents of loaded scenes join (the latest created
    // that exists).
    static NavigationWorld* Current();

    // Checked settings (see NavigationSettings::Checked); the whole mesh is built again.
    void SetSettings(const NavigationSettings& settings);
    const NavigationSettings& Settings() const { return _settings; }

    // The point of the mesh nearest `point`, if one lies within `maxDistance` on the ground plane.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& point, float maxDistance);
    // The path from the mesh point under `from` to the one nearest `to`. Complete when it ends
    // at `to`; Partial when `to` is off the mesh or cannot be reached, the path then ending at
    // the nearest point it can reach.
    NavigationPath FindPath(const glm::vec3& from, const glm::vec3& to);

    // A new frame begins: the mesh may be built once more.
    void BeginFrame() { _builtThisFrame = false; }
    // Builds what changed, unless the mesh was built already this frame.
    void UpdateMesh();
    // The frame's navigation step: the mesh is brought up to date, then every agent moves.
    void Step(float dt);
    // The agents, with the mesh brought up to date and new agents placed.
    NavigationCrowd& Crowd();

    void AddSurface(NavigationSurface& surface);
    void RemoveSurface(NavigationSurface& surface);
    void AddObstacle(NavigationObstacle& obstacle);
    void RemoveObstacle(NavigationObstacle& obstacle);
    void AddAgent(NavigationAgent& agent);
    void RemoveAgent(NavigationAgent& agent);

    // How many times the mesh was built (all of it or some tiles).
    int BuildCount() const { return _buildCount; }
    // How many tiles the last build made (or removed).
    int LastBuildTiles() const { return _lastBuildTiles; }
    int TileCount() const { return _mesh.TileCount(); }
    int PolygonCount() const { return _mesh.PolygonCount(); }

private:
    // A surface or obstacle and the ground-plane box it covered when the mesh was last built.
    struct Source {
        SceneComponent* component = nullptr;
        bool gathered = false;  // read by a build since it joined
        std::optional<Bounds> built;
    };

    void AddSource(std::vector<Source>& sources, SceneComponent& component);
    void RemoveSource(std::vector<Source>& sources, SceneComponent& component);
    bool NeedsBuild() const;
    NavigationInput Gather();
    std::vector<std::pair<int, int>> TilesToBuild(const NavigationInput& input) const;
    void AddTilesUnder(const Bounds& bounds, std::vector<std::pair<int, int>>& tiles) const;
    std::vector<NavTileData> BuildTiles(const NavigationInput& input,
                                        const std::vector<std::pair<int, int>>& tiles, float minY,
                                        float maxY);

    NavigationSettings _settings;
    NavigationMesh _mesh;
    NavigationCrowd _crowd{_mesh, _settings};
    std::vector<Source> _surfaces;
    std::vector<Source> _obstacles;
    std::vector<Bounds> _dirty;  // places where something came or went
    bool _fullBuild = true;
    bool _builtThisFrame = false;
    int _buildCount = 0;
    int _lastBuildTiles = 0;
    bool _tileLimitReported = false;
    std::unique_ptr<WorkerThreads> _builders;  // made at the first build of several tiles
};

}  // namespace platform
