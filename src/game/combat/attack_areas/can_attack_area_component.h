#pragma once

#include <glm/glm.hpp>

#include "core/view_binding/view_component.h"
#include "game/combat/attack_areas/attack_area_visual.h"
#include "game/combat/ultimates/ultimate_config.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"
#include "platform/ecs/entity.h"
#include "platform/render/render_components.h"

namespace Modules::MV::Shooting::AttackAreas {

// Makes its unit able to fire an area attack: writes AttackArea from the ultimate's config, and
// turns the finger's position into the aim and its marker.
class CanAttackAreaComponent final : public Core::ViewComponent {
public:
    platform::AssetRef<Ultimates::UltimateConfig> _config;
    platform::Ref<AttackAreaVisual> _attackAreaVisual;

    template <class V>
    void Fields(V& v) {
        v("_config", _config);
        v("_attackAreaVisual", _attackAreaVisual);
        v.State("_entity", _entity);
        v.State("_direction", _direction);
        v.State("_position", _position);
    }

    void EntityInit(platform::ecs::Entity entity, platform::ecs::World& world, bool) override;

    void OnStartAim();
    void CancelAim();
    // Reads the pointer and writes the aim: for a circle the ground point under the finger at
    // the owner's height (direction zero), for a cone the owner's position and the way to the
    // finger along the ground. The marker follows.
    void OnAiming(glm::vec3& direction, glm::vec3& position);
    void SetScale(float scale);
    void OnAreaPrepareAttack(float animationTime, const glm::vec3& direction,
                             const glm::vec3& position);
    void OnAttackEnded();

    // Where the ray meets the horizontal plane at `height`; false when it never does (a ray
    // parallel to the plane or pointing away from it).
    static bool GetPointAtHeight(const platform::Ray& ray, float height, glm::vec3& point);

private:
    AttackAreaVisual* Visual() const { return _attackAreaVisual.Get(); }
    glm::vec3 OwnerPosition() const;

    platform::ecs::Entity _entity;
    platform::Ref<platform::Camera> _camera;
    glm::vec3 _direction{0.0f};
    glm::vec3 _position{0.0f};
};

}  // namespace Modules::MV::Shooting::AttackAreas
