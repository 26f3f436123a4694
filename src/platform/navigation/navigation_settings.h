#pragma once

#include <string>

namespace platform {

// Designer data: how the navigation mesh is built and the unit size it is built for (see
// NavigationSettingsAsset); the defaults suit units about a metre across.
struct NavigationSettings {
    float agentRadius = 0.5f;     // walkable ground keeps this far from edges and obstacles
    float agentHeight = 2.0f;     // clearance needed under anything that hangs over the ground
    float agentMaxClimb = 0.4f;   // steps up to this height are walkable
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.25f;       // horizontal resolution of the build
    float cellHeight = 0.2f;      // vertical resolution of the build
    float tileSize = 16.0f;       // metres; a change rebuilds only the tiles it touches

    template <class V>
    void Fields(V& v) {
        v("agentRadius", agentRadius);
        v("agentHeight", agentHeight);
        v("agentMaxClimb", agentMaxClimb);
        v("agentMaxSlope", agentMaxSlope);
        v("cellSize", cellSize);
        v("cellHeight", cellHeight);
        v("tileSize", tileSize);
    }

    // A copy in which every value that is not finite or out of its range is back at its default;
    // each such value is logged with `address` and its JSON path.
    NavigationSettings Checked(const std::string& address) const;

    // Cells along one side of a tile (tileSize / cellSize, kept between 8 and 512).
    int TileCells() const;
    float TileWorldSize() const { return static_cast<float>(TileCells()) * cellSize; }
};

}  // namespace platform
