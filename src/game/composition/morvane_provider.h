#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ecs_host/systems_provider.h"
#include "game/composition/game_config.h"
#include "game/progress/player_progress.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"

namespace Modules::MV {

// The game layer's provider: the group "MVGame" with the game's systems in their fixed order,
// the game config and a fresh progress record injected into it.
class MorvaneProvider final : public platform::Object, public Core::ISystemsProvider {
public:
    platform::AssetRef<GameConfig> _gameConfig;

    template <class V>
    void Fields(V& v) {
        v("_gameConfig", _gameConfig);
    }

    std::unique_ptr<platform::ecs::Systems> GetSystems(
        platform::ecs::World& world, platform::ecs::Systems& endFrame,
        platform::ecs::Systems& mainSystems) override;

    // The order of the group: every row, and whether its system exists in this build.
    struct Row {
        int number;
        std::string name;
        bool present;
    };
    static std::vector<Row> SystemOrder();
    static std::vector<Row> OneFrameOrder();

private:
};

}  // namespace Modules::MV
