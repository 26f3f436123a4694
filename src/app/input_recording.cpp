/*
 * Collects pointer events with their times and saves them as JSON together with the seed, level
 * and consent state of the run. Open checks early that the file can be written, Start attaches the
 * object to the runtime's input, Record gathers events in memory, and Save writes them out. After
 * Start the runtime must outlive this object, whose destructor detaches it from the input.
 */
#include "app/input_recording.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

namespace app {
namespace {

// Writes all of `text` to `fd`, riding out short writes and interrupted calls.
bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        // If 4 of 10 bytes are taken, the next call starts at offset 4 and asks for the other 6.
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes counts as failure, otherwise the loop might never end.
        if (count <= 0) {
            return false;
        }
        written += static_cast<size_t>(count);
    }
    return true;
}

}  // namespace

std::string InputRecording::BuildVersion() {
    return GAME_VERSION;
}

std::unique_ptr<InputRecording> InputRecording::Open(const std::string& path, std::string& error) {
    std::error_code status;
    // The probe below only creates a sibling file, so it would succeed for a folder too and the
    // rename in Save would fail at the end of the run.
    if (std::filesystem::is_directory(path, status)) {
        error = "--record " + path + " is a folder: it expects the name of the file to write";
        return nullptr;
    }
    std::unique_ptr<InputRecording> recording(new InputRecording(path));
    // Probing the temporary name leaves an existing recording at the path untouched.
    const std::string probe = recording->TemporaryPath();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "--record " + path + " cannot be written: " + std::strerror(errno);
        return nullptr;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return recording;
}

InputRecording::~InputRecording() {
    if (_runtime != nullptr) {
        _runtime->GetInput().SetRecorder(nullptr);
    }
}

std::string InputRecording::TemporaryPath() const {
    // Staying in the target's folder keeps the later rename within one file system, and the
    // process id keeps two processes apart: run.json becomes run.json.tmp-42 for process 42.
    return _path + ".tmp-" + std::to_string(::getpid());
}

void InputRecording::Start(platform::Runtime& runtime, uint64_t seed, int level,
                           bool consentAsked) {
    _runtime = &runtime;
    _seed = seed;
    _level = level;
    _consentAsked = consentAsked;
    runtime.GetInput().SetRecorder(this);
}

void InputRecording::Record(const platform::PointerEvent& event) {
    const double now = _runtime != nullptr ? _runtime->Clock().unscaledTime : 0.0;
    _events.push_back({now, event});
}

bool InputRecording::Save(std::string& error) const {
    nlohmann::json events = nlohmann::json::array();
    for (const ScriptedInput::TimedEvent& event : _events) {
        events.push_back(ScriptedInput::ToJson(event));
    }
    const nlohmann::json recording = {{"version", BuildVersion()},
                                      {"seed", _seed},
                                      {"level", _level},
                                      {"consentAsked", _consentAsked},
                                      {"events", events}};
    const std::string temporary = TemporaryPath();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "Cannot write the recording " + _path + ": " + std::strerror(errno);
        return false;
    }
    // The data is synced before the rename, so the final name does not come to stand for contents
    // that never reached the disk.
    const bool written = WriteAll(fd, recording.dump(1) + "\n") && ::fsync(fd) == 0;
    // Saved because close may overwrite errno. The close comes first in the condition below, so
    // the descriptor is released even after a failed write.
    const int writeErrno = errno;
    if (::close(fd) != 0 || !written) {
        error = "Cannot write the recording " + _path + ": " +
                std::strerror(written ? errno : writeErrno);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename replaces an earlier recording in one step; until then that one stays whole.
    if (std::rename(temporary.c_str(), _path.c_str()) != 0) {
        error = "Cannot write the recording " + _path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace app
