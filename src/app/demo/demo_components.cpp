/*
 * Runs a small ECS world inside a scene component and spins an object. Enabling DemoWorld builds
 * the world, its system group and the entities; Update then runs the group, whose system advances
 * positions by velocity times frame time.
 */
#include "app/demo/demo_components.h"

#include "platform/app/time.h"
#include "platform/core/math.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/transform.h"

namespace app::demo {

void DemoMoveSystem::Resolve(platform::ecs::Resolver& resolver) {
    _moving = &resolver.Filter<DemoPosition>().Inc<DemoVelocity>().End();
    _positions = &resolver.GetPool<DemoPosition>();
    _velocities = &resolver.GetPool<DemoVelocity>();
}

void DemoMoveSystem::Run() {
    const float dt = platform::Time::DeltaTime();
    for (platform::ecs::Entity entity : *_moving) {
        _positions->Get(entity).value += _velocities->Get(entity).value * dt;
    }
}

void DemoWorld::OnEnable() {
    _world = std::make_unique<platform::ecs::World>("Demo");
    _systems = std::make_unique<platform::ecs::Systems>(*_world, "DemoSystems");
    _systems->Add<DemoMoveSystem>();
    // With the defaults, 3 entities start at x = 0, 1 and 2 and drift along +z at 1 unit per
    // second.
    for (int i = 0; i < entityCount; ++i) {
        platform::ecs::Entity entity = _world->NewEntity();
        _world->Add<DemoPosition>(entity).value = {static_cast<float>(i), 0.0f, 0.0f};
        _world->Add<DemoVelocity>(entity).value = {0.0f, 0.0f, speed};
    }
    _systems->Init();
}

void DemoWorld::Update() {
    if (_systems) {
        _systems->Run();
    }
}

void DemoWorld::OnDisable() {
    if (_systems) {
        _systems->Destroy();
    }
    // The group was built on the world, so it is released first.
    _systems.reset();
    _world.reset();
}

void Rotator::Update() {
    platform::Transform& transform = GetTransform();
    // Multiplying on the left turns about the parent's y axis; at 90 degrees per second, a 0.5 s
    // frame adds 45 degrees.
    glm::quat turn = platform::QuatFromEuler({0.0f, degreesPerSecond * platform::Time::DeltaTime(), 0.0f});
    transform.SetLocalRotation(turn * transform.LocalRotation());
}

void RegisterDemoTypes() {
    platform::reflect::TypeRegistry::Register<DemoWorld>("DemoWorld");
    platform::reflect::TypeRegistry::Register<Rotator>("Rotator");
}

}  // namespace app::demo
