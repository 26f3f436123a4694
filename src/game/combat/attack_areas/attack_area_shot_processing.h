#pragma once

#include <glm/glm.hpp>

#include "platform/ecs/systems.h"

namespace Modules::MV::Shooting::AttackAreas {

struct AttackArea;

// Lands area attacks: every living enemy inside the circle is hit (its damage added to what else
// hits it this frame) and, for a push, knocked back for longer and harder; then the marker
// bursts. Runs in every state.
class AttackAreaShotProcessing final : public platform::ecs::IRunSystem {
public:
    // Beyond a cone owner, the gap to the near edge of its circle.
    static constexpr float ConeOffset = 0.6f;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

    // Whether `point` lies in the area, on the ground plane: the circle of `radius` around
    // `pivot`, moved `radius + ConeOffset` along the ground part of `direction` (a zero direction
    // keeps it on the pivot). The rim counts as inside.
    static bool IsInArea(const glm::vec3& pivot, const glm::vec3& direction, float radius,
                         const glm::vec3& point);

private:
    void ApplyAreaDamage(const AttackArea& area);
    void Hit(platform::ecs::Entity enemy, const AttackArea& area);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _landing = nullptr;
    platform::ecs::Filter* _enemies = nullptr;
};

}  // namespace Modules::MV::Shooting::AttackAreas
