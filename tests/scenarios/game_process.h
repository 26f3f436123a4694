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

// Runs the real game executable with `args` and waits for it. `environment` entries
// ("NAME=value") are added to the child's environment. With `killAfter` the child is killed
// (SIGKILL, as a crash or a phone killing the app would) if it still runs after that time.
inline GameRun RunGame(const std::vector<std::string>& args,
                       const std::vector<std::string>& environment = {},
                       std::chrono::milliseconds killAfter = std::chrono::milliseconds(0)) {
    testing_support::TempDir scratch;
    std::filesystem::path outputFile = scratch.Path() / "output.txt";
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
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream file(outputFile);
    std::ostringstream text;
    text << file.rdbuf();
    run.output = text.str();
    return run;
}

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
