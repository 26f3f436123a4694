/*
 * Start launches one routine that goes through the service list, initialises the container and
 * finally schedules the scene change as a delayed call. Services are handled one at a time, so a
 * later entry can rely on the earlier ones having finished. The container is installed at the
 * latest by its own Init, or sooner when a listed service has to register itself in it.
 */
#include "core/boot/app_startup.h"

#include "core/boot/service_initializers.h"
#include "platform/app/runtime.h"

namespace Modules::Core {

void AppStartup::Start() {
    platform::Runtime::Current().GetRoutines().Start(Boot(), this);
}

platform::Routine AppStartup::Boot() {
    _loadStarted = false;
    co_await InitServices();
    if (ContainerHost* container = appContainer.Get()) {
        container->Init();
    }
    InitCallback();
}

platform::Routine AppStartup::InitServices() {
    for (const auto& entry : ServicesToInitBeforeAppStartup) {
        platform::Object* service = entry.Get();
        if (service == nullptr) {
            continue;
        }
        if (auto* async = dynamic_cast<IAsyncServiceInitializer*>(service)) {
            co_await async->InitService();
        } else if (auto* sync = dynamic_cast<ISyncServiceInitializer*>(service)) {
            sync->InitService();
        }
        if (auto* component = dynamic_cast<IComponent*>(service)) {
            if (ContainerHost* container = appContainer.Get()) {
                // Binding into a host that has no inner container throws, so the host is installed
                // before the first registration. Its installers therefore bind first, and a
                // service that binds the same type replaces their binding.
                if (!container->IsInstalled()) {
                    container->Install();
                }
                component->Register(*container);
            }
        }
    }
}

void AppStartup::InitCallback() {
    if (_loadStarted) {
        return;
    }
    platform::Runtime::Current().GetRoutines().Delay(
        kLoadDelay, [this] { LoadGame(); }, false, this);
    _loadStarted = true;
}

void AppStartup::LoadGame() {
    platform::Runtime::Current().Scenes().LoadScene(kGameScene);
}

}  // namespace Modules::Core
