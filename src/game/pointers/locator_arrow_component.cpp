#include "game/pointers/locator_arrow_component.h"

#include "game/pointers/locator_arrow_components.h"

namespace Modules::MV::Pointers {

void LocatorArrowComponent::EntityInit(platform::ecs::Entity entity, platform::ecs::World& world,
                                       bool) {
    world.GetOrAdd<LocatorArrow>(entity).View = platform::Ref<LocatorArrowComponent>(this);
    GetObject().SetActive(_isActive);
}

void LocatorArrowComponent::Show(const platform::Ref<platform::SceneObject>& target) {
    _targetTr = target;
    GetObject().SetActive(true);
    _isActive = true;
}

void LocatorArrowComponent::Hide() {
    GetObject().SetActive(false);
    _isActive = false;
}

void LocatorArrowComponent::UpdateDir() {
    if (!_targetTr.WasSet()) {
        return;
    }
    const platform::SceneObject* target = _targetTr.Get();
    if (target == nullptr) {
        Hide();  // the tagged thing is gone: pointing at its old place would mislead
        return;
    }
    platform::Transform& own = GetObject().GetTransform();
    glm::vec3 way = target->GetTransform().Position() - own.Position();
    way.y = 0.0f;
    if (glm::dot(way, way) < 1e-8f) {
        return;  // standing on the spot: any direction is as good as the last one
    }
    own.SetForward(way);
}

}  // namespace Modules::MV::Pointers
