#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/render_components.h"

namespace platform {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// Triangles with one normal per face (the faceted low-poly look).
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

MeshData BuildMesh(MeshKind kind);

}  // namespace platform
