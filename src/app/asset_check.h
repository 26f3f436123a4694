#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"

namespace platform {
class SceneObject;
}

namespace app {

// Builds every asset of a run's assets folder as the game would, without running the game, so
// that every loader's validation runs: the scenes of scenes/build, the levels named by the level
// lists under configs/levels (each also given the level identifier check, whether or not it
// places a LevelValidator), then every other scene, object template and config asset. Each
// problem is one line that starts with the asset's address and names the JSON path, or the
// object's path for a level check. What the loaders log as warnings or errors while they build
// counts as a problem too.
class AssetCheck {
public:
    AssetCheck(platform::Runtime& runtime, const platform::LogCapture& log);

    void Run();
    const std::vector<std::string>& Problems() const { return _problems; }
    // How many assets were checked (each address once).
    size_t CheckedCount() const { return _checked.size(); }

private:
    void CheckBuildList();
    void CheckLevelLists();
    void CheckLevelList(const std::string& address);
    void CheckEverythingElse();
    void CheckScene(const std::string& address, bool isLevel);
    void CheckLevelTemplate(const std::string& address);
    void CheckLevel(const std::string& address,
                    const std::vector<const platform::SceneObject*>& roots);
    // Builds one asset once, turning what it raises or logs into problems of that address.
    void Attempt(const std::string& address, const std::function<void()>& build);
    void Report(const std::string& address, const std::string& text);
    void TakeLoggedProblems(const std::string& address);

    platform::Runtime& _runtime;
    const platform::LogCapture& _log;
    size_t _logRead = 0;
    std::set<std::string> _checked;
    std::set<std::string> _reported;
    std::vector<std::string> _problems;
};

// The --check-assets command: prints each problem as a line and "Checked N assets: ..." on
// standard output. Returns 1 when there was any problem, else 0.
int RunAssetCheck(const Options& options, const std::string& executablePath);

}  // namespace app
