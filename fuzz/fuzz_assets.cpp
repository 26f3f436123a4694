// The asset reader and the template and scene builder, on a copy of the shipped assets.
//
// An input is one or more files: "<address>\n<JSON>", then for each further file
// "\n--- <address>\n<JSON>". Each file replaces (or adds) that address in the copy; the first
// address is then loaded as the game loads it: a scene through the scene builder, anything else
// through Assets::Load. Content errors are AssetError; anything else escaping is a finding. A
// loaded clip is also sampled at times taken from the input.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>

#include "app/runner.h"
#include "fuzz_support.h"
#include "platform/animation/animation_clip.h"
#include "platform/assets/asset_address.h"
#include "platform/assets/assets.h"
#include "platform/assets/template_builder.h"
#include "platform/log/log.h"

namespace {

namespace fs = std::filesystem;

fs::path g_root;

// Removes the copy when the run ends, so that campaigns do not fill the disk.
void RemoveCopy() {
    std::error_code error;
    fs::remove_all(g_root, error);
}

// A private copy of the assets, so that replaced files never touch the source tree.
void CopyAssets() {
    std::string pattern = (fs::temp_directory_path() / "fuzz-assets-XXXXXX").string();
    g_root = mkdtemp(pattern.data());
    fs::copy(GAME_SOURCE_ASSETS_DIR, g_root, fs::copy_options::recursive);
    std::atexit(RemoveCopy);
}

struct Replaced {
    fs::path path;
    std::optional<std::string> original;
    std::vector<fs::path> madeFolders;  // deepest first
};

// The folders above `path` inside the copy that do not exist yet, deepest first.
std::vector<fs::path> MissingFolders(const fs::path& path) {
    std::vector<fs::path> missing;
    for (fs::path folder = path.parent_path(); folder != g_root && !fs::exists(folder);
         folder = folder.parent_path()) {
        missing.push_back(folder);
    }
    return missing;
}

std::optional<std::string> ReadIfPresent(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

void Sample(const platform::AnimationClip& clip, const std::string& input) {
    const float special[] = {0.0f,
                             -1.0f,
                             0.5f,
                             1e9f,
                             std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    std::vector<float> times(std::begin(special), std::end(special));
    for (size_t i = 0; i + sizeof(float) <= input.size() && times.size() < 16; i += 97) {
        float value = 0;
        std::memcpy(&value, input.data() + i, sizeof(float));
        times.push_back(value);
    }
    for (float from : times) {
        const float clipTime = clip.ClipTime(from);
        fuzz::Require(std::isfinite(clipTime), "a clip time is finite");
        for (const platform::ClipTrack& track : clip.tracks) {
            if (!track.keys.empty()) {
                track.Sample(from);
                track.Sample(clipTime);
            }
        }
        for (float to : times) {
            fuzz::Require(clip.EventsCrossed(from, to, true).size() <= 2 * clip.events.size() + 2,
                          "a step fires each event at most once a lap, of at most two laps");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    app::RegisterAllTypes();
    platform::Log::SetStderrEnabled(false);
    CopyAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzz::Text(data, size);
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& section : fuzz::Split(input, "\n--- ")) {
        const size_t newline = section.find('\n');
        if (newline == std::string::npos) {
            continue;
        }
        files.emplace_back(section.substr(0, newline), section.substr(newline + 1));
    }
    if (files.empty() || files.size() > 16) {
        return 0;
    }
    std::vector<Replaced> replaced;
    for (const auto& [address, text] : files) {
        if (!platform::IsValidAssetAddress(address)) {
            return 0;
        }
    }
    for (const auto& [address, text] : files) {
        const fs::path path = g_root / (address + ".json");
        replaced.push_back({path, ReadIfPresent(path), MissingFolders(path)});
        Write(path, text);
    }
    const std::string& address = files.front().first;
    try {
        platform::Assets assets(g_root);
        if (address.rfind("scenes/", 0) == 0) {
            platform::TemplateBuilder builder(assets, address);
            builder.BuildScene(assets.ReadJson(address));
        } else if (auto clip =
                       std::dynamic_pointer_cast<platform::AnimationClip>(assets.Load(address))) {
            Sample(*clip, input);
        }
    } catch (const platform::AssetError&) {
        // Bad content, named with its address: what the loaders are for.
    }
    // In reverse, so that a file named twice ends as it was.
    for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
        if (it->original) {
            Write(it->path, *it->original);
            continue;
        }
        fs::remove(it->path);
        for (const fs::path& folder : it->madeFolders) {
            std::error_code error;
            fs::remove(folder, error);  // only when empty: a later file may have used it
        }
    }
    return 0;
}
