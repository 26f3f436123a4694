#pragma once

#include "platform/ecs/systems.h"
#include "platform/ecs/world.h"

namespace Modules::MV::Pointers {

// During play: a show signal aims every locator arrow at the spot tagged with its id (with
// several such tags, the last one), or hides them all when no tag has the id; every arrow that
// is on turns towards its spot each frame.
class LocatorArrowProcessing final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    // Whether some tag has the id; every arrow is aimed at each such tag in turn.
    bool ShowAt(int id);
    void HideAll();

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signals = nullptr;
    platform::ecs::Filter* _arrows = nullptr;
    platform::ecs::Filter* _tags = nullptr;
    platform::ecs::Filter* _gamePlay = nullptr;
};

}  // namespace Modules::MV::Pointers
