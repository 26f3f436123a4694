#pragma once

#include <glm/glm.hpp>

#include "platform/render/gl_api.h"

namespace platform {

// The colour and depth buffers the scene is drawn into. They keep their contents from frame to
// frame, which the window's own buffers do not (they are swapped), so a camera that clears only
// depth draws over what it drew before; the colour is then copied to the window under the UI.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Draws into the buffers from now on, made anew when `size` differs from theirs. Returns
    // true when they are new: what they hold is undefined and must be cleared. Raises
    // std::runtime_error when the driver refuses the buffers.
    bool Bind(glm::ivec2 size);
    // Copies the colour to the window's framebuffer and draws into that from now on.
    void CopyToWindow() const;

private:
    void Release();

    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
    glm::ivec2 _size{0};
};

}  // namespace platform
