#pragma once

#include <glm/glm.hpp>

#include "arcade_mechanic/resources/inventory_component.h"
#include "platform/core/object.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_object.h"

namespace Modules::ArcadeIdleMechanic {

// Shows its label ("MAX" over the carrier) while the inventory holds all it can carry, with a
// short pop when it appears, so a player knows why nothing more flies onto the back.
class StackFullLabel final : public platform::SceneComponent {
public:
    platform::Ref<InventoryComponent> _inventory;
    platform::Ref<platform::SceneObject> _label;
    float _popScale = 1.3f;
    float _popTime = 0.2f;

    template <class V>
    void Fields(V& v) {
        v("_inventory", _inventory);
        v("_label", _label);
        v("_popScale", _popScale);
        v("_popTime", _popTime);
    }

    void Start() override;
    void LateUpdate() override;
    // Whether the inventory has a limit and is at it.
    bool IsFull() const;

private:
    void Show(bool shown);

    bool _shown = false;
    glm::vec3 _normalScale{1.0f};
};

}  // namespace Modules::ArcadeIdleMechanic
