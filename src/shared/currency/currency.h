#pragma once

#include <memory>

#include "core/container/installers.h"
#include "core/ecs_host/systems_provider.h"
#include "platform/core/object.h"
#include "platform/ecs/systems.h"
#include "platform/ui/graphic.h"
#include "shared/currency/wallet.h"
#include "ui_screens/ui_entity.h"

namespace Modules::Shared {

// The wallets the game addresses by WalletType.
inline constexpr int kGameWallets = 3;

// Binds the game's WalletsFacade into the application container at boot.
class CurrencyInstaller final : public Core::AAssetInstaller {
public:
    int _totalWallets = 3;

    template <class V>
    void Fields(V& v) {
        v("_totalWallets", _totalWallets);
    }
    void Install(Core::IContainer& container) override;
};

// A wallet balance label on a screen.
class WalletUI final : public UI::AUIEntity {
public:
    WalletType Wallet = WalletType::Player;
    platform::Ref<platform::Text> Text;

    template <class V>
    void Fields(V& v) {
        v("Wallet", Wallet);
        v("Text", Text);
    }
    void Init(platform::ecs::World& world, platform::ecs::Entity screen) override;
};

struct WalletUIView {
    platform::Ref<WalletUI> View;

    template <class V>
    void Fields(V& v) {
        v("View", View);
    }
};

// Rewrites every wallet label when a balance changed or a screen request was handled.
class WalletUISystem final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signal = nullptr;
    platform::ecs::Filter* _view = nullptr;
    platform::ecs::Filter* _uiUpdate = nullptr;
    WalletsFacade* _wallets = nullptr;
};

// The currency module's provider: the group "currency"; puts the application's wallets (or,
// without an application container, wallets of its own) at the service of its main group.
class CurrencyProvider final : public platform::Object, public Core::ISystemsProvider {
public:
    std::unique_ptr<platform::ecs::Systems> GetSystems(
        platform::ecs::World& world, platform::ecs::Systems& endFrame,
        platform::ecs::Systems& mainSystems) override;

private:
    // Wallets made without an application container; kept for the run, as systems of earlier
    // builds may still hold them.
};

}  // namespace Modules::Shared
