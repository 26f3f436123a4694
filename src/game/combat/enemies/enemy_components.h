#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/combat/enemies/enemies_config.h"
#include "game/combat/enemies/wave_config.h"
#include "platform/core/object.h"
#include "platform/ecs/entity.h"

namespace Modules::MV::Enemies {

class WaveTemplate;
class EnemyTemplate;

enum class TargetPriority { Low = 0, Normal = 1, Height = 2 };

// One placed wave of the level.
struct Wave {
    std::string UID;
    std::vector<platform::Ref<EnemyTemplate>> PreSpawnEnemies;
    std::vector<WaveParameter> Waves;
    std::vector<glm::vec3> SpawnPosition;
    float SpawnSpanTimeCounter = 0.0f;  // since the last group was released
    glm::vec3 CenterPos{0.0f};
    platform::Ref<WaveTemplate> View;
    int WaveCurrentIdx = 0;  // groups released so far
    int EnemiesTotalCount = 0;
    int EnemiesKilledCount = 0;

    template <class V>
    void Fields(V& v) {
        v.State("UID", UID);
        v.State("SpawnSpanTimeCounter", SpawnSpanTimeCounter);
        v.State("CenterPos", CenterPos);
        v.State("WaveCurrentIdx", WaveCurrentIdx);
        v.State("EnemiesTotalCount", EnemiesTotalCount);
        v.State("EnemiesKilledCount", EnemiesKilledCount);
    }
};

// The wave is being fought.
struct WaveRunningTag {};
// One-frame, on entities of their own: a wave started; an enemy of a running wave was
// scheduled or died; a wave ended (won, or reset by the player's death).
struct WaveStartSignal {};
struct WaveProgressSignal {};
struct WaveCompleteSignal {};

// A delayed request for an enemy, on an entity of its own; it lives until it is served.
struct EnemySpawnSignal {
    Enemies::EnemyType EnemyType = Enemies::EnemyType::EnemySlow;
    glm::vec3 Position{0.0f};
    float Delay = 0.0f;
    bool Underground = false;  // it bursts out of the ground

    template <class V>
    void Fields(V& v) {
        v("EnemyType", EnemyType);
        v("Position", Position);
        v("Delay", Delay);
        v("Underground", Underground);
    }
};

// An enemy with its parameters.
struct Enemy {
    Enemies::EnemyParameter EnemyParameter;

    template <class V>
    void Fields(V& v) {
        v.State("EnemyParameter", EnemyParameter);
    }
};

// Something enemies may attack, and how much they want to.
struct TargetForEnemy {
    TargetPriority Priority = TargetPriority::Normal;

    template <class V>
    void Fields(V& v) {
        v("Priority", Priority);
    }
};

// The enemy's chosen victim and its striking rhythm.
struct EnemyAttackTarget {
    platform::ecs::Entity TargetEntity;
    float reloadTime = 1.0f;       // seconds between blows
    float reloadCountdown = 0.0f;  // seconds since the last blow (or the choice)

    template <class V>
    void Fields(V& v) {
        v("TargetEntity", TargetEntity);
        v("reloadTime", reloadTime);
        v("reloadCountdown", reloadCountdown);
    }
};

}  // namespace Modules::MV::Enemies

template <>
struct platform::reflect::EnumEntries<Modules::MV::Enemies::TargetPriority> {
    using E = Modules::MV::Enemies::TargetPriority;
    static constexpr std::pair<E, const char*> entries[] = {
        {E::Low, "Low"}, {E::Normal, "Normal"}, {E::Height, "Height"}};
};
