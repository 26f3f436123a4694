#pragma once

#include <memory>

#include "core/ecs_host/systems_provider.h"
#include "game/offline_earnings/offline_earnings_config.h"
#include "platform/core/asset_ref.h"
#include "platform/core/object.h"

namespace Modules::MV::OfflineEarnings {

// The group "offline_earnings": earnings for the time away, paid on return through the
// welcome-back screen, and the income and last moment of play they are measured from.
class OfflineEarningsProvider final : public platform::Object, public Core::ISystemsProvider {
public:
    platform::AssetRef<OfflineEarningsConfig> _config;

    template <class V>
    void Fields(V& v) {
        v("_config", _config);
    }

    std::unique_ptr<platform::ecs::Systems> GetSystems(
        platform::ecs::World& world, platform::ecs::Systems& endFrame,
        platform::ecs::Systems& mainSystems) override;
};

}  // namespace Modules::MV::OfflineEarnings
