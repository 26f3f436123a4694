/*
 * Holds player settings as public fields with defaults, which Fields hands to a visitor by name
 * and code reads through const getters. The getters convert whole-number health values to float
 * and resolve the weapon reference, and return the rest as stored.
 */
#pragma once

#include "game/combat/shooting/weapon_config.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"

namespace Modules::MV::Player {

// The player's tuning: health, movement, weapons, unsafe zones and the level goal.
class PlayerConfig final : public platform::Object {
public:
    int _health = 100;
    // Whole points per second, read by HealthRestoreProcessing for every regenerating unit, not
    // just the player. With 2, a unit missing 10 points needs about 5 seconds; 0 turns
    // regeneration off.
    int _healthRestorePerSecond = 2;
    float _movementSpeed = 4.0f;
    float _rotateSpeed = 4.0f;
    float _aimRotateSpeed = 10.0f;
    platform::AssetRef<Shooting::WeaponConfig>
        _weaponConfig;                                       // its flight curve shapes every bullet
    // Held as the general object type and without a getter, so a reader has to use the field
    // itself and cast it to the concrete config.
    platform::AssetRef<platform::Object> _attackAreaConfig;  // an area-attack config
    float _timeSpentInUnsafeZone = 8.0f;
    float _warningDistanceUnsafeZone = 4.0f;
    float _weaponReloadMod = 0.5f;
    int _saveCivilianCount = 0;
    // Paid into the round's reward when the level's civilians are all rescued.
    int _levelCompleteReward = 0;

    // A visitor sees only what is listed here, under the given string, so a new setting needs an
    // entry as well as its field. The method is not const, which leaves the visitor free to write
    // values too.
    template <class V>
    void Fields(V& v) {
        v("_health", _health);
        v("_healthRestorePerSecond", _healthRestorePerSecond);
        v("_movementSpeed", _movementSpeed);
        v("_rotateSpeed", _rotateSpeed);
        v("_aimRotateSpeed", _aimRotateSpeed);
        v("_weaponConfig", _weaponConfig);
        v("_attackAreaConfig", _attackAreaConfig);
        v("_timeSpentInUnsafeZone", _timeSpentInUnsafeZone);
        v("_warningDistanceUnsafeZone", _warningDistanceUnsafeZone);
        v("_weaponReloadMod", _weaponReloadMod);
        v("_saveCivilianCount", _saveCivilianCount);
        v("_levelCompleteReward", _levelCompleteReward);
    }

    // Converted because Health and its maximum work in float.
    float health() const { return static_cast<float>(_health); }
    float healthRestorePerSecond() const { return static_cast<float>(_healthRestorePerSecond); }
    float movementSpeed() const { return _movementSpeed; }
    float rotateSpeed() const { return _rotateSpeed; }
    float aimRotateSpeed() const { return _aimRotateSpeed; }
    // The pointer comes straight from the asset reference, so callers must be ready for null when
    // no config is set.
    Shooting::WeaponConfig* weaponConfig() const { return _weaponConfig.Get(); }
    float timeSpentInUnsafeZone() const { return _timeSpentInUnsafeZone; }
    float warningDistanceUnsafeZone() const { return _warningDistanceUnsafeZone; }
    float weaponReloadMod() const { return _weaponReloadMod; }
    int saveCivilianCount() const { return _saveCivilianCount; }
    int levelCompleteReward() const { return _levelCompleteReward; }
};

}  // namespace Modules::MV::Player
