#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "game/pointers/target_pointer_components.h"
#include "platform/core/object.h"
#include "platform/ecs/systems.h"
#include "platform/render/render_components.h"

namespace Modules::MV::Pointers {

// During play, the nearest target of each kind to the player gets that kind's pointer: over the
// target when it is in view, inside the safe area's edge in its direction when it is not; every
// other target of the kind has its pointer hidden, and so has every disabled one (an emptied
// item source, an escaping civilian).
class VisualizerPointerProcessing final : public platform::ecs::IInitSystem,
                                          public platform::ecs::IRunSystem {
public:
    // How far a far pointer's icon keeps from the safe area's edge (pixels).
    static constexpr float EdgeMargin = 6.0f;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Init() override;
    void Run() override;

private:
    void Visualize(const glm::vec3& origin, PointerId kind);
    platform::ecs::Entity Nearest(const glm::vec3& origin, PointerId kind);
    void HideAll(platform::ecs::Filter& targets, PointerId kind);
    void Place(TargetPointerComponent& pointer);
    // The screen rectangles a far icon keeps off: the HUD's (read once a run, when a pointer
    // first needs them) and those of the far icons placed before it in the run.
    std::vector<glm::vec4>& Taken();

    static constexpr PointerId loops[] = {PointerId::Material, PointerId::Civilian};

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _players = nullptr;
    platform::ecs::Filter* _targets = nullptr;
    platform::ecs::Filter* _emptied = nullptr;
    platform::ecs::Filter* _disabled = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
    platform::Ref<platform::Camera> _camera;
    std::vector<glm::vec4> _taken;
    bool _takenRead = false;
};

}  // namespace Modules::MV::Pointers
