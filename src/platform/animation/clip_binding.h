#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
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

private:
    struct Bound {
        const ClipTrack* track = nullptr;
        Ref<SceneObject> object;
        Ref<SceneComponent> component;  // for colour, alpha and fill
    };

    static std::string CheckKeys(const ClipTrack& track);
    static SceneComponent* FindTaker(const SceneObject& object, TrackProperty property);
    static void ApplyTrack(const Bound& bound, float clipTime);

    std::vector<Bound> _bound;
};

}  // namespace platform
