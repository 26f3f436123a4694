#pragma once

#include <optional>

#include "platform/animation/animation_curve.h"
#include "platform/assets/object_template.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"
#include "platform/reflect/fields.h"

namespace Modules::MV::Shooting {

// A weapon's tuning: damage, rate of fire, reach, the bullet and its hit effect. Only the
// player's weapon gives its flight curve, to every bullet.
class WeaponConfig final : public platform::Object {
public:
    static constexpr float kMaxPushBackMod = 4.0f;

    float _damage = 0.0f;
    float _attackSpeed = 0.5f;  // shots per second
    float _attackDistance = 6.5f;
    float _bulletSpeed = 2.0f;
    platform::AnimationCurve _bulletFlyCurve;  // height share over the flight: 1 at the muzzle
    platform::AssetRef<platform::ObjectTemplate> _bulletTemplate;
    platform::AssetRef<platform::ObjectTemplate> _vfxHitTemplate;
    float _pushBackMod = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("_damage", _damage);
        v("_attackSpeed", _attackSpeed);
        v("_attackDistance", _attackDistance);
        v("_bulletSpeed", _bulletSpeed);
        v("_bulletFlyCurve", _bulletFlyCurve);
        v("_bulletTemplate", _bulletTemplate);
        v("_vfxHitTemplate", _vfxHitTemplate);
        v("_pushBackMod", _pushBackMod);
    }

    // The limits a designer sees: nothing below 0, the knock-back multiplier at most 4.
    std::optional<platform::reflect::FieldProblem> CheckRead() const;

    float damage() const { return _damage; }
    float attackSpeed() const { return _attackSpeed; }
    float attackDistance() const { return _attackDistance; }
    float bulletSpeed() const { return _bulletSpeed; }
    const platform::AnimationCurve& bulletFlyCurve() const { return _bulletFlyCurve; }
    const platform::AssetRef<platform::ObjectTemplate>& bulletTemplate() const {
        return _bulletTemplate;
    }
    const platform::AssetRef<platform::ObjectTemplate>& vfxHitTemplate() const {
        return _vfxHitTemplate;
    }
    float pushBackMod() const { return _pushBackMod; }
};

}  // namespace Modules::MV::Shooting
