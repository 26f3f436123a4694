/*
 * Gathers references to the tuning assets so that systems can reach them through one injected
 * object. Four accessors return a pointer that is null when the reference has no asset, so callers
 * must test it; the slow motion accessor returns a reference and falls back to a default member
 * instead.
 */
#pragma once

#include "arcade_mechanic/resources/resources_config.h"
#include "game/combat/attack_areas/slow_motion_config.h"
#include "game/combat/enemies/enemies_config.h"
#include "game/combat/player/player_config.h"
#include "game/tutorials/tutorial_config.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"

namespace Modules::MV {

// The game's tuning: player, enemies, resources, tutorials, the aim's slow motion.
class GameConfig final : public platform::Object {
public:
    platform::AssetRef<Player::PlayerConfig> _playerConfig;
    platform::AssetRef<Enemies::EnemiesConfig> _enemiesConfig;
    platform::AssetRef<ArcadeIdleMechanic::ResourcesConfig> _resourcesConfig;
    platform::AssetRef<TutorialConfig> _tutorialConfig;
    // Optional: without it the aim slows the game as SlowMotionConfig's defaults say.
    platform::AssetRef<Shooting::AttackAreas::SlowMotionConfig> _slowMotionConfig;

    template <class V>
    void Fields(V& v) {
        v("_playerConfig", _playerConfig);
        v("_enemiesConfig", _enemiesConfig);
        v("_resourcesConfig", _resourcesConfig);
        v("_tutorialConfig", _tutorialConfig);
        v("_slowMotionConfig", _slowMotionConfig);
    }

    Player::PlayerConfig* playerConfig() const { return _playerConfig.Get(); }
    Enemies::EnemiesConfig* enemiesConfig() const { return _enemiesConfig.Get(); }
    ArcadeIdleMechanic::ResourcesConfig* resourcesConfig() const { return _resourcesConfig.Get(); }
    TutorialConfig* tutorialConfig() const { return _tutorialConfig.Get(); }
    const Shooting::AttackAreas::SlowMotionConfig& slowMotionConfig() const {
        const auto* config = _slowMotionConfig.Get();
        // The result refers either to the loaded asset or to this object, so it must not be kept
        // longer than both live.
        return config != nullptr ? *config : _defaultSlowMotion;
    }

private:
    // A member, because the accessor returns a reference and a local default would be gone by
    // then.
    Shooting::AttackAreas::SlowMotionConfig _defaultSlowMotion;
};

}  // namespace Modules::MV
