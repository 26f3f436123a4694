#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;
union SDL_Event;

namespace platform {

class Input;

struct WindowSettings {
    int width = 540;
    int height = 960;
    std::string title = "Morvane";
};

// The game's window and its OpenGL context (3.3 core; ES 3.0 subset in the shaders). With
// SDL_VIDEODRIVER=offscreen it draws without a display, for screenshots in tests.
class Window {
public:
    // Null with `error` set when no window or context can be made.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Feeds mouse and first-finger events to `input` as one pointer (pixels, origin
    // bottom-left) and keeps its screen size current. Returns false when the user closed the
    // window.
    bool PumpEvents(Input& input);
    glm::ivec2 DrawableSize() const;
    void Present();
    void SetVSync(bool on);
    static void* GetProcAddress(const char* name);

    // Sees every window event first; an event it returns true for goes no further (an overlay
    // that took a press). Empty: none.
    void SetEventFilter(std::function<bool(const SDL_Event&)> filter) {
        _filter = std::move(filter);
    }
    SDL_Window* Handle() const { return _window; }
    void* Context() const { return _context; }

private:
    Window() = default;
    glm::vec2 ToScreen(float windowX, float windowY) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    long long _finger = -1;  // the touch that drives the pointer
    std::function<bool(const SDL_Event&)> _filter;
};

}  // namespace platform
