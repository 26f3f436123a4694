#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/ecs/systems.h"
#include "platform/ecs/world.h"
#include "platform/scene/scene_component.h"

namespace app::demo {

// A stand-in scene until the real boot exists: a spinning object and a small ECS world whose
// entities drift, so runs and dumps have something to show.

struct DemoPosition {
    glm::vec3 value{0.0f};
    template <class V>
    void Fields(V& v) {
        v("value", value);
    }
};

struct DemoVelocity {
    glm::vec3 value{0.0f};
    template <class V>
    void Fields(V& v) {
        v("value", value);
    }
};

// Moves DemoPosition by DemoVelocity each run.
class DemoMoveSystem final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::Filter* _moving = nullptr;
    platform::ecs::Pool<DemoPosition>* _positions = nullptr;
    platform::ecs::Pool<DemoVelocity>* _velocities = nullptr;
};

// Owns a world with `entityCount` drifting entities and runs its group every frame.
class DemoWorld final : public platform::SceneComponent {
public:
    int entityCount = 3;
    float speed = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("entityCount", entityCount);
        v("speed", speed);
    }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    std::unique_ptr<platform::ecs::World> _world;
    std::unique_ptr<platform::ecs::Systems> _systems;
};

// Turns its object about the up axis.
class Rotator final : public platform::SceneComponent {
public:
    float degreesPerSecond = 90.0f;

    template <class V>
    void Fields(V& v) {
        v("degreesPerSecond", degreesPerSecond);
    }

    void Update() override;
};

void RegisterDemoTypes();

}  // namespace app::demo
