#pragma once

#include <vector>

#include "platform/app/runtime.h"
#include "platform/scene/scene.h"

namespace app::bot {

// The active components of a type in every loaded scene, in scene and tree order.
template <class T>
std::vector<T*> ActiveComponents(platform::Runtime& runtime) {
    std::vector<T*> found;
    for (const platform::Scene* scene : runtime.Scenes().LoadedScenes()) {
        for (const auto& root : scene->Roots()) {
            if (root->IsDestroyed()) {
                continue;
            }
            for (T* component : root->GetComponentsInChildren<T>(false)) {
                found.push_back(component);
            }
        }
    }
    return found;
}

}  // namespace app::bot
