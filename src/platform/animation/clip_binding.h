#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_pose.h"
#include "platform/core/object.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_object.h"

namespace platform {

// A clip's tracks resolved against one animated object: each track's target object and, for
// colour, alpha and fill, the component that takes the value. Tracks that cannot be resolved
// are reported and left out.
class ClipBinding {
public:
    using Report = std::function<void(const std::string& problem)>;

    ClipBinding() = default;
    ClipBinding(const AnimationClip& clip, SceneObject& root, const Report& report);

    // Sets every bound property to its value at `clipTime`.
    void Apply(float clipTime) const;
    // Puts the value of every bound property at `clipTime` into `pose`.
    void Sample(float clipTime, AnimationPose& pose) const;
    // Adds every bound property to `pose` with the value it has now (see AnimationPose::Capture).
    void Capture(AnimationPose& pose) const;

private:
    struct Bound {
        const ClipTrack* track = nullptr;
        PoseTarget target;
    };

    static std::string CheckKeys(const ClipTrack& track);
    static SceneComponent* FindTaker(const SceneObject& object, TrackProperty property);
    // The track's value at `clipTime` as a pose holds it (a rotation as a quaternion).
    static glm::vec4 PoseValue(const ClipTrack& track, float clipTime);

    std::vector<Bound> _bound;
};

}  // namespace platform
