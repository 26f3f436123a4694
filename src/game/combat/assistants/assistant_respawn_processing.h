#pragma once

#include "platform/ecs/systems.h"

namespace Modules::MV::PlayerAssistants {

// Stands the allies up on a respawn signal (at level start, after a won wave, after the player
// respawned): full health, collider and agent on again, gathered at a point beside the player
// unless they stay where they lie, with the respawn effect unless it is left out. A signal waits
// until there is an ally to stand up.
class AssistantRespawnProcessing final : public platform::ecs::IInitSystem,
                                         public platform::ecs::IRunSystem {
public:
    static constexpr float GATHERING_RADIUS = 1.5f;
    static constexpr float RESPAWN_VFX_LIFETIME = 3.0f;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Init() override;
    void Run() override;

private:
    void StandUp(platform::ecs::Entity assistant, const glm::vec3* gatheringPoint, bool vfx);
    void PlayRespawnVfx(platform::ecs::Entity assistant, const glm::vec3& position);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _signals = nullptr;
    platform::ecs::Filter* _assistants = nullptr;
    platform::ecs::Filter* _players = nullptr;
};

}  // namespace Modules::MV::PlayerAssistants
