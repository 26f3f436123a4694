// A folder of a benchmark's own under the temporary directory (assets it writes, a data
// directory for the preference store). It is removed when the object goes; folders still alive
// when the process ends another way (std::exit, an uncaught exception, SIGINT or SIGTERM) are
// removed then, so no run leaves folders behind.
#pragma once

#include <stdlib.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

namespace detail {

// Never destroyed: the exit and termination handlers may run after static destructors.
inline std::vector<std::filesystem::path>& LiveScratchDirs() {
    static auto* dirs = new std::vector<std::filesystem::path>();
    return *dirs;
}

inline void RemoveLiveScratchDirs() noexcept {
    for (const std::filesystem::path& dir : LiveScratchDirs()) {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    LiveScratchDirs().clear();
}

inline std::terminate_handler& PreviousTerminateHandler() {
    static std::terminate_handler handler = nullptr;
    return handler;
}

inline void InstallScratchCleanup() {
    static const bool installed = [] {
        LiveScratchDirs();
        std::atexit(RemoveLiveScratchDirs);
        PreviousTerminateHandler() = std::set_terminate([] {
            RemoveLiveScratchDirs();
            std::terminate_handler previous = PreviousTerminateHandler();
            previous != nullptr ? previous() : std::abort();
        });
        for (int signal : {SIGINT, SIGTERM}) {
            std::signal(signal, [](int received) {
                RemoveLiveScratchDirs();
                std::signal(received, SIG_DFL);
                std::raise(received);
            });
        }
        return true;
    }();
    (void)installed;
}

}  // namespace detail

class ScratchDir {
public:
    // Creates `<temp>/<prefix>XXXXXX` with a unique suffix.
    explicit ScratchDir(const std::string& prefix) {
        detail::InstallScratchCleanup();
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX"));
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("Cannot create a scratch folder " + pattern);
        }
        _path = pattern;
        detail::LiveScratchDirs().push_back(_path);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
        auto& live = detail::LiveScratchDirs();
        std::erase(live, _path);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace bench
