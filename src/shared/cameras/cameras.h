/*
 * Declares the components, signals, systems and providers that choose which virtual camera is live
 * and what it follows. Authored entries in CameraBindings become one component per camera, and
 * signals then refer to those cameras by id. The systems get their world and filters in Resolve,
 * so it has to run before Init or Run. The Fields templates show each type's members to a visitor
 * under text names, which don't change by themselves when a member is renamed.
 */
#pragma once

#include <vector>

#include "core/ecs_host/systems_provider.h"
#include "core/view_binding/view_element.h"
#include "platform/core/object.h"
#include "platform/ecs/systems.h"
#include "platform/render/virtual_camera.h"
#include "platform/scene/scene_component.h"

namespace Modules::Shared {

// One bound virtual camera.
struct VirtualCamera {
    // Copied from CameraIDEntry::ID and compared with SwitchCameraSignal::CameraId. Cameras that
    // share an id are enabled together.
    int id = 0;
    // The scene's camera component, a different type with the same name, hence the full
    // qualification. An empty reference is skipped when switching.
    platform::Ref<platform::VirtualCamera> Camera;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("Camera", Camera);
    }
};

// Makes camera `CameraId` live, following `Follow` and looking at `LookAt`.
struct SwitchCameraSignal {
    // Applied together with Follow on each switch, so leaving it empty passes null instead of
    // keeping the camera's previous look-at.
    platform::Ref<platform::SceneObject> LookAt;
    platform::Ref<platform::SceneObject> Follow;
    int CameraId = 0;

    template <class V>
    void Fields(V& v) {
        v("LookAt", LookAt);
        v("Follow", Follow);
        v("CameraId", CameraId);
    }
};

// Marks an entity as something to follow. It isn't removed along with the follow signal, so a
// later signal issues requests for the targets that still exist, not just for the newest.
struct CameraTarget {
    platform::Ref<platform::SceneObject> Target;

    template <class V>
    void Fields(V& v) {
        v("Target", Target);
    }
};

// One-frame: a follow target appeared.
struct CameraFollowSignal {};

// The authored form of a camera binding, as stored in the scene; CamerasInitSystem copies it into
// a VirtualCamera component.
struct CameraIDEntry {
    int ID = 0;
    platform::Ref<platform::VirtualCamera> Camera;

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("Camera", Camera);
    }
};

class CameraBindings final : public platform::SceneComponent {
public:
    // Read once at init, so entries added later get no entity and can't be switched to.
    std::vector<CameraIDEntry> Cameras;

    template <class V>
    void Fields(V& v) {
        v("Cameras", Cameras);
    }
};

class CamerasInitSystem final : public platform::ecs::IInitSystem {
public:
    explicit CamerasInitSystem(platform::Ref<CameraBindings> bindings)
        : _cameraBindings(std::move(bindings)) {}
    void Resolve(platform::ecs::Resolver& resolver) override { _world = &resolver.GetWorld(); }
    void Init() override;

private:
    platform::Ref<CameraBindings> _cameraBindings;
    platform::ecs::World* _world = nullptr;
};

class CameraSwitchSystem final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    // Set by Resolve and not owned here, like the world pointer.
    platform::ecs::Filter* _signals = nullptr;
    platform::ecs::Filter* _cameras = nullptr;
};

class CameraUtilsProvider final : public platform::SceneComponent, public Core::ISystemsProvider {
public:
    // Handed to CamerasInitSystem when GetSystems builds the group, so it has to be set before
    // then.
    platform::Ref<CameraBindings> _cameraBindings;

    template <class V>
    void Fields(V& v) {
        v("_cameraBindings", _cameraBindings);
    }
    std::unique_ptr<platform::ecs::Systems> GetSystems(
        platform::ecs::World& world, platform::ecs::Systems& endFrame,
        platform::ecs::Systems& mainSystems) override;
};

// A template root that makes the camera follow it once spawned.
class CameraFollowTemplate final : public Core::ViewElement {
protected:
    void OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) override;
};

// Touches no camera itself and only writes switch requests. They take effect through
// CameraSwitchSystem, which comes from CameraUtilsProvider, so both providers are needed for
// following to work.
class CameraFollowSystem final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signals = nullptr;
    platform::ecs::Filter* _targets = nullptr;
};

class CameraFollowServiceProvider final : public platform::Object, public Core::ISystemsProvider {
public:
    std::unique_ptr<platform::ecs::Systems> GetSystems(
        platform::ecs::World& world, platform::ecs::Systems& endFrame,
        platform::ecs::Systems& mainSystems) override;
};

// A new mode also needs a line in the EnumEntries table at the end of the file, which pairs each
// value with its text name.
enum class FOVZoomMode { LinearZoom = 0, InterpolatedZoom = 1 };

// Designer data for field-of-view zooms (read by no system).
class FOVZoomConfig final : public platform::Object {
public:
    float DefaultFOV = 50.0f;
    float TargetFOV = 40.0f;
    float ChangeSpeed = 1.0f;
    float NormalizeSpeed = 1.0f;
    FOVZoomMode ZoomMode = FOVZoomMode::LinearZoom;

    template <class V>
    void Fields(V& v) {
        v("DefaultFOV", DefaultFOV);
        v("TargetFOV", TargetFOV);
        v("ChangeSpeed", ChangeSpeed);
        v("NormalizeSpeed", NormalizeSpeed);
        v("ZoomMode", ZoomMode);
    }
};

}  // namespace Modules::Shared

template <>
struct platform::reflect::EnumEntries<Modules::Shared::FOVZoomMode> {
    static constexpr std::pair<Modules::Shared::FOVZoomMode, const char*> entries[] = {
        {Modules::Shared::FOVZoomMode::LinearZoom, "LinearZoom"},
        {Modules::Shared::FOVZoomMode::InterpolatedZoom, "InterpolatedZoom"}};
};
