#include "app/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {
namespace {

// The process id the holder wrote into the file, or empty.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t length = pread(fd, text, sizeof text - 1, 0);
    std::string pid(text, length > 0 ? static_cast<size_t>(length) : 0);
    pid.erase(pid.find_last_not_of(" \n") + 1);
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : std::string();
}

}  // namespace

std::unique_ptr<DataDirLock> DataDirLock::Acquire(const std::filesystem::path& dataDir,
                                                  std::string& error, bool& inUse) {
    inUse = false;
    const std::filesystem::path path = dataDir / kFileName;
    // The file is never removed: unlinking it while another game waits to open it would let
    // two games each lock a file of that name.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "Cannot open the lock file " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        if (reason == EWOULDBLOCK) {
            inUse = true;
            const std::string holder = HolderOf(fd);
            error = "Another game is running on the data folder " + dataDir.string() +
                    (holder.empty() ? "" : " (process " + holder + ")") +
                    ": only one game at a time may use a data folder; close it or pass another "
                    "--data-dir";
        } else {
            error = "Cannot lock " + path.string() + ": " + std::strerror(reason);
        }
        close(fd);
        return nullptr;
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    // The id serves the message only; the lock holds without it.
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
    return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() {
    close(_fd);
}

}  // namespace app
