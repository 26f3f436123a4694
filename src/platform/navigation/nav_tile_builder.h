#pragma once

#include "platform/navigation/nav_tile_data.h"
#include "platform/navigation/navigation_geometry.h"
#include "platform/navigation/navigation_settings.h"

namespace platform {

// Builds one tile of the navigation mesh with Recast: the walkable triangles of the surfaces are
// rasterised, obstacles clear the ground they stand on, and the walkable area is shrunk by the
// agent radius before it is turned into polygons. Tiles are squares of the settings' tile size
// from the world origin; each is built with a border so that neighbours join seamlessly.
class NavTileBuilder {
public:
    explicit NavTileBuilder(const NavigationSettings& settings) : _settings(settings) {}

    // The tile at (tileX, tileY) (x and z indices) built from the input that reaches it, between
    // the heights `minY` and `maxY`; empty when it has no walkable ground.
    NavTileData Build(const NavigationInput& input, int tileX, int tileY, float minY,
                      float maxY) const;

    // How far beyond a tile's edge geometry still changes that tile.
    float BorderWorldSize() const;

private:
    int WalkableRadiusCells() const;
    int BorderCells() const;

    NavigationSettings _settings;
};

}  // namespace platform
