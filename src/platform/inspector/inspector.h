#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace platform {

class Runtime;
class Window;

// The developer inspector drawn over the game in development builds (CMake option
// GAME_INSPECTOR): entities with their components' fields, the scene-object tree, each system
// group's and system's last run time, the frame times and the preference store. F1, the
// backquote key or a three-finger tap opens and closes it. Closed, it takes no input and costs
// nothing but a look at key presses and touches; open, it takes the presses that land on its
// windows.
class Inspector {
public:
    // Null in builds without the inspector. The window must outlive it.
    static std::unique_ptr<Inspector> Open(Window& window, Runtime& runtime);
    static bool Available();

    virtual ~Inspector() = default;
    virtual bool IsOpen() const = 0;
    virtual void SetOpen(bool open) = 0;
    // Draws over what the frame drew, in the window's GL context (the render phase, before the
    // image is shown or captured).
    virtual void Draw(glm::ivec2 drawableSize) = 0;
};

}  // namespace platform
