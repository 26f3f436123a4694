#pragma once

#include <memory>
#include <string>

#include "app/bot/bot.h"
#include "app/display.h"
#include "app/options.h"
#include "app/scripted_input.h"
#include "platform/app/runtime.h"

namespace app {

// One run of the game as the command line asks, set up and ready for its first frame: every
// designer type registered, the data directory and the preference store open, the scripted
// input or the autopilot feeding the pointer at the start of each frame, the first scene
// loaded and, unless headless, the window. `RunGame` advances it until the run ends;
// benchmarks advance it frame by frame and time each one.
class GameSession {
public:
    // Null, after logging the reason, when the run cannot start.
    static std::unique_ptr<GameSession> Start(const Options& options,
                                              const std::string& executablePath);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    const Options& GetOptions() const { return _options; }
    platform::Runtime& Runtime() { return *_runtime; }
    // A screenshot could not be written.
    bool DisplayFailed() const { return _display && _display->Failed(); }

private:
    explicit GameSession(const Options& options) : _options(options) {}

    Options _options;  // the display reads them for the whole run
    ScriptedInput _script;
    std::unique_ptr<platform::Runtime> _runtime;
    std::unique_ptr<bot::Bot> _autopilot;
    std::unique_ptr<Display> _display;
};

}  // namespace app
