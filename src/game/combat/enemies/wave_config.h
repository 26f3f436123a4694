#pragma once

#include <vector>

#include "game/combat/enemies/enemies_config.h"
#include "platform/core/object.h"

namespace Modules::MV::Enemies {

// One enemy of a group: when (after the previous one of its group), where and what.
struct WaveEnemyParameter {
    float delayStart = 0.0f;
    int spawnPointId = 0;
    EnemyType enemyType = EnemyType::EnemySlow;

    template <class V>
    void Fields(V& v) {
        v("delayStart", delayStart);
        v("spawnPointId", spawnPointId);
        v("enemyType", enemyType);
    }
};

// One group of a wave, released delayStart seconds after the previous group (or the start).
struct WaveParameter {
    float delayStart = 0.0f;
    std::vector<WaveEnemyParameter> enemies;

    template <class V>
    void Fields(V& v) {
        v("delayStart", delayStart);
        v("enemies", enemies);
    }
};

// A wave's content: the enemies standing around its centre before the fight and its groups.
class WaveConfig final : public platform::Object {
public:
    std::vector<EnemyType> _preSpawnEnemies;
    std::vector<WaveParameter> _waves;

    template <class V>
    void Fields(V& v) {
        v("_preSpawnEnemies", _preSpawnEnemies);
        v("_waves", _waves);
    }

    const std::vector<EnemyType>& GetPrespawn() const { return _preSpawnEnemies; }
    const std::vector<WaveParameter>& GetWaves() const { return _waves; }
};

}  // namespace Modules::MV::Enemies
