/*
 * Builds assets against a headless runtime and turns what they throw or log into one-line
 * problems. Builds go through Attempt, which tries an address once, so the first pass to reach an
 * asset decides how it is built. Exceptions, log entries and level findings all meet in Report,
 * which adds the address and drops repeated lines. RunAssetCheck puts the log capture and the
 * runtime around one AssetCheck, then prints the result and turns it into an exit code.
 */
#include "app/asset_check.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "app/runner.h"
#include "core/level_loading/levels_collection.h"
#include "game/combat/vfx/level_validator.h"
#include "platform/assets/asset_address.h"
#include "platform/assets/template_builder.h"
#include "platform/scene/scene_object.h"

namespace app {
namespace {

constexpr const char* kBuildList = "scenes/build";
constexpr const char* kLevelLists = "configs/levels";

std::string SceneAddress(const std::string& name) {
    return "scenes/" + name;
}

// Addresses of the JSON files under a folder of the assets (all of them for ""), sorted; files
// whose names cannot be addressed keep their relative path and fail the address check.
std::vector<std::string> AddressesUnder(const std::filesystem::path& root,
                                        const std::string& folder) {
    // A missing folder gives an empty list, not an error.
    std::vector<std::string> addresses;
    const std::filesystem::path start = folder.empty() ? root : root / folder;
    std::error_code error;
    if (!std::filesystem::is_directory(start, error)) {
        return addresses;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(start, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            // Addresses are relative to the assets root even when only a subfolder is searched:
            // configs/levels/a.json becomes configs/levels/a. Only the last extension goes, so
            // a.b.json becomes a.b.
            std::filesystem::path relative = entry.path().lexically_relative(root);
            relative.replace_extension();
            addresses.push_back(relative.generic_string());
        }
    }
    // Directory iteration has no fixed order; sorting keeps the order of the checks, and so of the
    // output, the same between runs.
    std::sort(addresses.begin(), addresses.end());
    return addresses;
}

// One line of output: a multi-line text is joined.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

AssetCheck::AssetCheck(platform::Runtime& runtime, const platform::LogCapture& log)
    : _runtime(runtime), _log(log) {}

void AssetCheck::Run() {
    // This has to come before the first Attempt, which would otherwise claim these entries for its
    // own address. The empty address makes Report add no prefix.
    TakeLoggedProblems("");  // what the run reported while it started (its own configs)
    CheckBuildList();
    // Runs before the general sweep: a level template first built by the sweep would count as
    // tried, and the level check would get no object to look at.
    CheckLevelLists();
    CheckEverythingElse();
}

void AssetCheck::CheckBuildList() {
    std::vector<std::string> scenes;
    // This also marks scenes/build itself as tried, so the sweep, which finds that file under
    // scenes/, does not build the list as a scene.
    Attempt(kBuildList, [&] { scenes = _runtime.Scenes().BuildList(); });
    for (const std::string& name : scenes) {
        CheckScene(SceneAddress(name), false);
    }
}

void AssetCheck::CheckLevelLists() {
    for (const std::string& address : AddressesUnder(_runtime.GetAssets().Root(), kLevelLists)) {
        CheckLevelList(address);
    }
}

void AssetCheck::CheckLevelList(const std::string& address) {
    std::vector<std::string> templates;
    std::vector<std::string> scenes;
    // The names are copied out because the loaded list may be released when the lambda ends. If
    // loading throws, or the asset is neither kind of list, both vectors stay empty and the loops
    // below do nothing.
    Attempt(address, [&] {
        std::shared_ptr<platform::Object> list = _runtime.GetAssets().Load(address);
        if (auto* collection = dynamic_cast<Modules::Core::LevelsCollection*>(list.get())) {
            templates = collection->Levels;
        } else if (auto* additive =
                       dynamic_cast<Modules::Core::AdditiveSceneModeSpawnConfig*>(list.get())) {
            scenes = additive->SceneNames;
        }
    });
    platform::Assets& assets = _runtime.GetAssets();
    for (size_t i = 0; i < templates.size(); ++i) {
        // Checking existence first reports a missing level against the list that names it, with
        // its zero-based index: the third entry gives /Levels/2. A missing level is not attempted,
        // so it does not add to the checked count.
        if (!assets.Exists(templates[i])) {
            Report(address, address + ": /Levels/" + std::to_string(i) + ": no level \"" +
                                templates[i] + "\" in the assets");
            continue;
        }
        CheckLevelTemplate(templates[i]);
    }
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (!assets.Exists(SceneAddress(scenes[i]))) {
            Report(address, address + ": /SceneNames/" + std::to_string(i) + ": no scene \"" +
                                scenes[i] + "\" in the assets");
            continue;
        }
        CheckScene(SceneAddress(scenes[i]), true);
    }
}

void AssetCheck::CheckEverythingElse() {
    platform::Assets& assets = _runtime.GetAssets();
    for (const std::string& address : AddressesUnder(assets.Root(), "")) {
        // rfind with position 0 matches only at the start, so this is a prefix test.
        if (address.rfind("scenes/", 0) == 0) {
            CheckScene(address, false);
            continue;
        }
        Attempt(address, [&] {
            // Throws for a file name that cannot be an address, so Attempt reports it and Load is
            // not reached.
            platform::CheckAssetAddress(address);
            assets.Load(address);
        });
    }
}

void AssetCheck::CheckScene(const std::string& address, bool isLevel) {
    std::vector<std::unique_ptr<platform::SceneObject>> roots;
    Attempt(address, [&] {
        // Built as a scene load builds it; the objects never join a scene, so nothing runs.
        platform::TemplateBuilder builder(_runtime.GetAssets(), address);
        roots = builder.BuildScene(_runtime.GetAssets().ReadJson(address));
    });
    // The roots are assigned only when the whole build succeeds, so the level check does not see a
    // partly built scene. The raw pointers below stay valid because roots owns the objects until
    // this method returns.
    if (isLevel && !roots.empty()) {
        std::vector<const platform::SceneObject*> level;
        for (const auto& root : roots) {
            level.push_back(root.get());
        }
        CheckLevel(address, level);
    }
}

void AssetCheck::CheckLevelTemplate(const std::string& address) {
    std::shared_ptr<platform::ObjectTemplate> level;
    Attempt(address, [&] { level = _runtime.GetAssets().LoadTemplate(address); });
    // Null after a failed build, and also when another list has already had this template checked.
    if (level) {
        CheckLevel(address, {&level->Prototype()});
    }
}

void AssetCheck::CheckLevel(const std::string& address,
                            const std::vector<const platform::SceneObject*>& roots) {
    using Modules::MV::Utilities::LevelValidator;
    for (const auto& problem : LevelValidator::Check(roots)) {
        Report(address, address + ": " + problem.object->Path() + ": " + problem.message);
    }
}

void AssetCheck::Attempt(const std::string& address, const std::function<void()>& build) {
    // The address is recorded before the build, so an asset that fails is not tried again and
    // still counts as checked.
    if (!_checked.insert(address).second) {
        return;
    }
    try {
        build();
    } catch (const std::exception& error) {
        Report(address, error.what());
    }
    // Runs after a throw as well, so entries logged before the failure go to this address and not
    // to the next one.
    TakeLoggedProblems(address);
}

void AssetCheck::Report(const std::string& address, const std::string& text) {
    std::string line = OneLine(text);
    // Loader messages may already begin with the address. The colon is part of the comparison, so
    // a line starting "configs/ab:" is not taken as prefixed with "configs/a".
    if (!address.empty() && line.rfind(address + ":", 0) != 0) {
        line = address + ": " + line;
    }
    // The same fault can arrive both as an exception and as a log entry; the set lets it through
    // once, while the vector keeps the order of discovery.
    if (_reported.insert(line).second) {
        _problems.push_back(line);
    }
}

void AssetCheck::TakeLoggedProblems(const std::string& address) {
    const std::vector<platform::LogEntry> entries = _log.Entries();
    // _logRead carries over between calls, so each entry is looked at once: with 3 read and 5
    // captured, entries 3 and 4 are handled. Info entries are passed over but still advance it.
    for (; _logRead < entries.size(); ++_logRead) {
        if (entries[_logRead].level != platform::LogLevel::Info) {
            Report(address, entries[_logRead].text);
        }
    }
}

int RunAssetCheck(const Options& options, const std::string& executablePath) {
    const std::filesystem::path assets = FindAssetsDir(options.assetsDir, executablePath);
    if (!std::filesystem::is_directory(assets)) {
        std::cout << "Assets folder not found: " << assets.string() << '\n';
        return 1;
    }
    if (!options.logFile.empty() && !platform::Log::SetFile(options.logFile)) {
        return 1;
    }
    RegisterAllTypes();
    // The loaders' own reports become lines of the check instead of log lines beside it.
    platform::LogCapture log;
    platform::Log::SetStderrEnabled(false);
    // These outlive the try block, where the runtime and the check are destroyed. If Run throws,
    // neither is filled in, and the summary reads 0 assets and 1 problem.
    size_t checked = 0;
    std::vector<std::string> problems;
    try {
        platform::RuntimeSettings settings;
        settings.assetsDir = assets;
        settings.headless = true;
        platform::Runtime runtime(settings);
        AssetCheck check(runtime, log);
        check.Run();
        checked = check.CheckedCount();
        problems = check.Problems();
    } catch (const std::exception& error) {
        problems.push_back(std::string("The check could not go on: ") + error.what());
    }
    // Reached after a caught exception too, so stderr logging does not stay off for the rest of
    // the process.
    platform::Log::SetStderrEnabled(true);
    for (const std::string& problem : problems) {
        std::cout << problem << '\n';
    }
    std::cout << "Checked " << checked << " assets: ";
    if (problems.empty()) {
        std::cout << "no problems\n";
        return 0;
    }
    std::cout << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
    return 1;
}

}  // namespace app
