/*
 * Checks how the wallets reach a game scene and how a label on a screen follows them. The provider
 * takes the wallets from the application container when it has them and makes its own otherwise,
 * ties them to the scene's world and injects them into the main group. A balance change then
 * raises a signal in that world, the main group refreshes the labels, and the end-of-frame group
 * removes the signal. Stored balances have to be written before the wallets are created, since
 * that is when they are read.
 */
#include "shared/currency/currency.h"

#include <gtest/gtest.h>

#include <typeindex>

#include "core/container/container_host.h"
#include "core/core_types.h"
#include "platform/ui/graphic.h"
#include "shared/input/input_test_support.h"
#include "ui_screens/ui_components.h"

namespace shared_test {
namespace {

using Modules::Core::AppContainer;
using Modules::Shared::CurrencyChangedSignal;
using Modules::Shared::CurrencyInstaller;
using Modules::Shared::CurrencyProvider;
using Modules::Shared::WalletsFacade;
using Modules::Shared::WalletType;

// The lookup returns an untyped pointer, so the cast is right only as long as it names the same
// type as the key.
WalletsFacade* Injected(const platform::ecs::Systems& group) {
    return static_cast<WalletsFacade*>(group.FindInjected(std::type_index(typeid(WalletsFacade))));
}

// Starts without an application container, so each test chooses whether there is one and whether
// it holds wallets.
class CurrencyProviderTest : public SystemsFixture {
protected:
    void SetUp() override {
        SystemsFixture::SetUp();
        Modules::Core::RegisterCoreTypes();
    }
    void TearDown() override { AppContainer::ResetInstance(); }
    // An application container whose currency installer binds the wallets.
    WalletsFacade& MakeAppContainer() {
        auto& app = AddObject("App").AddComponent<AppContainer>();
        auto installer = std::make_shared<CurrencyInstaller>();
        // The installer has to be in the list before Init, which is when it binds the wallets that
        // are fetched below.
        app._assetInstallers.push_back({"configs/installers/currency", installer});
        app.Init();
        return app.Component<WalletsFacade>();
    }

    CurrencyProvider provider;
};

TEST_F(CurrencyProviderTest, TheApplicationsWalletsAreReboundToEachNewWorld) {
    Run().Prefs().SetInt("c_wallet_0", 33);
    WalletsFacade& wallets = MakeAppContainer();
    EXPECT_EQ(wallets.Wallets.size(), 3u);
    EXPECT_EQ(wallets.Player().Amount(), 33);
    wallets.Player().SetAmount(34);  // no world yet: saved, not signalled
    EXPECT_EQ(Count<CurrencyChangedSignal>(), 0u);

    Build({&provider});
    EXPECT_EQ(Injected(main), &wallets);
    EXPECT_EQ(main.MemberLabels().at(0), "currency");
    wallets.Player().SetAmount(35);
    EXPECT_EQ(Count<CurrencyChangedSignal>(), 1u);
    // Run by hand, because the signal is removed by the end-of-frame group and not by the group
    // that reads it.
    endFrame->Run();
    EXPECT_EQ(Count<CurrencyChangedSignal>(), 0u) << "one-frame at the end of the frame";

    // The next game scene: a new world and groups, the same balances.
    platform::ecs::World next("Next");
    platform::ecs::Systems nextMain(next, "UpdateSystems");
    platform::ecs::Systems nextEndFrame(next, "EndFrame");
    // The same provider and the same wallets get a second world. From this call on their signals
    // go there, while the first world still exists.
    nextMain.Add(provider.GetSystems(next, nextEndFrame, nextMain));
    EXPECT_EQ(Injected(nextMain), &wallets);
    EXPECT_EQ(wallets.Player().Amount(), 35);
    wallets.Player().SetAmount(36);
    EXPECT_EQ(next.GetPool<CurrencyChangedSignal>().Count(), 1u);
    EXPECT_EQ(Count<CurrencyChangedSignal>(), 0u) << "the old world hears nothing";
}

TEST_F(CurrencyProviderTest, WithoutTheApplicationsWalletsTheProviderMakesItsOwn) {
    Run().Prefs().SetInt("c_wallet_0", 12);
    Run().Prefs().SetInt("c_wallet_1", 99);
    // Covers both ways of finding no wallets. The second pass adds a container with no currency
    // installer, and the outcome has to be the same.
    for (bool withContainer : {false, true}) {
        SCOPED_TRACE(withContainer ? "a container without wallets" : "no container");
        if (withContainer) {
            AddObject("App").AddComponent<AppContainer>().Init();
        }
        platform::ecs::World scene("Scene");
        platform::ecs::Systems sceneMain(scene, "UpdateSystems");
        platform::ecs::Systems sceneEndFrame(scene, "EndFrame");
        sceneMain.Add(provider.GetSystems(scene, sceneEndFrame, sceneMain));
        WalletsFacade* wallets = Injected(sceneMain);
        ASSERT_NE(wallets, nullptr);
        EXPECT_EQ(wallets->Wallets.size(), 3u);
        EXPECT_EQ(wallets->Player().Amount(), 12);
        // 99 is stored for this wallet, but a new facade does not restore the round reward.
        EXPECT_EQ(wallets->RoundReward().Amount(), 0);
        // Writes the balance it already has. Every write signals, so a single signal is enough to
        // prove the link to this world.
        wallets->Player().SetAmount(12);
        EXPECT_EQ(scene.GetPool<CurrencyChangedSignal>().Count(), 1u) << "bound to this world";
    }
}

// A wallet label on a screen, shown through the currency group.
class WalletUITest : public CurrencyProviderTest {
protected:
    void SetUp() override {
        CurrencyProviderTest::SetUp();
        Build({&provider});
        wallets = Injected(main);
        platform::SceneObject& object = AddObject("Wallet");
        label = &object.AddComponent<platform::Text>();
        // A marker no wallet would produce, so a test can tell an untouched label from a refreshed
        // one.
        label->text = "label";
        ui = &object.AddComponent<Modules::Shared::WalletUI>();
        ui->Text = platform::Ref<platform::Text>(label);
        // The entity passed here is not the one that gets the view; Init makes another for it.
        ui->Init(world, world.NewEntity());
    }

    WalletsFacade* wallets = nullptr;
    platform::Text* label = nullptr;
    Modules::Shared::WalletUI* ui = nullptr;
};

TEST_F(WalletUITest, TheLabelRefreshesOnABalanceChange) {
    Step();
    // The balance is not written on the label when the screen starts; it takes a change or a
    // screen update.
    EXPECT_EQ(label->text, "label") << "nothing changed, nothing written";
    wallets->Player().SetAmount(1234567);
    Step();
    EXPECT_EQ(label->text, "1.2M");
    label->text = "stale";
    Step();
    EXPECT_EQ(label->text, "stale") << "the signal lasted one frame";
}

TEST_F(WalletUITest, TheLabelRefreshesOnAScreenUpdate) {
    wallets->RoundReward().SetAmount(80);
    ui->Wallet = WalletType::RoundReward;
    // Uses up the signal raised by setting the reward, so the refresh below can only come from the
    // screen update.
    Step();
    label->text = "stale";
    world.Add<Modules::UI::UIUpdate>(world.NewEntity());
    // Only the main group is run, which is enough for the refresh.
    main.Run();
    EXPECT_EQ(label->text, "80") << "the label shows the wallet it names";
}

TEST_F(WalletUITest, InitRegistersTheLabelOnAnEntityOfItsOwn) {
    auto& views = world.GetPool<Modules::Shared::WalletUIView>();
    ASSERT_EQ(views.Count(), 1u);
    EXPECT_EQ(views.Get(views.Entities()[0]).View.Get(), ui);
    // The view is the entity's only component, so the label shares its entity with nothing else.
    EXPECT_EQ(world.ComponentCount(views.Entities()[0]), 1);
}

}  // namespace
}  // namespace shared_test
