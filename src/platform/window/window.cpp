/*
 * Opens an SDL window with an OpenGL context and turns SDL's events into a single pointer for the
 * input system. Open acquires the video subsystem, window and context in that order, and the
 * destructor gives them back in reverse. PumpEvents empties the event queue, passes events through
 * the optional filter, and converts mouse and touch positions to drawable pixels with y pointing
 * up. One finger at a time owns the pointer, remembered between pumps in `_finger`.
 */
#include "platform/window/window.h"

#include <SDL.h>

#include "platform/device/vibration.h"
#include "platform/input/input.h"
#include "platform/log/log.h"

namespace platform {

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    // No Window exists yet when this fails, so the destructor's matching SDL_QuitSubSystem doesn't
    // run for an init that never succeeded.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("Cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    // Stops SDL from also sending mouse events for touches, which would feed each touch to the
    // pointer twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SDL reads these attributes when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Created before the SDL window so that each later early return runs the destructor, which
    // releases what exists so far and balances the video init.
    std::unique_ptr<Window> window(new Window());
    window->_window = SDL_CreateWindow(
        settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
        settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window->_window == nullptr) {
        error = std::string("Cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (window->_context == nullptr) {
        error = std::string("Cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    Vibration::OpenDevice();
    Log::Info(std::string("Window: video driver ") + SDL_GetCurrentVideoDriver());
    return window;
}

Window::~Window() {
    Vibration::CloseDevice();
    // A failed Open also ends here with a half-built window, hence the null checks. The context
    // goes before the window it was made for.
    if (_context != nullptr) {
        SDL_GL_DeleteContext(_context);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void* Window::GetProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

glm::ivec2 Window::DrawableSize() const {
    int width = 0, height = 0;
    // On a high-DPI display this can be larger than the window size in which SDL reports mouse
    // positions.
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return {width, height};
}

glm::vec2 Window::ToScreen(float windowX, float windowY) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    glm::vec2 drawable = DrawableSize();
    // For a 540x960 window with a 1080x1920 drawable both scales are 2, so the mouse at (100, 60)
    // becomes (200, 1800). A window reported with zero size falls back to a scale of 1.
    float sx = width > 0 ? drawable.x / static_cast<float>(width) : 1.0f;
    float sy = height > 0 ? drawable.y / static_cast<float>(height) : 1.0f;
    return {windowX * sx, (static_cast<float>(height) - windowY) * sy};
}

bool Window::PumpEvents(Input& input) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Quit skips the filter, so an overlay can't swallow the request to close.
        if (_filter && event.type != SDL_QUIT && _filter(event)) {
            continue;
        }
        switch (event.type) {
            case SDL_QUIT:
                // The loop goes on after a quit, so events queued behind it are still delivered.
                open = false;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                input.QueueBackground();
                break;
            case SDL_WINDOWEVENT:
                // Desktop counterpart of the mobile background event above: a minimised or hidden
                // window is reported to the input in the same way.
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                    event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                    input.QueueBackground();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // A second guard against mouse events made from touches, in addition to the hint
                // set in Open. Buttons other than the left are ignored.
                if (event.button.which != SDL_TOUCH_MOUSEID &&
                    event.button.button == SDL_BUTTON_LEFT) {
                    input.Queue({event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down
                                                                   : PointerEvent::Type::Up,
                                 ToScreen(static_cast<float>(event.button.x),
                                          static_cast<float>(event.button.y))});
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    input.Queue(
                        {PointerEvent::Type::Move, ToScreen(static_cast<float>(event.motion.x),
                                                            static_cast<float>(event.motion.y))});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down claims the pointer while none holds it. Other fingers are
                // ignored until it lifts, and one already resting on the screen doesn't take over;
                // a new press is needed.
                if (event.type == SDL_FINGERDOWN && _finger < 0) {
                    _finger = static_cast<long long>(event.tfinger.fingerId);
                }
                if (static_cast<long long>(event.tfinger.fingerId) != _finger) {
                    break;
                }
                glm::vec2 drawable = DrawableSize();
                // SDL gives touch positions as fractions from the top-left corner. On a 1080x1920
                // drawable (0.25, 0.1) becomes (270, 1728).
                glm::vec2 position(event.tfinger.x * drawable.x,
                                   (1.0f - event.tfinger.y) * drawable.y);
                PointerEvent::Type type = event.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                                          : event.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                                       : PointerEvent::Type::Move;
                input.Queue({type, position});
                // Released only after the Up is queued, so the input sees the end of the press.
                if (event.type == SDL_FINGERUP) {
                    _finger = -1;
                }
                break;
            }
            default:
                break;
        }
    }
    // Set on every pump, not just on resize events, so a change of size or pixel density is picked
    // up either way.
    input.SetScreenSize(glm::vec2(DrawableSize()));
    return open;
}

void Window::Present() {
    SDL_GL_SwapWindow(_window);
}

void Window::SetVSync(bool on) {
    // An interval of 1 makes Present wait for the display's refresh; 0 swaps at once.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

}  // namespace platform
