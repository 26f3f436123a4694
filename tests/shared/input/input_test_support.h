#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "core/ecs_host/systems_provider.h"
#include "platform/ecs/systems.h"
#include "platform/ecs/world.h"
#include "platform/input/input.h"
#include "support/runtime_fixture.h"

namespace shared_test {

// A world whose main group holds the groups of the given providers, in order, and then an
// end-of-frame group, the way the ECS host builds it. Step() runs an engine frame (which applies
// the queued pointer events) and then the systems.
class SystemsFixture : public testing_support::RuntimeFixture {
protected:
    void Build(std::initializer_list<Modules::Core::ISystemsProvider*> providers) {
        Run();
        auto endFrameGroup = std::make_unique<platform::ecs::Systems>(world, "EndFrame");
        endFrame = endFrameGroup.get();
        for (Modules::Core::ISystemsProvider* provider : providers) {
            main.Add(provider->GetSystems(world, *endFrame, main));
        }
        main.Add(std::move(endFrameGroup));
        main.Init();
    }
    void Step(float dt = 1.0f / 60.0f) {
        Frame(dt);
        main.Run();
    }
    void Pointer(platform::PointerEvent::Type type, glm::vec2 position) {
        Run().GetInput().Queue({type, position});
    }
    void Down(glm::vec2 position) { Pointer(platform::PointerEvent::Type::Down, position); }
    void Move(glm::vec2 position) { Pointer(platform::PointerEvent::Type::Move, position); }
    void Up(glm::vec2 position) { Pointer(platform::PointerEvent::Type::Up, position); }
    template <class T>
    size_t Count() {
        return world.GetPool<T>().Count();
    }

    platform::ecs::World world{"Shared"};
    platform::ecs::Systems main{world, "UpdateSystems"};
    platform::ecs::Systems* endFrame = nullptr;
};

}  // namespace shared_test
