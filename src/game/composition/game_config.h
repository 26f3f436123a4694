#pragma once

#include "arcade_mechanic/resources/resources_config.h"
#include "game/combat/enemies/enemies_config.h"
#include "game/combat/player/player_config.h"
#include "game/tutorials/tutorial_config.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"

namespace Modules::MV {

// The game's tuning: player, enemies, resources, tutorials.
class GameConfig final : public platform::Object {
public:
    platform::AssetRef<Player::PlayerConfig> _playerConfig;
    platform::AssetRef<Enemies::EnemiesConfig> _enemiesConfig;
    platform::AssetRef<ArcadeIdleMechanic::ResourcesConfig> _resourcesConfig;
    platform::AssetRef<TutorialConfig> _tutorialConfig;

    template <class V>
    void Fields(V& v) {
        v("_playerConfig", _playerConfig);
        v("_enemiesConfig", _enemiesConfig);
        v("_resourcesConfig", _resourcesConfig);
        v("_tutorialConfig", _tutorialConfig);
    }

    Player::PlayerConfig* playerConfig() const { return _playerConfig.Get(); }
    Enemies::EnemiesConfig* enemiesConfig() const { return _enemiesConfig.Get(); }
    ArcadeIdleMechanic::ResourcesConfig* resourcesConfig() const { return _resourcesConfig.Get(); }
    TutorialConfig* tutorialConfig() const { return _tutorialConfig.Get(); }
};

}  // namespace Modules::MV
