#pragma once

#include "core/ecs_host/systems_provider.h"
#include "platform/core/asset_ref.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_object.h"
#include "ui_screens/screens_collection.h"

namespace Modules::UI {

// The screen framework's provider: the group "UICore" (removal of ScreenUpdateTag, then the
// screen switching); registers UIUpdate as one-frame at the end of the frame.
class UICoreSystemsProvider final : public platform::SceneComponent, public Core::ISystemsProvider {
public:
    platform::Ref<platform::SceneObject> _uiRoot;
    platform::AssetRef<ScreensCollection> _screens;

    template <class V>
    void Fields(V& v) {
        v("_uiRoot", _uiRoot);
        v("_screens", _screens);
    }

    std::unique_ptr<platform::ecs::Systems> GetSystems(
        platform::ecs::World& world, platform::ecs::Systems& endFrame,
        platform::ecs::Systems& mainSystems) override;
};

}  // namespace Modules::UI
