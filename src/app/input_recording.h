#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/scripted_input.h"
#include "platform/app/runtime.h"
#include "platform/input/input.h"

namespace app {

// --record FILE: every pointer event the run applies (a device's, scripted input's, the
// autopilot's), stamped with the unscaled time of the frame that applied it, written at the end
// of the run as a recording that --input reads: {"version", "seed", "level", "consentAsked",
// "events"}. A
// scripted event reaches the game in the first frame that starts at or after its time, so with
// the same frame delta and seed on a fresh data folder every event lands in the frame it was
// recorded in.
class InputRecording final : public platform::IInputRecorder {
public:
    // The build's version, as recordings name it.
    static std::string BuildVersion();

    // Null with `error` set when `path` cannot be written: a folder, a missing folder, no
    // permission. Checked by making (and removing) the temporary file the end of the run writes,
    // so a run is refused before it starts rather than losing its recording at the end.
    static std::unique_ptr<InputRecording> Open(const std::string& path, std::string& error);

    // Starts recording the runtime's input; the seed, the starting level and whether the
    // analytics question is on screen go into the file (a replay asks it too, so the taps that
    // answered it answer it again).
    void Start(platform::Runtime& runtime, uint64_t seed, int level, bool consentAsked);
    void Record(const platform::PointerEvent& event) override;
    // Writes the file: the temporary file beside it, then renamed over it, so a reader never
    // sees half a recording. False with `error` set when it cannot be written.
    bool Save(std::string& error) const;
    // Stops recording; the input must not reach this object afterwards.
    ~InputRecording() override;

    const std::vector<ScriptedInput::TimedEvent>& Events() const { return _events; }

private:
    explicit InputRecording(std::string path) : _path(std::move(path)) {}
    std::string TemporaryPath() const;

    std::string _path;
    platform::Runtime* _runtime = nullptr;
    uint64_t _seed = 0;
    int _level = 0;
    bool _consentAsked = false;
    std::vector<ScriptedInput::TimedEvent> _events;
};

}  // namespace app
