#pragma once

#include "platform/core/object.h"
#include "platform/ecs/systems.h"
#include "platform/scene/scene_object.h"
#include "ui_screens/screens_collection.h"

namespace Modules::UI {

// Handles screen requests in order: shows a created screen again or creates it from its
// template under the UI root, and hides the screen that was active on the same layer.
class ScreenSwitchSystem final : public platform::ecs::IRunSystem {
public:
    ScreenSwitchSystem(const ScreensCollection* screens,
                       platform::Ref<platform::SceneObject> uiRoot)
        : _screens(screens), _uiRoot(std::move(uiRoot)) {}

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void Handle(platform::ecs::Entity request);
    void Create(int id, int layer);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _requests = nullptr;
    platform::ecs::Filter* _screensFilter = nullptr;
    const ScreensCollection* _screens;
    platform::Ref<platform::SceneObject> _uiRoot;
};

}  // namespace Modules::UI
