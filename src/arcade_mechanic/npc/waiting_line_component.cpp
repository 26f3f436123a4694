/*
 * Keeps clients in arrival order and turns a client's place in that order into a standing point.
 * EntityInit publishes this component through WaitingLine on the zone's entity, which is how
 * systems reach it.
 */
#include "arcade_mechanic/npc/waiting_line_component.h"

#include <algorithm>

#include "arcade_mechanic/npc/npc_components.h"

namespace Modules::ArcadeIdleMechanic {

void WaitingLineComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                      bool) {
    world.GetOrAdd<WaitingLine>(entity).Line = platform::Ref<WaitingLineComponent>(this);
}

bool WaitingLineComponent::Has(platform::ecs::Entity client) const {
    return GetIndexInLine(client) >= 0;
}

void WaitingLineComponent::AddToLine(platform::ecs::Entity client) {
    // Adding a client twice keeps its first place.
    if (!Has(client)) {
        _linePeople.push_back(client);
    }
}

void WaitingLineComponent::Remove(platform::ecs::Entity client) {
    auto found = std::find(_linePeople.begin(), _linePeople.end(), client);
    if (found != _linePeople.end()) {
        // Erasing closes the gap: those behind move up one index, so their computed positions
        // shift one step towards the start.
        _linePeople.erase(found);
    }
}

int WaitingLineComponent::GetIndexInLine(platform::ecs::Entity client) const {
    auto found = std::find(_linePeople.begin(), _linePeople.end(), client);
    return found == _linePeople.end() ? -1 : static_cast<int>(found - _linePeople.begin());
}

glm::vec3 WaitingLineComponent::GetPositionInLine(platform::ecs::Entity client) const {
    const int index = GetIndexInLine(client);
    const platform::SceneObject* start = lineStartAndStandDirection.Get();
    // Without a place in the line or a start object, the answer is this object's own position.
    if (index < 0 || start == nullptr) {
        return GetObject().GetTransform().Position();
    }
    const platform::Transform& transform = start->GetTransform();
    // Index 0 stands on the start point; with an offset of 1.5, index 2 stands 3 units along the
    // forward axis.
    return transform.Position() +
           transform.Forward() * linePeopleOffset * static_cast<float>(index);
}

glm::vec3 WaitingLineComponent::GetTargetRotation() const {
    const platform::SceneObject* look = linePeopleLookDirection.Get();
    return look != nullptr ? look->GetTransform().Forward() : GetObject().GetTransform().Forward();
}

}  // namespace Modules::ArcadeIdleMechanic
