#include "platform/scene/scene_component.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace platform {

Transform& SceneComponent::GetTransform() const {
    return _owner->GetTransform();
}

void SceneComponent::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    if (_owner == nullptr || IsDestroyed()) {
        return;
    }
    Scene* scene = _owner->GetScene();
    if (scene == nullptr || !_awoken || !_owner->ActiveInHierarchy()) {
        return;
    }
    if (enabled) {
        scene->GetLifecycle().Enable(*this);
    } else {
        scene->GetLifecycle().Disable(*this);
    }
}

std::string SceneComponent::TypeName() const {
    return reflect::TypeRegistry::NameOf(*this);
}

}  // namespace platform
