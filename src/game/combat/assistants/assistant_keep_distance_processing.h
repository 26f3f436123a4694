#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/ecs/systems.h"

namespace Modules::MV::PlayerAssistants {

// Keeps the allies from crowding: one closer than KEEP_DISTANCE_MIN to the player (or to an
// ally handled before it) pauses following and steps away to KEEP_DISTANCE_MAX from it along
// the line through both; once it is far enough again it follows again.
class AssistantKeepDistanceProcessing final : public platform::ecs::IRunSystem {
public:
    static constexpr float KEEP_DISTANCE_MIN = 1.3f;
    static constexpr float KEEP_DISTANCE_MAX = 3.8f;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void KeepDistance(platform::ecs::Entity unit, const glm::vec3& playerPosition);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::ecs::Filter* _units = nullptr;
    platform::ecs::Filter* _players = nullptr;
    std::vector<glm::vec3> _positions;  // of the units handled so far for this player
};

}  // namespace Modules::MV::PlayerAssistants
