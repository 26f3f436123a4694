/*
 * Opens the window and its renderer and drives them from two frame hooks. Open builds the window,
 * then the renderer, then the inspector, and registers the hooks last, so a failed Open leaves
 * none behind in the runtime. The input hook turns a closed window into a quit request; the render
 * hook draws, captures and presents. The runtime and the options are held by reference and must
 * outlive the display.
 */
#include "app/display.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/log/log.h"
#include "platform/ui/ui_settings.h"

namespace app {

std::string FontPath(platform::Runtime& runtime) {
    // An empty GAME_FONT counts as unset.
    if (const char* font = std::getenv("GAME_FONT"); font != nullptr && *font != '\0') {
        return font;
    }
    const std::string address = "configs/ui_settings";
    if (runtime.GetAssets().Exists(address)) {
        try {
            return runtime.GetAssets().LoadConfig<platform::UISettings>(address)->fontPath;
        } catch (const platform::AssetError& error) {
            // A config that cannot be loaded is logged, and the built-in default below is used
            // instead.
            platform::Log::Error(error.what());
        }
    }
    return platform::UISettings().fontPath;
}

std::unique_ptr<Display> Display::Open(platform::Runtime& runtime, const Options& options,
                                       std::string& error) {
    platform::WindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    std::unique_ptr<Display> display(new Display(runtime, options));
    display->_window = platform::Window::Open(settings, error);
    if (!display->_window) {
        error += " (SDL_VIDEODRIVER=offscreen draws without a display)";
        return nullptr;
    }
    try {
        display->_renderer = std::make_unique<platform::GLRenderer>(
            &platform::Window::GetProcAddress, FontPath(runtime));
    } catch (const std::exception& e) {
        error = std::string("Cannot start the renderer: ") + e.what();
        return nullptr;
    }
    // The drawable size can differ from the window size asked for, as on high-density screens.
    runtime.GetInput().SetScreenSize(glm::vec2(display->_window->DrawableSize()));
    display->_inspector = platform::Inspector::Open(*display->_window, runtime);
    if (options.inspector) {
        if (display->_inspector) {
            display->_inspector->SetOpen(true);
        } else {
            platform::Log::Warning(
                "--inspector: this build has no inspector (configure with "
                "-DGAME_INSPECTOR=ON)");
        }
    }
    display->Hook();
    return display;
}

Display::~Display() {
    // The hooks capture this object, so they are removed before any member they use is destroyed.
    for (int id : _hooks) {
        _runtime.RemoveHook(id);
    }
    _inspector.reset();  // before the window and its context
}

void Display::Hook() {
    _hooks.push_back(_runtime.AddHook(platform::FramePhase::Input, [this](float) {
        if (!_window->PumpEvents(_runtime.GetInput())) {
            _runtime.RequestQuit(0);
        }
    }));
    _hooks.push_back(_runtime.AddHook(platform::FramePhase::Render, [this](float) {
        // The stored value starts at -1, so a count of 0 or more is applied on the first frame,
        // and later only when it changes.
        if (_runtime.Clock().vSyncCount != _vSync) {
            _vSync = _runtime.Clock().vSyncCount;
            _window->SetVSync(_vSync > 0);
        }
        glm::ivec2 size = _window->DrawableSize();
        try {
            _renderer->Render(size);
            if (_inspector) {
                _inspector->Draw(size);
            }
        } catch (const std::runtime_error& error) {
            platform::Log::Error(std::string("Cannot draw: ") + error.what());
            _failed = true;
            // A failed draw skips both capture and present for this frame, but the run goes on
            // with the failure remembered.
            return;
        }
        // The loop does not stop at a match, since several screenshots may name the same frame.
        // Capture comes before Present because a back buffer's contents are undefined after a
        // swap.
        for (size_t i = 0; i < _options.screenshots.size(); ++i) {
            const FrameFile& shot = _options.screenshots[i];
            if (shot.frame != _runtime.Clock().frameCount) {
                continue;
            }
            _taken[i] = _renderer->SaveScreenshot(shot.path, size);
            _failed = _failed || !_taken[i];
        }
        _window->Present();
    }));
}

}  // namespace app
