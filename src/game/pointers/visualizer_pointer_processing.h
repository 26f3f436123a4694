#pragma once

#include <glm/glm.hpp>

#include "game/pointers/target_pointer_components.h"
#include "platform/core/object.h"
#include "platform/ecs/systems.h"
#include "platform/render/render_components.h"

namespace Modules::MV::Pointers {

// During play, the nearest target of each kind to the player gets that kind's pointer: over the
// target when it is in view, inside the screen's edge in its direction when it is not; every
// other target of the kind has its pointer hidden, and so has every emptied item source.
class VisualizerPointerProcessing final : public platform::ecs::IInitSystem,
                                          public platform::ecs::IRunSystem {
public:
    // How far inside the screen's edge a far pointer stays (world units along the way).
    static constexpr float EdgeInset = 0.6f;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Init() override;
    void Run() override;

private:
    void Visualize(const glm::vec3& origin, PointerId kind);
    platform::ecs::Entity Nearest(const glm::vec3& origin, PointerId kind);
    void Place(TargetPointerComponent& pointer, const glm::vec3& origin);

    static constexpr PointerId loops[] = {PointerId::Material, PointerId::Civilian};

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _players = nullptr;
    platform::ecs::Filter* _targets = nullptr;
    platform::ecs::Filter* _emptied = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::Ref<platform::Camera> _camera;
};

}  // namespace Modules::MV::Pointers
