#include "game/combat/vfx/level_validator.h"

#include <algorithm>

#include "game/combat/enemies/enemy_views.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::Utilities {
namespace {

using Roots = std::vector<const platform::SceneObject*>;

struct Identified {
    const platform::SceneObject* object;
    std::string uid;
};

// Every placed component of type T under the roots, with its UID.
template <class T>
std::vector<Identified> UidsOf(const Roots& roots) {
    std::vector<Identified> found;
    for (const platform::SceneObject* root : roots) {
        for (const T* component : root->GetComponentsInChildren<T>(true)) {
            found.push_back({&component->GetObject(), component->UID});
        }
    }
    return found;
}

struct UidKind {
    const char* prefix;
    std::vector<Identified> (*collect)(const Roots&);
};

// The placed pieces whose UID must be set and unique in their level, in the order they are
// checked. Item sources come first, as {"Item> ", UidsOf<Items::ItemSourceComponent>}, once they
// are built.
const UidKind kUidKinds[] = {
    {"Wave> ", UidsOf<Enemies::WaveTemplate>},
};

std::string Line(const UidKind& kind, const platform::SceneObject& object, const char* fault) {
    return std::string(kind.prefix) + "Location object: [" + object.Name() + "] have " + fault +
           " UID. Click Generate UID";
}

}  // namespace

std::vector<LevelUidProblem> LevelValidator::Check(const Roots& roots) {
    std::vector<LevelUidProblem> problems;
    for (const UidKind& kind : kUidKinds) {
        std::vector<std::string> seen;
        for (const Identified& placed : kind.collect(roots)) {
            if (placed.uid.empty()) {
                problems.push_back({placed.object, Line(kind, *placed.object, "EMPTY")});
            } else if (std::find(seen.begin(), seen.end(), placed.uid) != seen.end()) {
                problems.push_back({placed.object, Line(kind, *placed.object, "DUPLICATE")});
            } else {
                seen.push_back(placed.uid);
            }
        }
    }
    return problems;
}

void LevelValidator::Awake() {
    for (const LevelUidProblem& problem : Check({&GetObject()})) {
        platform::Log::Error(problem.message);
    }
}

}  // namespace Modules::MV::Utilities
