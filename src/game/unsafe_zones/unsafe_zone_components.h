#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "game/combat/enemies/enemies_config.h"
#include "platform/core/object.h"

namespace Modules::MV::UnsafeZones {

class DangerZoneUI;
class DangerZoneMaskUI;

// On the player while it is outside the light: the time left before the fight.
struct UnsafeZone {
    float Time = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("Time", Time);
    }
};

// On the player once the fight in the dark has started.
struct UnsafeZoneFightStarted {
    int Kills = 0;  // enemies the player's side has killed since the fight started

    template <class V>
    void Fields(V& v) {
        v("Kills", Kills);
    }
};

// A spawner that feeds a fight in the dark near it.
struct UnsafeEnemySpawner {
    glm::vec3 Position{0.0f};
    std::vector<Enemies::EnemyType> EnemyTypes;
    float SpawnDelay = 0.0f;
    float SpawnDelayCountdown = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("Position", Position);
        v("EnemyTypes", EnemyTypes);
        v("SpawnDelay", SpawnDelay);
        v("SpawnDelayCountdown", SpawnDelayCountdown);
    }
};

// The banner with the countdown, and the darkening overlay.
struct DangerZoneView {
    platform::Ref<DangerZoneUI> View;
};
struct DangerZoneMaskView {
    platform::Ref<DangerZoneMaskUI> View;
};

}  // namespace Modules::MV::UnsafeZones
