/*
 * Switches virtual cameras through short-lived signal entities. At init each bound camera gets an
 * entity of its own. When a follow template spawns, it records its object as a target and raises a
 * follow signal; the follow system turns that into a switch request for camera 0, and the switch
 * system applies the request to the bound cameras and removes it.
 */
#include "shared/cameras/cameras.h"

#include "core/ecs_host/ecs_startup.h"

namespace Modules::Shared {

void CamerasInitSystem::Init() {
    CameraBindings* bindings = _cameraBindings.Get();
    if (bindings == nullptr) {
        // Without bindings no camera entities are made, and switch requests are then removed
        // without effect.
        return;
    }
    for (const CameraIDEntry& entry : bindings->Cameras) {
        VirtualCamera& camera = _world->Add<VirtualCamera>(_world->NewEntity());
        camera.Camera = entry.Camera;
        camera.id = entry.ID;
    }
}

void CameraSwitchSystem::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signals = &resolver.Filter<SwitchCameraSignal>().End();
    _cameras = &resolver.Filter<VirtualCamera>().End();
}

void CameraSwitchSystem::Run() {
    for (platform::ecs::Entity signalEntity : *_signals) {
        // Copied, so the loop below doesn't depend on where the component is stored.
        const SwitchCameraSignal signal = _world->Get<SwitchCameraSignal>(signalEntity);
        for (platform::ecs::Entity cameraEntity : *_cameras) {
            const VirtualCamera& binding = _world->Get<VirtualCamera>(cameraEntity);
            platform::VirtualCamera* camera = binding.Camera.Get();
            if (camera == nullptr) {
                continue;
            }
            // With cameras 0, 1 and 2, a request for 1 enables 1 and disables the others; an id
            // that matches none disables them all. If several requests are waiting, the last one
            // handled decides.
            if (binding.id == signal.CameraId) {
                camera->SetEnabled(true);
                camera->SetLookAt(signal.LookAt.Get());
                camera->SetFollow(signal.Follow.Get());
            } else {
                camera->SetEnabled(false);
            }
        }
        _world->Del<SwitchCameraSignal>(signalEntity);
    }
}

std::unique_ptr<platform::ecs::Systems> CameraUtilsProvider::GetSystems(platform::ecs::World& world,
                                                                        platform::ecs::Systems&,
                                                                        platform::ecs::Systems&) {
    auto group = std::make_unique<platform::ecs::Systems>(world, "CameraUtils");
    group->Add<CamerasInitSystem>(_cameraBindings).Add<CameraSwitchSystem>();
    return group;
}

void CameraFollowTemplate::OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) {
    ViewElement::OnSpawn(entity, world);
    // An entity that already has a target gets it overwritten instead of a second component.
    world.GetOrAdd<CameraTarget>(entity).Target =
        platform::Ref<platform::SceneObject>(&GetObject());
    world.Add<CameraFollowSignal>(world.NewEntity());
}

void CameraFollowSystem::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signals = &resolver.Filter<CameraFollowSignal>().End();
    _targets = &resolver.Filter<CameraTarget>().End();
}

void CameraFollowSystem::Run() {
    for (platform::ecs::Entity signal : *_signals) {
        (void)signal;
        // One request per target, with LookAt left empty, so the switch passes a null look-at to
        // the camera.
        for (platform::ecs::Entity target : *_targets) {
            SwitchCameraSignal& request = _world->Add<SwitchCameraSignal>(_world->NewEntity());
            request.Follow = _world->Get<CameraTarget>(target).Target;
            request.CameraId = 0;
        }
    }
}

std::unique_ptr<platform::ecs::Systems> CameraFollowServiceProvider::GetSystems(
    platform::ecs::World& world, platform::ecs::Systems& endFrame, platform::ecs::Systems&) {
    auto group = std::make_unique<platform::ecs::Systems>(world, "CameraFollow");
    if (Core::EcsStartup::ReturnToBootWhenAppContainerMissing()) {
        // An empty group is returned, not null, and no cleanup is registered.
        return group;
    }
    group->Add<CameraFollowSystem>();
    // Cleared by the end-of-frame group, not by the follow system, which leaves the signal in
    // place after reading it.
    endFrame.OneFrame<CameraFollowSignal>();
    return group;
}

}  // namespace Modules::Shared
