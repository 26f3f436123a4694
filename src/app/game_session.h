#pragma once

#include <memory>
#include <string>

#include "app/bot/bot.h"
#include "app/data_dir_lock.h"
#include "app/display.h"
#include "app/input_recording.h"
#include "app/options.h"
#include "app/scripted_input.h"
#include "platform/app/runtime.h"

namespace app {

// One run of the game as the command line asks, set up and ready for its first frame: the
// scripted input read, the recording's name tried, the data folder made and locked for this
// process, every designer type registered, the preference store open, the scripted input or the
// autopilot feeding the pointer at the start of each frame, the first scene loaded and, unless
// headless, the window. `RunGame` advances it until the run ends; benchmarks advance it frame by
// frame and time each.
class GameSession {
public:
    // Null, after logging the reason, when the run cannot start; `status` is then the exit
    // status: 2 when an input file, a recording's name or the data folder the command line
    // names cannot be used (the folder is another running game's), 1 for any other fault.
    static std::unique_ptr<GameSession> Start(const Options& options,
                                              const std::string& executablePath, int& status);
    // Ends the run, then hands what analytics still holds to the folder while it is still this
    // process's, and lets the folder go.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    platform::Runtime& Runtime() { return *_runtime; }
    // At the end of the run: writes what --record asks for. False (the reason logged) when it
    // cannot be written.
    bool Finish();
    // Null when headless.
    const Display* GetDisplay() const { return _display.get(); }

private:
    explicit GameSession(const Options& options) : _options(options) {}

    Options _options;  // the display reads them for the whole run
    ScriptedInput _script;
    std::unique_ptr<InputRecording> _recording;
    std::unique_ptr<DataDirLock> _lock;
    std::unique_ptr<platform::Runtime> _runtime;
    std::unique_ptr<bot::Bot> _autopilot;
    std::unique_ptr<Display> _display;
};

}  // namespace app
