/*
 * Enabling checks for the application container, initialises the scene container and only then
 * builds the world and its groups, so objects bound in the scene container have their injected
 * fields before any provider is asked for systems. Each engine callback runs its own group if that
 * exists, so after a return to the boot scene the callbacks do nothing. Teardown resets every
 * pointer it releases, which lets a disable be followed by a destroy without harm.
 */
#include "core/ecs_host/ecs_startup.h"

#include "core/ecs_host/fixed_time_system.h"
#include "core/ecs_host/frame_time_system.h"
#include "core/ecs_host/systems_provider.h"
#include "platform/app/runtime.h"
#include "platform/device/vibration.h"
#include "platform/log/log.h"

namespace Modules::Core {

using platform::ecs::Systems;

bool EcsStartup::ReturnToBootWhenAppContainerMissing() {
    if (AppContainer::Instance() != nullptr) {
        return false;
    }
    platform::Log::Warning(std::string(kMissingAppContainer) + "\n" + kHelpLink);
    platform::Vibration::Vibrate();
    platform::Runtime::Current().Scenes().LoadScene(0);
    return true;
}

void EcsStartup::OnEnable() {
    if (ReturnToBootWhenAppContainerMissing()) {
        return;
    }
    if (ContainerHost* container = sceneContainer.Get()) {
        container->Init();
    }
    _world = std::make_unique<platform::ecs::World>(GetObject().Name());
    _updateSystems = BuildGroup(kUpdateGroup, _systemProviders);
    _physicsStepSystems = BuildGroup(kPhysicsStepGroup, _physicsStepSystemProviders);
    _afterUpdateSystems = BuildGroup(kAfterUpdateGroup, _afterUpdateSystemProviders);
    // The time systems are added after BuildGroup has returned, so they stand behind the
    // providers' systems and the end-frame group.
    _updateSystems->Add<FrameTimeSystem>();
    _physicsStepSystems->Add<FixedTimeSystem>();
    _time = std::make_unique<TimeService>();
    // All three groups receive the same TimeService, and they receive it before Init so that it is
    // in place when their systems initialise.
    _updateSystems->Inject(*_time);
    _physicsStepSystems->Inject(*_time);
    _afterUpdateSystems->Inject(*_time);
    _updateSystems->Init();
    _physicsStepSystems->Init();
    _afterUpdateSystems->Init();
}

std::unique_ptr<Systems> EcsStartup::BuildGroup(
    const std::string& name, const std::vector<platform::Ref<platform::Object>>& providers) {
    auto main = std::make_unique<Systems>(*_world, name);
    // The nested group takes its name from the main one: UpdateSystems gets UpdateSystemsEndFrame.
    auto endFrame = std::make_unique<Systems>(*_world, name + "EndFrame");
    for (const auto& entry : providers) {
        auto* provider = entry.As<ISystemsProvider>();
        if (provider == nullptr) {
            continue;  // not a provider, or an empty slot
        }
        // Each provider also receives the end-frame group, where it can put systems that must come
        // after those of all providers. With providers A and B the order is A, B, end frame.
        main->Add(provider->GetSystems(*_world, *endFrame, *main));
    }
    // Ownership moves into the main group, so this comes after the loop, once no provider needs
    // the reference any more.
    main->Add(std::move(endFrame));
    return main;
}

void EcsStartup::Update() {
    if (_updateSystems) {
        // One commit for the frame's writes: a coin reaching the wallet and the record that
        // counts it, or a rescue and its count, survive a crash together or not at all.
        platform::PreferenceStore::CommitGroup commit(platform::Runtime::Current().Prefs());
        // The commit group lasts until the end of this block, so the run has to stay inside its
        // scope.
        _updateSystems->Run();
    }
}

void EcsStartup::FixedUpdate() {
    if (_physicsStepSystems) {
        _physicsStepSystems->Run();
    }
}

void EcsStartup::LateUpdate() {
    if (_afterUpdateSystems) {
        _afterUpdateSystems->Run();
    }
}

void EcsStartup::TearDown() {
    if (_afterUpdateSystems) {
        _afterUpdateSystems->Destroy();
        _afterUpdateSystems.reset();
    }
    if (_physicsStepSystems) {
        _physicsStepSystems->Destroy();
        _physicsStepSystems.reset();
    }
    if (_updateSystems) {
        _updateSystems->Destroy();
        _updateSystems.reset();
        // The world goes after the three groups, because each of them was built on a reference to
        // it.
        _world.reset();
    }
    // Released last, since the groups were handed a reference to it.
    _time.reset();
}

void EcsStartup::OnDisable() {
    TearDown();
}
void EcsStartup::OnDestroy() {
    TearDown();
}

}  // namespace Modules::Core
