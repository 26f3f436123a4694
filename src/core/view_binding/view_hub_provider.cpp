/*
 * Builds a new systems group on the given world, labelled with this object's name, and adds no
 * system to it.
 */
#include "core/view_binding/view_hub_provider.h"

namespace Modules::Core {

std::unique_ptr<platform::ecs::Systems> ViewHubProvider::GetSystems(platform::ecs::World& world,
                                                                    platform::ecs::Systems&,
                                                                    platform::ecs::Systems&) {
    return std::make_unique<platform::ecs::Systems>(world, Name());
}

}  // namespace Modules::Core
