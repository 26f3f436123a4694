#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/app/runtime.h"
#include "platform/inspector/inspector.h"
#include "platform/render/gl_renderer.h"
#include "platform/window/window.h"

namespace app {

// The window, its renderer, the developer inspector (in builds that have it) and the screenshots
// the command line asks for, wired into the frame loop: events are read in the input phase, the
// frame is drawn, the inspector over it, and captured in the render phase.
class Display {
public:
    // Null with `error` set when no window or renderer can be made.
    static std::unique_ptr<Display> Open(platform::Runtime& runtime, const Options& options,
                                         std::string& error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // A screenshot could not be written.
    bool Failed() const { return _failed; }
    // The screenshot the command line asks for at `index` was written.
    bool Taken(size_t index) const { return _taken.at(index); }
    // What the last frame drew (benchmarks).
    const platform::RenderStats& LastFrame() const { return _renderer->LastFrame(); }

private:
    Display(platform::Runtime& runtime, const Options& options)
        : _runtime(runtime), _options(options), _taken(options.screenshots.size(), false) {}
    void Hook();

    platform::Runtime& _runtime;
    const Options& _options;
    std::unique_ptr<platform::Window> _window;
    std::unique_ptr<platform::GLRenderer> _renderer;
    std::unique_ptr<platform::Inspector> _inspector;  // null in builds without it
    std::vector<int> _hooks;
    std::vector<bool> _taken;  // by index in the options' screenshots
    bool _failed = false;
    int _vSync = -1;  // as last applied to the window
};

// The UI font: $GAME_FONT, else configs/ui_settings, else the default.
std::string FontPath(platform::Runtime& runtime);

}  // namespace app
