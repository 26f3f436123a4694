#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace app {

// Only one running game owns a data folder: an advisory lock (flock) on `<folder>/lock`, held
// for the life of this object. The system drops the lock when the process ends in any way, a
// crash or SIGKILL included, so a lock file left behind never blocks the next start. The file
// holds the owner's process id, for the message a second game prints.
class DataDirLock {
public:
    static constexpr const char* kFileName = "lock";

    // Null with `error` set when another process holds the lock (`inUse`) or the file cannot be
    // used.
    static std::unique_ptr<DataDirLock> Acquire(const std::filesystem::path& dataDir,
                                                std::string& error, bool& inUse);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    explicit DataDirLock(int fd) : _fd(fd) {}
    int _fd;
};

}  // namespace app
