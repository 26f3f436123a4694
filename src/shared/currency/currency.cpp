#include "shared/currency/currency.h"

#include "core/container/container_host.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "ui_screens/ui_components.h"

namespace Modules::Shared {

void CurrencyInstaller::Install(Core::IContainer& container) {
    container.Bind(std::make_shared<WalletsFacade>(_totalWallets));
}

void WalletUI::Init(platform::ecs::World& world, platform::ecs::Entity) {
    platform::ecs::Entity entity = world.NewEntity();
    world.Add<WalletUIView>(entity).View = platform::Ref<WalletUI>(this);
}

void WalletUISystem::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _signal = &resolver.Filter<CurrencyChangedSignal>().End();
    _view = &resolver.Filter<WalletUIView>().End();
    _uiUpdate = &resolver.Filter<UI::UIUpdate>().End();
    _wallets = &resolver.Inject<WalletsFacade>();
}

void WalletUISystem::Run() {
    if (_signal->Empty() && _uiUpdate->Empty()) {
        return;
    }
    for (platform::ecs::Entity entity : *_view) {
        WalletUI* view = _world->Get<WalletUIView>(entity).View.Get();
        if (view == nullptr) {
            continue;
        }
        size_t index = static_cast<size_t>(view->Wallet);
        if (index >= _wallets->Wallets.size()) {
            platform::Log::Error("WalletUI on " + view->GetObject().Path() + " names wallet " +
                                 std::to_string(index) + ", which does not exist");
            continue;
        }
        if (platform::Text* text = view->Text.Get()) {
            text->text = std::to_string(_wallets->Wallets[index].Amount());
        }
    }
}

std::unique_ptr<platform::ecs::Systems> CurrencyProvider::GetSystems(
    platform::ecs::World& world, platform::ecs::Systems& endFrame,
    platform::ecs::Systems& mainSystems) {
    auto group = std::make_unique<platform::ecs::Systems>(world, "currency");
    group->Add<WalletUISystem>();
    WalletsFacade* wallets = nullptr;
    Core::AppContainer* app = Core::AppContainer::Instance();
    if (app != nullptr && app->IsInstalled() && app->SafeGetComponent(wallets)) {
        wallets->BindWorld(&world);
    } else {
        _ownWallets.push_back(std::make_unique<WalletsFacade>(3, &world));
        wallets = _ownWallets.back().get();
    }
    mainSystems.Inject(*wallets);
    endFrame.OneFrame<CurrencyChangedSignal>();
    return group;
}

}  // namespace Modules::Shared
