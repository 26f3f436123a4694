#pragma once

#include "core/view_binding/view_component.h"
#include "core/view_binding/view_element.h"
#include "game/combat/shooting/weapon_config.h"
#include "platform/core/asset_ref.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::Shooting {

// Makes its unit a shooter with the weapon of _weaponConfig, firing from _shootPointTransform.
class CanShootComponent final : public Core::ViewComponent {
public:
    platform::AssetRef<WeaponConfig> _weaponConfig;
    platform::Ref<platform::SceneObject> _shootPointTransform;

    template <class V>
    void Fields(V& v) {
        v("_weaponConfig", _weaponConfig);
        v("_shootPointTransform", _shootPointTransform);
    }
    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;
};

// The root of a bullet's template; each shot clones it and binds the clone to a new entity.
class BulletTemplate final : public Core::ViewElement {
protected:
    void OnSpawn(platform::ecs::Entity entity, platform::ecs::World& world) override;
};

}  // namespace Modules::MV::Shooting
