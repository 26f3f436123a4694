/*
 * Holds a zone's queue together with the scene objects that lay it out. Positions are not stored
 * but computed from the current index on each call, so a caller has to ask again after someone
 * ahead has left.
 */
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "core/view_binding/view_component.h"
#include "platform/ecs/entity.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

// The waiting line in front of a zone: clients in order, index 0 at the head, standing
// `linePeopleOffset` apart along the forward axis of `lineStartAndStandDirection`.
class WaitingLineComponent final : public Core::ViewComponent {
public:
    platform::Ref<platform::SceneObject> lineStartAndStandDirection;
    // May be empty: GetTargetRotation then uses this object's own forward axis.
    platform::Ref<platform::SceneObject> linePeopleLookDirection;
    // Multiplied by the index, so 0 would put everyone on the start point.
    float linePeopleOffset = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("lineStartAndStandDirection", lineStartAndStandDirection);
        v("linePeopleLookDirection", linePeopleLookDirection);
        v("linePeopleOffset", linePeopleOffset);
        v.State("_linePeople", _linePeople);
    }

    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;

    bool Has(platform::ecs::Entity client) const;
    void AddToLine(platform::ecs::Entity client);
    void Remove(platform::ecs::Entity client);
    // Gives -1 for a client that is not in the line, which Has relies on.
    int GetIndexInLine(platform::ecs::Entity client) const;
    glm::vec3 GetPositionInLine(platform::ecs::Entity client) const;
    // The result is a forward direction vector, not a set of angles.
    glm::vec3 GetTargetRotation() const;
    int Size() const { return static_cast<int>(_linePeople.size()); }

private:
    std::vector<platform::ecs::Entity> _linePeople;
};

}  // namespace Modules::ArcadeIdleMechanic
