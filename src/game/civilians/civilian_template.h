#pragma once

#include "core/view_binding/view_component.h"
#include "core/view_binding/view_element.h"
#include "game/civilians/civilians_config.h"
#include "platform/core/asset_ref.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV {

// The root of a captive civilian: it starts held captive with a copy of its config's tuning.
class CivilianTemplate final : public Core::ViewElement {
public:
    platform::AssetRef<CiviliansConfig> _civilianConfig;
    platform::Ref<platform::SceneObject> _textCanvas;
    // Has to be unique for each civilian inside one level.
    int uniqueIdOnLevel = 0;

    template <class V>
    void Fields(V& v) {
        ViewElement::Fields(v);
        v("_civilianConfig", _civilianConfig);
        v("_textCanvas", _textCanvas);
        v("uniqueIdOnLevel", uniqueIdOnLevel);
    }

protected:
    void OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) override;
};

// Names the civilian's reward object, a resource source that waits hidden until the rescue.
class ResourceSourceRefViewComponent final : public Core::ViewComponent {
public:
    platform::Ref<platform::SceneObject> _resourceSourceObject;

    template <class V>
    void Fields(V& v) {
        v("_resourceSourceObject", _resourceSourceObject);
    }

    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;
};

}  // namespace Modules::MV
