/*
 * Links scene objects to ECS entities and reports the contacts those entities receive.
 * BindSceneElementsSystem does its work once in Init, giving view elements their entities, while
 * LogContactsSystem reads contact components on each run and turns entities back into object names
 * through SceneView. DemoSceneProvider supplies the group that holds the logging system, and
 * DemoPush sets a body moving when it starts.
 */
#include "app/demo/demo_scene.h"

#include "core/physics_events/physics_events.h"
#include "core/view_binding/scene_view.h"
#include "core/view_binding/view_element.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "platform/physics/physics_body.h"
#include "platform/reflect/json_writer.h"
#include "platform/reflect/type_registry.h"
#include "ui_screens/ui_components.h"

namespace app::demo {

using Modules::Core::Collidied;
using Modules::Core::SceneView;
using Modules::Core::Triggered;
using Modules::Core::ViewElement;

namespace {

// Gives "nothing" for a dead entity, one without a SceneView, or one whose scene object is gone.
// Liveness is tested first, so components are looked up only on a live entity.
std::string NameOf(platform::ecs::World& world, platform::ecs::Entity entity) {
    if (world.IsAlive(entity) && world.Has<SceneView>(entity)) {
        if (platform::SceneObject* object = world.Get<SceneView>(entity).SceneObject.Get()) {
            return object->Name();
        }
    }
    return "nothing";
}

}  // namespace

void BindSceneElementsSystem::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
}

void BindSceneElementsSystem::Init() {
    std::vector<ViewElement*> elements;
    for (platform::Scene* scene : platform::Runtime::Current().Scenes().LoadedScenes()) {
        for (const auto& root : scene->Roots()) {
            for (ViewElement* element : root->GetComponentsInChildren<ViewElement>()) {
                elements.push_back(element);
            }
        }
    }
    // Spawning waits until the walk is over, so whatever Spawn changes in a scene cannot disturb
    // the loops over roots and children.
    for (ViewElement* element : elements) {
        element->Spawn(_world->NewEntity(), *_world);
    }
    platform::Log::Info("Demo: bound " + std::to_string(elements.size()) + " scene elements");
    _world->Add<Modules::UI::ShowScreenTag>(_world->NewEntity()) = Modules::UI::ShowScreenTag{0, 0};
}

void LogContactsSystem::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _collided = &resolver.Filter<Collidied>().End();
    _triggered = &resolver.Filter<Triggered>().End();
    // The wallets are optional: Run checks for null before paying and logs the contacts either
    // way.
    _wallets = resolver.TryInject<Modules::Shared::WalletsFacade>();
}

void LogContactsSystem::Run() {
    for (platform::ecs::Entity entity : *_collided) {
        // The other entity may already be dead here; NameOf copes with that, and the printed
        // entity still identifies it.
        platform::ecs::Entity other = _world->Get<Collidied>(entity).Other;
        platform::Log::Info("Demo: " + NameOf(*_world, entity) + " hit " + NameOf(*_world, other) +
                            " (" + platform::reflect::EntityToString(other) + ")");
    }
    for (platform::ecs::Entity entity : *_triggered) {
        platform::ecs::Entity other = _world->Get<Triggered>(entity).Other;
        // The gate is recognised by its object's name, so renaming that object stops the payment.
        // Each matching entity pays separately: with 30 in the wallet, two of them in one run
        // leave 50.
        if (_wallets != nullptr && NameOf(*_world, entity) == "Gate") {
            _wallets->Player().SetAmount(_wallets->Player().Amount() + 10);
        }
        platform::Log::Info("Demo: " + NameOf(*_world, entity) + " triggered by " +
                            NameOf(*_world, other) + " (" +
                            platform::reflect::EntityToString(other) + ")");
    }
}

std::unique_ptr<platform::ecs::Systems> DemoSceneProvider::GetSystems(platform::ecs::World& world,
                                                                      platform::ecs::Systems&,
                                                                      platform::ecs::Systems&) {
    auto group = std::make_unique<platform::ecs::Systems>(world, Name());
    group->Add<LogContactsSystem>();
    return group;
}

void DemoPush::Start() {
    // An object without a physics body is left alone.
    if (auto* body = GetObject().GetComponent<platform::PhysicsBody>()) {
        body->SetVelocity(velocity);
    }
}

void RegisterDemoTypes() {
    platform::reflect::TypeRegistry::Register<DemoSceneProvider>("DemoSceneProvider");
    platform::reflect::TypeRegistry::Register<DemoPush>("DemoPush");
}

}  // namespace app::demo
