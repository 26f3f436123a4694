#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/container/container_host.h"
#include "core/ecs_host/time_service.h"
#include "platform/core/object.h"
#include "platform/ecs/systems.h"
#include "platform/ecs/world.h"
#include "platform/scene/scene_component.h"

namespace Modules::Core {

// The game scene's ECS host: owns the world and three main groups (frame update, physics
// step, after update), each built from a designer-ordered list of systems providers, plus the
// shared TimeService. It builds when enabled and tears down when disabled or destroyed.
class EcsStartup final : public platform::SceneComponent {
public:
    static constexpr const char* kUpdateGroup = "UpdateSystems";
    static constexpr const char* kPhysicsStepGroup = "PhysicsStepSystems";
    static constexpr const char* kAfterUpdateGroup = "AfterUpdateSystems";
    static constexpr const char* kMissingAppContainer =
        "<color=darkblue>Halvern:</color> App container not initialized, resolved via init scene "
        "load";
    static constexpr const char* kHelpLink = "Help: docs/help/app-container.md";

    platform::Ref<ContainerHost> sceneContainer;
    std::vector<platform::Ref<platform::Object>> _systemProviders;
    std::vector<platform::Ref<platform::Object>> _physicsStepSystemProviders;
    std::vector<platform::Ref<platform::Object>> _afterUpdateSystemProviders;

    template <class V>
    void Fields(V& v) {
        v("sceneContainer", sceneContainer);
        v("_systemProviders", _systemProviders);
        v("_physicsStepSystemProviders", _physicsStepSystemProviders);
        v("_afterUpdateSystemProviders", _afterUpdateSystemProviders);
    }

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsBuilt() const { return _world != nullptr; }
    platform::ecs::World* GetWorld() const { return _world.get(); }
    platform::ecs::Systems* UpdateSystems() const { return _updateSystems.get(); }
    platform::ecs::Systems* PhysicsStepSystems() const { return _physicsStepSystems.get(); }
    platform::ecs::Systems* AfterUpdateSystems() const { return _afterUpdateSystems.get(); }
    TimeService* GetTimeService() const { return _time.get(); }

    // The warning of a game scene started without the application container: the line, one
    // vibration and a load of the boot scene. Returns true when the container is missing.
    static bool ReturnToBootWhenAppContainerMissing();

private:
    std::unique_ptr<platform::ecs::Systems> BuildGroup(
        const std::string& name, const std::vector<platform::Ref<platform::Object>>& providers);
    void TearDown();

    std::unique_ptr<platform::ecs::World> _world;
    std::unique_ptr<platform::ecs::Systems> _updateSystems;
    std::unique_ptr<platform::ecs::Systems> _physicsStepSystems;
    std::unique_ptr<platform::ecs::Systems> _afterUpdateSystems;
    std::unique_ptr<TimeService> _time;
};

}  // namespace Modules::Core
