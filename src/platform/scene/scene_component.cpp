/*
 * Passes enable changes on to the lifecycle and numbers the component classes. The default frame
 * hooks use that number to report that their class lacks the hook. Numbers come from one table
 * shared by the process and guarded by a mutex; each component then caches its own.
 */
#include "platform/scene/scene_component.h"

#include <mutex>
#include <unordered_map>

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
    // The flag changes even where the returns below skip the lifecycle, as for a component on an
    // inactive object.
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

void SceneComponent::Update() {
    Lifecycle::NoteClassLacks(ClassKey(), Lifecycle::FrameHook::Update);
}
void SceneComponent::FixedUpdate() {
    Lifecycle::NoteClassLacks(ClassKey(), Lifecycle::FrameHook::FixedUpdate);
}
void SceneComponent::LateUpdate() {
    Lifecycle::NoteClassLacks(ClassKey(), Lifecycle::FrameHook::LateUpdate);
}

int SceneComponent::LearnClassKey() const {
    // typeid gives the dynamic type, so the key names the most derived class even though this code
    // sits in the base.
    _classKey = detail::ClassKeyOf(typeid(*this));
    return _classKey;
}

namespace detail {
namespace {

struct ClassKeys {
    std::mutex mutex;
    std::unordered_map<const std::type_info*, int> byType;
    std::vector<const std::type_info*> types;  // by key
};

ClassKeys& Keys() {
    static ClassKeys keys;
    return keys;
}

}  // namespace

int ClassKeyOf(const std::type_info& type) {
    // Keyed by the type_info's address: a class that ever had two of them would get two keys,
    // each with correct answers of its own.
    ClassKeys& keys = Keys();
    std::lock_guard lock(keys.mutex);
    // The table size is the next free key: with two types known, a third gets 2 and lands at index
    // 2. A known type keeps its key.
    auto [found, added] = keys.byType.try_emplace(&type, static_cast<int>(keys.types.size()));
    if (added) {
        keys.types.push_back(&type);
    }
    return found->second;
}

bool IsWholeObject(const SceneComponent& component) {
    // Fetched before locking, because ClassKey may call ClassKeyOf, which takes the same
    // non-recursive mutex.
    const int key = component.ClassKey();
    ClassKeys& keys = Keys();
    std::lock_guard lock(keys.mutex);
    return keys.types[static_cast<size_t>(key)] == &typeid(component);
}

}  // namespace detail

}  // namespace platform
