#include "platform/render/mesh_data.h"

#include <cmath>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// Adds one flat triangle, its normal facing away from `inside`.
void Triangle(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    float length = glm::length(normal);
    if (length < 1e-9f) {
        return;
    }
    normal /= length;
    if (glm::dot(normal, (a + b + c) / 3.0f - inside) < 0.0f) {
        normal = -normal;
        std::swap(b, c);
    }
    uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({a, normal});
    mesh.vertices.push_back({b, normal});
    mesh.vertices.push_back({c, normal});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

void Quad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 inside) {
    Triangle(mesh, a, b, c, inside);
    Triangle(mesh, a, c, d, inside);
}

MeshData Box() {
    MeshData mesh;
    const float h = 0.5f;
    glm::vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                      {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7},
                             {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    for (const auto& f : faces) {
        Quad(mesh, p[f[0]], p[f[1]], p[f[2]], p[f[3]], glm::vec3(0.0f));
    }
    return mesh;
}

// The unit box with every edge and corner cut off `bevel` deep: six faces, twelve edge strips
// and eight corner triangles, the low-poly way of rounding it.
MeshData RoundedBox(float bevel) {
    MeshData mesh;
    const float h = 0.5f;
    const float in = h - bevel;
    // For a corner (signs sx, sy, sz), the point on the face across `axis`.
    auto point = [&](glm::vec3 sign, int axis) {
        glm::vec3 p = sign * in;
        p[axis] = sign[axis] * h;
        return p;
    };
    const glm::vec3 inside(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float side : {-1.0f, 1.0f}) {
            // The face across `axis`.
            glm::vec3 corners[4];
            const float su[4] = {-1, 1, 1, -1};
            const float sv[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                glm::vec3 sign(0.0f);
                sign[axis] = side;
                sign[u] = su[i];
                sign[v] = sv[i];
                corners[i] = point(sign, axis);
            }
            Quad(mesh, corners[0], corners[1], corners[2], corners[3], inside);
            // The edge strips along `axis`'s neighbour u, between the faces across axis and v.
            for (float sideV : {-1.0f, 1.0f}) {
                glm::vec3 a(0.0f), b(0.0f);
                a[axis] = b[axis] = side;
                a[v] = b[v] = sideV;
                a[u] = -1.0f;
                b[u] = 1.0f;
                Quad(mesh, point(a, axis), point(b, axis), point(b, v), point(a, v), inside);
            }
        }
    }
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            for (float z : {-1.0f, 1.0f}) {
                const glm::vec3 sign(x, y, z);
                Triangle(mesh, point(sign, 0), point(sign, 1), point(sign, 2), inside);
            }
        }
    }
    return mesh;
}

// A solid of revolution around y from a profile of (radius, height) points, bottom to top.
MeshData Lathe(const std::vector<glm::vec2>& profile, int segments, float) {
    MeshData mesh;
    auto point = [&](const glm::vec2& p, int i) {
        float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec3(p.x * std::cos(angle), p.y, p.x * std::sin(angle));
    };
    for (size_t row = 0; row + 1 < profile.size(); ++row) {
        // All these solids are convex around the origin: normals face away from it.
        const glm::vec3 inside(0.0f);
        for (int i = 0; i < segments; ++i) {
            glm::vec3 a = point(profile[row], i), b = point(profile[row], i + 1);
            glm::vec3 c = point(profile[row + 1], i + 1), d = point(profile[row + 1], i);
            if (profile[row].x < 1e-6f) {
                Triangle(mesh, a, c, d, inside);
            } else if (profile[row + 1].x < 1e-6f) {
                Triangle(mesh, a, b, c, inside);
            } else {
                Quad(mesh, a, b, c, d, inside);
            }
        }
    }
    return mesh;
}

// A profile of two hemispheres of `radius` joined by a straight part of `straight` height,
// centred on y = 0 (a sphere when `straight` is 0).
std::vector<glm::vec2> RoundedProfile(float radius, float straight, int ringsPerHalf) {
    std::vector<glm::vec2> profile;
    for (int half = 0; half < 2; ++half) {
        float centre = half == 0 ? -straight * 0.5f : straight * 0.5f;
        for (int i = 0; i <= ringsPerHalf; ++i) {
            if (half == 1 && i == 0 && straight <= 0.0f) {
                continue;  // a sphere's equator once
            }
            float angle = (half == 0 ? -kPi / 2.0f : 0.0f) +
                          (kPi / 2.0f) * static_cast<float>(i) / static_cast<float>(ringsPerHalf);
            profile.push_back(
                {std::max(std::cos(angle) * radius, 0.0f), centre + std::sin(angle) * radius});
        }
    }
    return profile;
}

}  // namespace

MeshData BuildMesh(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return Box();
        case MeshKind::Sphere:
            return Lathe(RoundedProfile(0.5f, 0.0f, 4), 12, 0.0f);
        case MeshKind::Capsule:
            return Lathe(RoundedProfile(0.5f, 1.0f, 4), 12, 0.0f);
        case MeshKind::Cylinder:
            return Lathe({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}}, 16, 0.0f);
        case MeshKind::Cone:
            return Lathe({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}}, 16, 0.0f);
        case MeshKind::Plane: {
            MeshData mesh;
            Quad(mesh, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f},
                 {0.0f, -1.0f, 0.0f});
            return mesh;
        }
        case MeshKind::RoundedBox:
            return RoundedBox(0.12f);
        case MeshKind::Quad: {
            MeshData mesh;
            Quad(mesh, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0},
                 {0.0f, 0.0f, 1.0f});
            return mesh;
        }
    }
    return Box();
}

}  // namespace platform
