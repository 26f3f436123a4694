#pragma once

#include <glm/glm.hpp>

#include "core/ecs_host/systems_provider.h"
#include "platform/core/object.h"
#include "platform/ecs/systems.h"
#include "platform/scene/scene_component.h"
#include "shared/currency/wallet.h"

namespace app::demo {

// Stand-ins for the game scene until level loading exists: a provider whose group binds every
// ViewElement of the game scene at start and logs the contacts and trigger entries it sees,
// and a component that gives a body a starting velocity.

// Binds every ViewElement in the loaded scenes to a new entity and asks for the gameplay
// screen when the group starts.
class BindSceneElementsSystem final : public platform::ecs::IInitSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Init() override;

private:
    platform::ecs::World* _world = nullptr;
};

// Logs "Demo: <name> hit <other name> (<entity>)" and "Demo: <name> triggered by ..." lines,
// and pays 10 into the player's wallet for every trigger entry of the gate.
class LogContactsSystem final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _collided = nullptr;
    platform::ecs::Filter* _triggered = nullptr;
    Modules::Shared::WalletsFacade* _wallets = nullptr;
};

class DemoSceneProvider final : public platform::Object, public Modules::Core::ISystemsProvider {
public:
    std::unique_ptr<platform::ecs::Systems> GetSystems(
        platform::ecs::World& world, platform::ecs::Systems& endFrame,
        platform::ecs::Systems& mainSystems) override;
};

// Sets its object's body moving when it starts.
class DemoPush final : public platform::SceneComponent {
public:
    glm::vec3 velocity{0.0f};

    template <class V>
    void Fields(V& v) {
        v("velocity", velocity);
    }
    void Start() override;
};

void RegisterDemoTypes();

}  // namespace app::demo
