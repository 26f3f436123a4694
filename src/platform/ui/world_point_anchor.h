#pragma once

#include <glm/glm.hpp>

#include "platform/core/object.h"
#include "platform/reflect/fields.h"
#include "platform/scene/scene_component.h"

namespace platform {

class SceneObject;
class RectTransform;
class CanvasGroup;

// Keeps a screen widget over a point of the 3D world (a label over a pad): after the cameras
// have moved each frame, the widget's rectangle is placed where the main camera sees the point.
// The target defaults to the nearest ancestor that is not part of the UI (the object that owns
// the label's canvas). Points behind the camera push the widget off screen.
// A widget that would leave the safe area or cover a HUD area fades out over `fadeTime` (in
// real time) through a fading group on its object, and fades back in once it is clear, so a
// label never sits over the wallet or is cut by the screen's edge.
class WorldPointAnchor final : public SceneComponent {
public:
    Ref<SceneObject> target;
    glm::vec3 worldOffset{0.0f};
    bool fadeWhenBlocked = true;
    float fadeTime = 0.15f;

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("worldOffset", worldOffset);
        v("fadeWhenBlocked", fadeWhenBlocked);
        v("fadeTime", fadeTime);
    }

    void OnEnable() override;
    void OnDisable() override;
    // Places the widget now (the camera hook calls it every frame, with the real frame time)
    // and moves its fade `deltaTime` seconds on.
    void Place(float deltaTime = 0.0f);
    // Whether the widget, where it is now, is cut by the safe area's edge or covers a HUD area.
    bool Blocked() const;

private:
    SceneObject* Target() const;
    void Fade(float deltaTime);
    // Blocked(), against the HUD as read once this frame, and only worked out again when the
    // widget, the safe area or the HUD moved since the last answer.
    bool BlockedNow();
    // Its own rectangle, its parent's and the fading group, looked up once and again only when
    // gone or when the object moves to another parent: every label asks each frame.
    RectTransform* OwnRect() const;
    RectTransform* ParentRect() const;
    void Reparented() const;

    int _hook = -1;
    mutable Ref<RectTransform> _rect;
    mutable Ref<RectTransform> _parentRect;
    mutable Ref<SceneObject> _autoTarget;
    mutable const SceneObject* _parent = nullptr;
    mutable Ref<CanvasGroup> _group;
    struct Checked {
        bool valid = false;
        glm::vec4 screen{0.0f};
        glm::vec4 safeArea{0.0f};
        unsigned long long hudVersion = 0;
        bool blocked = false;
    };
    Checked _checked;  // the last answer of BlockedNow and what it was worked out from
};

}  // namespace platform
