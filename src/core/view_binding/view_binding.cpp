/*
 * Ties scene objects to entities in both directions: EntityRef on the object names the entity, and
 * SceneView on the entity points back to the object. An element binds at once through Spawn,
 * through a clone with Allocate, or on its next enable after BindWhenActive. Removing SceneView
 * takes the scene object with it.
 */
#include "core/view_binding/entity_ref.h"
#include "core/view_binding/scene_view.h"
#include "core/view_binding/view_element.h"
#include "platform/app/runtime.h"
#include "platform/scene/scene_object.h"

namespace Modules::Core {

platform::ecs::Entity FindEntityInParents(const platform::SceneObject* object) {
    if (object == nullptr) {
        return platform::ecs::NullEntity;
    }
    const EntityRef* found = object->GetComponentInParent<EntityRef>();
    return found != nullptr ? found->Entity : platform::ecs::NullEntity;
}

void ResetComponent(SceneView& view) {
    platform::SceneObject* object = view.SceneObject.Get();
    // Cleared before the destroy, so code that runs during it finds no object in the view; without
    // a runtime, clearing is all that happens.
    view = SceneView{};
    if (object != nullptr) {
        if (platform::Runtime* runtime = platform::Runtime::TryCurrent()) {
            runtime->Scenes().Destroy(*object);
        }
    }
}

void ViewElement::Spawn(platform::ecs::Entity entity, platform::ecs::World& world) {
    // Runs before the view components, so their EntityInit can already rely on the links set here.
    OnSpawn(entity, world);
    for (const auto& component : _components) {
        if (ViewComponent* view = component.Get()) {
            view->EntityInit(entity, world, true);
        }
    }
    if (platform::Runtime* runtime = platform::Runtime::TryCurrent()) {
        // The element is needed for one binding only; EntityRef stays on the object and keeps the
        // link.
        runtime->GetLifecycle().Destroy(*this);
    }
}

void ViewElement::Allocate(platform::ecs::Entity entity, platform::ecs::World& world) {
    platform::Runtime& runtime = platform::Runtime::Current();
    platform::SceneObject& clone = runtime.Scenes().Instantiate(GetObject(), GetObject().Parent());
    if (auto* element = clone.GetComponent<ViewElement>()) {
        // The clone's element is the one spawned and used up, so this one remains for further
        // copies.
        element->Spawn(entity, world);
    }
}

void ViewElement::BindWhenActive(platform::ecs::World& world,
                                 std::function<void(platform::ecs::Entity)> onEntity) {
    _pendingWorld = &world;
    _onPendingEntity = std::move(onEntity);
    OnWaitingForActivation(world);
}

void ViewElement::OnEnable() {
    platform::ecs::World* world = _pendingWorld;
    if (world == nullptr) {
        return;
    }
    // Cleared before anything else, so enabling the object again does not bind a second entity.
    _pendingWorld = nullptr;
    if (!platform::ecs::World::Exists(world) || IsDestroyed()) {
        return;  // the level it belonged to is gone
    }
    const platform::ecs::Entity entity = world->NewEntity();
    if (_onPendingEntity) {
        // Called before Spawn, so whatever the callback puts on the entity is there when the view
        // components initialise.
        _onPendingEntity(entity);
    }
    Spawn(entity, *world);
}

void ViewElement::OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) {
    platform::SceneObject& object = GetObject();
    object.AddComponent<EntityRef>().Entity = entity;
    SceneView& view = world.GetOrAdd<SceneView>(entity);
    view.SceneObject = platform::Ref<platform::SceneObject>(&object);
    view.Transform = &object.GetTransform();
}

}  // namespace Modules::Core
