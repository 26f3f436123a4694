#pragma once

#include <utility>

#include <glm/glm.hpp>

#include "platform/navigation/navigation_geometry.h"
#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"

namespace platform {

enum class NavigationSurfaceSource { Mesh = 0, Area = 1 };

// Marks ground as walkable: the up-facing triangles of the MeshRenderer on the same object
// (Mesh), or a flat rectangle of `size` (x by z, in the object's local units, so the object's
// scale and rotation apply) centred on the object (Area). While it is enabled and its object
// active, the navigation mesh covers it; the tiles it touches are rebuilt when it comes or goes.
class NavigationSurface final : public SceneComponent {
public:
    NavigationSurfaceSource source = NavigationSurfaceSource::Mesh;
    glm::vec2 size{10.0f, 10.0f};

    template <class V>
    void Fields(V& v) {
        v("source", source);
        v("size", size);
    }

    // World-space triangles now; empty (reported once) when there is nothing valid to take.
    SurfaceGeometry Geometry();

    void OnEnable() override;
    void OnDisable() override;

private:
    SurfaceGeometry MeshGeometry();
    SurfaceGeometry AreaGeometry();
    void Report(const std::string& problem);

    bool _reported = false;
};

}  // namespace platform

template <>
struct platform::reflect::EnumEntries<platform::NavigationSurfaceSource> {
    static constexpr std::pair<platform::NavigationSurfaceSource, const char*> entries[] = {
        {platform::NavigationSurfaceSource::Mesh, "Mesh"},
        {platform::NavigationSurfaceSource::Area, "Area"}};
};
