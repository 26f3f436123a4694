#pragma once

#include "core/view_binding/view_component.h"
#include "platform/core/object.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::Pointers {

// A world-space arrow (usually on the ground around the hero) that guidance turns on and aims
// at a tagged spot. Its object is shown exactly while it is active.
class LocatorArrowComponent final : public Core::ViewComponent {
public:
    int _id = 0;             // designer's label; the arrows are aimed all together
    bool _isActive = false;  // shown at start

    template <class V>
    void Fields(V& v) {
        v("_id", _id);
        v("_isActive", _isActive);
        v.State("_targetTr", _targetTr);
    }

    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;

    void Show(const platform::Ref<platform::SceneObject>& target);
    void Hide();
    // Turns the arrow about the vertical axis so that its forward axis points at the target
    // (a ground arrow stays flat); an arrow whose target has gone hides.
    void UpdateDir();

    int Id() const { return _id; }
    bool IsActive() const { return _isActive; }
    const platform::SceneObject* Target() const { return _targetTr.Get(); }

private:
    platform::Ref<platform::SceneObject> _targetTr;
};

}  // namespace Modules::MV::Pointers
