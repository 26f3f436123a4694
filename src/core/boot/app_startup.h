#pragma once

#include <vector>

#include "core/container/container_host.h"
#include "platform/app/routine.h"
#include "platform/core/object.h"
#include "platform/scene/scene_component.h"

namespace Modules::Core {

// The boot scene's start-up: initialises the listed services in order (waiting for the
// asynchronous ones), registers those that are container components, initialises the
// application container and, 0.89 s later, loads the game scene.
class AppStartup final : public platform::SceneComponent {
public:
    static constexpr float kLoadDelay = 0.89f;
    static constexpr int kGameScene = 1;

    std::vector<platform::Ref<platform::Object>> ServicesToInitBeforeAppStartup;
    platform::Ref<ContainerHost> appContainer;

    template <class V>
    void Fields(V& v) {
        v("ServicesToInitBeforeAppStartup", ServicesToInitBeforeAppStartup);
        v("appContainer", appContainer);
        v.State("_loadStarted", _loadStarted);
    }

    void Start() override;
    // Schedules the game scene once, however often it is reached.
    void InitCallback();
    bool LoadStarted() const { return _loadStarted; }

private:
    platform::Routine Boot();
    platform::Routine InitServices();
    void LoadGame();

    bool _loadStarted = false;
};

}  // namespace Modules::Core
