#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/animation/animation_clip.h"
#include "platform/core/object.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_object.h"

namespace platform {

// One property that clips drive: the position, rotation, scale or active flag of an object, or
// the colour, alpha or fill of the component on it that takes them.
struct PoseTarget {
    Ref<SceneObject> object;
    Ref<SceneComponent> component;  // for colour, alpha and fill
    TrackProperty property = TrackProperty::Position;

    bool SameAs(const PoseTarget& other) const;
    // The property's value now, as a pose holds it: a rotation as a quaternion (x, y, z, w), the
    // active flag as 1 or 0, a colour as r, g, b, a, alpha and fill in the first number.
    glm::vec4 Read() const;
    // Sets the property; nothing happens once the object or component is gone.
    void Write(const glm::vec4& value) const;
};

// A value for each of a set of animated properties, as a blend samples and mixes them.
class AnimationPose {
public:
    // Sets the target's value, adding the target when it is new.
    void Set(const PoseTarget& target, const glm::vec4& value);
    // Adds the target with the value it has now, unless the pose holds it already.
    void Capture(const PoseTarget& target);
    // Null when the pose does not hold the target.
    const glm::vec4* Find(const PoseTarget& target) const;
    bool Empty() const { return _entries.empty(); }

    // Writes every value to its property.
    void Apply() const;

    // For each target of `to`: its value in `from` carried `weight` (0..1) of the way to its value
    // in `to`. Vectors, colours, alpha and fill mix linearly; rotations turn along the shorter
    // arc (spherical interpolation); the active flag takes the new value from the midpoint on.
    // A target `from` lacks keeps the value in `to`.
    static AnimationPose Blend(const AnimationPose& from, const AnimationPose& to, float weight);

private:
    struct Entry {
        PoseTarget target;
        glm::vec4 value;
    };

    std::vector<Entry> _entries;
};

}  // namespace platform
