/*
 * Builds the group that runs the tap tracker, and lets scene elements mark their bound entities
 * when pressed.
 */
#include "shared/input/user_input_systems.h"

#include "shared/input/input_components.h"
#include "shared/input/tap_tracker_system.h"

namespace Modules::Shared {

std::unique_ptr<platform::ecs::Systems> UserInputSystems::GetSystems(
    platform::ecs::World& world, platform::ecs::Systems& endFrame, platform::ecs::Systems&) {
    auto group = std::make_unique<platform::ecs::Systems>(world, Name());
    group->Add<TapTrackerSystem>();
    // Cleared at the end of the frame, so one press is not seen again in the next.
    endFrame.OneFrame<PointerDown>().OneFrame<PointerClick>().OneFrame<PointerUp>();
    return group;
}

void PointerListener::EntityInit(platform::ecs::Entity ecsEntity, platform::ecs::World& ecsWorld,
                                 bool) {
    _entity = ecsEntity;
    _world = &ecsWorld;
}

void PointerListener::OnPointerDown(const platform::PointerEventData&) {
    // The element can outlast its entity or world, so both are checked at each press.
    if (platform::ecs::World::Exists(_world) && _world->IsAlive(_entity)) {
        // A second press within the same frame reuses the marker.
        _world->GetOrAdd<PointerDown>(_entity);
    }
}

}  // namespace Modules::Shared
