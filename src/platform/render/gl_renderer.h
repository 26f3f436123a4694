#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace platform {

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int culledMeshes = 0;  // outside the view, not drawn
    int particles = 0;
    int litCircles = 0;
    int uiQuads = 0;
};

// Draws the scene from the main camera (instanced meshes, blob shadows, one sun, the ground
// light, particles) into buffers of its own that last from frame to frame, cleared as the
// camera's clear mode says, copies them into the current OpenGL context's default framebuffer
// and draws the screen UI over them.
class GLRenderer {
public:
    // Needs a current OpenGL 3.3 (or ES 3.0) context. Raises std::runtime_error with the reason
    // when a function, shader or the font is missing.
    GLRenderer(void* (*getProcAddress)(const char*), const std::string& fontPath);
    ~GLRenderer();
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Raises std::runtime_error when the driver cannot make the scene's buffers of that size.
    void Render(glm::ivec2 drawableSize);
    const RenderStats& LastFrame() const { return _stats; }
    // Writes what was drawn last (before the buffers are swapped) as a PNG; false on failure.
    bool SaveScreenshot(const std::string& path, glm::ivec2 drawableSize) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    RenderStats _stats;
};

}  // namespace platform
