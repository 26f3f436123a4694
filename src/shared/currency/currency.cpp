/*
 * Connects the wallets to the application, the world and the screens. CurrencyInstaller puts a
 * WalletsFacade into the container, and CurrencyProvider later points that facade at the world and
 * injects it for the systems. The install has to come first, or the provider makes separate
 * wallets. Labels register themselves as WalletUIView entities, which WalletUISystem walks to
 * rewrite their texts.
 */
#include "shared/currency/currency.h"

#include "shared/currency/amount_text.h"

#include "core/container/container_host.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "ui_screens/ui_components.h"

namespace Modules::Shared {

void CurrencyInstaller::Install(Core::IContainer& container) {
    int count = _totalWallets;
    if (count < kGameWallets) {
        // The player's, the round reward's and the offline earnings' wallets are used by id.
        platform::Runtime::Current().ReportContentError(
            "CurrencyInstaller " + Name() + ": _totalWallets is " + std::to_string(count) +
            ", the game needs at least " + std::to_string(kGameWallets));
        // The facade's named accessors use at(0) to at(2), which would throw on a shorter list.
        count = kGameWallets;
    }
    container.Bind(std::make_shared<WalletsFacade>(count));
}

void WalletUI::Init(platform::ecs::World& world, platform::ecs::Entity) {
    platform::ecs::Entity entity = world.NewEntity();
    // Each label gets an entity of its own, so one screen can carry several of them.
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
    // UIUpdate counts too, so labels on a screen that has just been shown are filled without
    // waiting for a balance to change.
    if (_signal->Empty() && _uiUpdate->Empty()) {
        return;
    }
    for (platform::ecs::Entity entity : *_view) {
        WalletUI* view = _world->Get<WalletUIView>(entity).View.Get();
        if (view == nullptr) {
            continue;
        }
        // A negative value becomes a huge size_t, so the single check below covers both ends of
        // the range.
        size_t index = static_cast<size_t>(view->Wallet);
        if (index >= _wallets->Wallets.size()) {
            platform::Log::Error("WalletUI on " + view->GetObject().Path() + " names wallet " +
                                 std::to_string(index) + ", which does not exist");
            continue;
        }
        if (platform::Text* text = view->Text.Get()) {
            text->text = AmountText(_wallets->Wallets[index].Amount());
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
        // Reusing the container's facade keeps its round-reward and offline balances, which a
        // newly made one would start at 0.
        wallets->BindWorld(&world);
        mainSystems.Inject(*wallets);
    } else {
        auto own = std::make_shared<WalletsFacade>(kGameWallets, &world);
        wallets = own.get();
        mainSystems.InjectOwned(std::move(own));
    }
    // Left uncleared, the signal would make WalletUISystem rewrite the labels on every run.
    endFrame.OneFrame<CurrencyChangedSignal>();
    return group;
}

}  // namespace Modules::Shared
