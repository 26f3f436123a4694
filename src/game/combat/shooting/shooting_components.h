#pragma once

#include <glm/glm.hpp>

#include "platform/assets/object_template.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"
#include "platform/ecs/entity.h"
#include "platform/scene/scene_object.h"

namespace Modules::MV::Shooting {

// A shooter and its weapon; TargetEnemy is the enemy it aims at (or the null entity).
struct ShootingUnit {
    float AttackDistance = 0.0f;
    float Damage = 0.0f;
    float BulletSpeed = 0.0f;
    float ReloadTime = 0.0f;  // seconds
    platform::AssetRef<platform::ObjectTemplate> VfxHitTemplate;
    float PushBackMod = 0.0f;
    platform::Ref<platform::SceneObject> ShootPointTransform;  // the muzzle
    platform::AssetRef<platform::ObjectTemplate> BulletTemplateRef;
    platform::ecs::Entity TargetEnemy;

    template <class V>
    void Fields(V& v) {
        v.State("AttackDistance", AttackDistance);
        v.State("Damage", Damage);
        v.State("BulletSpeed", BulletSpeed);
        v.State("ReloadTime", ReloadTime);
        v.State("PushBackMod", PushBackMod);
        v.State("TargetEnemy", TargetEnemy);
    }
};

// The shooter faces its target.
struct UnitIsAimed {};

// The weapon is reloading for TimeRemaining more seconds.
struct ShootingIsReloading {
    float TimeRemaining = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("TimeRemaining", TimeRemaining);
    }
};

// One-frame, on an entity of its own: fire one bullet of this shooter's weapon as it was when
// the shot was decided.
struct ShootSignal {
    Shooting::ShootingUnit ShootingUnit;
};

// A bullet in flight from StartPosition to TargetPosition, SpawnTime and FlyTime in seconds of
// game time.
struct Bullet {
    glm::vec3 StartPosition{0.0f};
    glm::vec3 TargetPosition{0.0f};
    platform::AssetRef<platform::ObjectTemplate> VfxHitTemplate;
    float PushBackMod = 0.0f;
    bool FriendlyBullet = false;
    float SpawnTime = 0.0f;
    float FlyTime = 0.0f;
    float Damage = 0.0f;

    template <class V>
    void Fields(V& v) {
        v.State("StartPosition", StartPosition);
        v.State("TargetPosition", TargetPosition);
        v.State("PushBackMod", PushBackMod);
        v.State("FriendlyBullet", FriendlyBullet);
        v.State("SpawnTime", SpawnTime);
        v.State("FlyTime", FlyTime);
        v.State("Damage", Damage);
    }
};

// A bullet hit the unit: the damage to take and how hard it is knocked back.
struct HittedTag {
    float Damage = 0.0f;
    float PushBackMod = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("Damage", Damage);
        v("PushBackMod", PushBackMod);
    }
};

// The unit is being knocked back along its facing, ForceValue units per second, for Time more
// seconds.
struct PushBackTag {
    float ForceValue = 0.0f;
    float Time = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("ForceValue", ForceValue);
        v("Time", Time);
    }
};

}  // namespace Modules::MV::Shooting
