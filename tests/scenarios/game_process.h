#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace scenarios {

struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Starts the real game executable with `args`, its stdout and stderr going to `outputFile`.
// `environment` entries ("NAME=value") are added to the child's environment.
inline pid_t StartGame(const std::vector<std::string>& args,
                       const std::vector<std::string>& environment,
                       const std::filesystem::path& outputFile) {
    pid_t child = fork();
    if (child == 0) {
        for (const std::string& entry : environment) {
            putenv(const_cast<char*>(entry.c_str()));
        }
        int fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        std::vector<char*> argv;
        std::string exe = GAME_EXECUTABLE;
        argv.push_back(exe.data());
        std::vector<std::string> copy = args;
        for (std::string& arg : copy) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    return child;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline int ExitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs the real game executable with `args` and waits for it. `environment` entries
// ("NAME=value") are added to the child's environment. With `killAfter` the child is killed
// (SIGKILL, as a crash or a phone killing the app would) if it still runs after that time.
inline GameRun RunGame(const std::vector<std::string>& args,
                       const std::vector<std::string>& environment = {},
                       std::chrono::milliseconds killAfter = std::chrono::milliseconds(0)) {
    testing_support::TempDir scratch;
    std::filesystem::path outputFile = scratch.Path() / "output.txt";
    pid_t child = StartGame(args, environment, outputFile);
    int status = 0;
    if (killAfter.count() > 0) {
        const auto deadline = std::chrono::steady_clock::now() + killAfter;
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                break;
            }
            usleep(1000);
        }
    } else {
        waitpid(child, &status, 0);
    }
    GameRun run;
    run.exitCode = ExitCodeOf(status);
    run.output = ReadText(outputFile);
    return run;
}

// A game running in the background while a test does other things; killed with SIGKILL, as a
// crash would end it, if it still runs when this goes.
class BackgroundGame {
public:
    explicit BackgroundGame(const std::vector<std::string>& args)
        : _pid(StartGame(args, {}, _scratch.Path() / "output.txt")) {}
    ~BackgroundGame() { Kill(); }
    BackgroundGame(const BackgroundGame&) = delete;
    BackgroundGame& operator=(const BackgroundGame&) = delete;

    pid_t Pid() const { return _pid; }
    bool Running() {
        if (_pid > 0 && waitpid(_pid, &_status, WNOHANG) == _pid) {
            _pid = -1;
        }
        return _pid > 0;
    }
    // Kills the game if it runs and returns its exit code (128 + 9 when killed).
    int Kill() {
        if (Running()) {
            kill(_pid, SIGKILL);
            waitpid(_pid, &_status, 0);
            _pid = -1;
        }
        return ExitCodeOf(_status);
    }
    std::string Output() const { return ReadText(_scratch.Path() / "output.txt"); }

private:
    testing_support::TempDir _scratch;
    pid_t _pid;
    int _status = 0;
};

// The scene object at a path of names ("UI/GameplayScreen/Wallet") in a dump, or null.
inline const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& path) {
    std::vector<std::string> names;
    std::stringstream stream(path);
    for (std::string name; std::getline(stream, name, '/');) {
        names.push_back(name);
    }
    const nlohmann::json* level = &dump["objects"];
    const nlohmann::json* found = nullptr;
    for (const std::string& name : names) {
        found = nullptr;
        for (const auto& object : *level) {
            if (object["name"] == name) {
                found = &object;
                break;
            }
        }
        if (found == nullptr) {
            return nullptr;
        }
        level = &(*found)["children"];
    }
    return found;
}

// The declared fields of the first component of `type` on a dumped object, or null.
inline const nlohmann::json* FieldsOf(const nlohmann::json& object, const std::string& type) {
    for (size_t i = 0; i < object["components"].size(); ++i) {
        if (object["components"][i] == type) {
            return &object["fields"][i];
        }
    }
    return nullptr;
}

// Writes a scripted pointer input file.
inline std::string WriteInput(const testing_support::TempDir& dir, const std::string& name,
                              const nlohmann::json& events) {
    return dir.Write(name, events.dump()).string();
}

inline nlohmann::json ReadJsonFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    return nlohmann::json::parse(file);
}

}  // namespace scenarios
