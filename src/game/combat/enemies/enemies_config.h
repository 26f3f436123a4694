/*
 * Holds the designer data for enemy kinds and the text names of those kinds. EnemiesConfig maps an
 * EnemyType to an EnemyParameter, which spawning reads for its template and which the Enemy
 * component carries for the combat systems. The Fields methods pair each value with the key it is
 * stored under.
 */
#pragma once

#include <stdexcept>
#include <string>

#include "platform/assets/object_template.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"
#include "platform/reflect/fields.h"
#include "shared/serializable_dictionary/editor_serialized_dictionary.h"

namespace Modules::MV::Enemies {

// The numbers are explicit and leave a gap between 2 and 10, so a cast from int can give a value
// with no enumerator.
enum class EnemyType {
    EnemySlow = 0,
    EnemyFast = 1,
    EnemyBigGuy = 2,
    DarkEnemySlow = 10,
    DarkEnemyFast = 11,
    DarkEnemyBigGuy = 12
};

// What one kind of enemy is and how it fights.
struct EnemyParameter {
    EnemyType _enemyType = EnemyType::EnemySlow;
    platform::AssetRef<platform::ObjectTemplate> _spawnedTemplate;
    // May be empty: the enemy then dies without an effect.
    platform::AssetRef<platform::ObjectTemplate> _deathVfxTemplate;
    int _health = 100;
    float _movementSpeed = 2.0f;
    int _damage = 10;
    // Blows per second: 2 gives a reload of 0.5 s, and 0 or less gives a reload so long that no
    // blow comes.
    float _attackSpeed = 1.0f;
    // Measured between the two objects' positions; EnemyAttackProcessing adds its
    // DistanceThreshold on top.
    float _attackDistance = 1.0f;
    // Seconds; at 0 or less a hit causes no knock-back.
    float _pushBackTime = 0.2f;
    // Multiplied by the hit's own PushBackMod.
    float _pushBackForce = 4.0f;

    template <class V>
    void Fields(V& v) {
        v("_enemyType", _enemyType);
        v("_spawnedTemplate", _spawnedTemplate);
        v("_deathVfxTemplate", _deathVfxTemplate);
        v("_health", _health);
        v("_movementSpeed", _movementSpeed);
        v("_damage", _damage);
        v("_attackSpeed", _attackSpeed);
        v("_attackDistance", _attackDistance);
        v("_pushBackTime", _pushBackTime);
        v("_pushBackForce", _pushBackForce);
    }
    EnemyType enemyType() const { return _enemyType; }
    int health() const { return _health; }
    float movementSpeed() const { return _movementSpeed; }
    int damage() const { return _damage; }
    float attackSpeed() const { return _attackSpeed; }
    float attackDistance() const { return _attackDistance; }
    float pushBackTime() const { return _pushBackTime; }
    float pushBackForce() const { return _pushBackForce; }
};

using EnemyParameters = Shared::EditorSerializedDictionary<EnemyType, EnemyParameter>;

// The enemy kinds of the game.
class EnemiesConfig final : public platform::Object {
public:
    // Get searches by the dictionary key and doesn't compare it with the _enemyType inside the
    // value.
    EnemyParameters _enemyParameters;

    template <class V>
    void Fields(V& v) {
        v("_enemyParameters", _enemyParameters);
    }
    // Raises std::out_of_range naming the type when the config lacks it.
    const EnemyParameter& Get(EnemyType type) const;
};

}  // namespace Modules::MV::Enemies

template <>
struct platform::reflect::EnumEntries<Modules::MV::Enemies::EnemyType> {
    using E = Modules::MV::Enemies::EnemyType;
    // EnumName depends on these rows, so a new enumerator needs one here to appear by name in
    // messages.
    static constexpr std::pair<E, const char*> entries[] = {
        {E::EnemySlow, "EnemySlow"},         {E::EnemyFast, "EnemyFast"},
        {E::EnemyBigGuy, "EnemyBigGuy"},     {E::DarkEnemySlow, "DarkEnemySlow"},
        {E::DarkEnemyFast, "DarkEnemyFast"}, {E::DarkEnemyBigGuy, "DarkEnemyBigGuy"}};
};
