/*
 * Assembles a running upgrades store for tests and records what happens in it frame by frame.
 * SetUp prepares the config, and StartStore then builds the wallets and the system group, with the
 * recorder placed between the mechanic's systems and the end-of-frame clean-up. Stores and buttons
 * are made after that, because a button takes the wallets that exist at that moment. Tests act by
 * adding signals to the world and read the outcome from the recorded frames, the screen requests,
 * the wallet and the upgrade levels.
 */
#pragma once

// An upgrades store built in code on the mechanic's group: a store zone, the player, carriers
// and clients, buttons as the store's screen holds them, and the real upgrades data over a
// config of three upgrades.

#include <memory>
#include <vector>

#include "../zones/zone_fixture.h"
#include "arcade_mechanic/upgrades/upgrade_button_component.h"
#include "arcade_mechanic/upgrades/upgrade_components.h"
#include "arcade_mechanic/upgrades/upgrades_data.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "ui_screens/ui_components.h"

namespace arcade_tests {

// Keeps what the end of the frame removes: the store's signals and purchases.
struct StoreFrame {
    int opened = 0;
    int closed = 0;
    // Copies of the signals, which stay readable after the signal entities are gone.
    std::vector<UpgradeCompletedSignal> completed;
};

// Must run after the systems that raise the signals and before the group that removes them; in any
// other place it would miss them.
class StoreSignalRecorder final : public platform::ecs::IRunSystem {
public:
    explicit StoreSignalRecorder(std::vector<StoreFrame>& frames) : _frames(frames) {}
    void Resolve(platform::ecs::Resolver& resolver) override {
        _world = &resolver.GetWorld();
        _opened = &resolver.Filter<OpenedShopSignal>().End();
        _closed = &resolver.Filter<ClosedShopSignal>().End();
        _completed = &resolver.Filter<UpgradeCompletedSignal>().End();
    }
    void Run() override {
        // Each run adds an entry, even when nothing happened, so the position in the vector tells
        // the frame.
        StoreFrame& frame = _frames.emplace_back();
        frame.opened = static_cast<int>(_opened->Count());
        frame.closed = static_cast<int>(_closed->Count());
        for (Entity signal : *_completed) {
            frame.completed.push_back(_world->Get<UpgradeCompletedSignal>(signal));
        }
    }

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _opened = nullptr;
    platform::ecs::Filter* _closed = nullptr;
    platform::ecs::Filter* _completed = nullptr;
    // Refers to a vector owned by the fixture, which must exist for as long as the system runs.
    std::vector<StoreFrame>& _frames;
};

// The parts of one button on the store's screen.
struct ButtonParts {
    // These pointers do not own anything: the parts belong to the button's scene object and go
    // away with it.
    UpgradeButtonComponent* view = nullptr;
    platform::Text* description = nullptr;
    platform::Text* price = nullptr;
    platform::Text* level = nullptr;
    platform::Button* button = nullptr;
};

class StoreFixture : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        // Comes after the base SetUp so that this setting is the one that stays.
        UpgradeValues::SetSource(nullptr);  // the real upgrades data
        upgradesConfig = std::make_shared<UpgradesConfig>();
        upgradesConfig->SetName("upgrades");
        // The ids run from 0 to 5 in list order, and the last lists differ in length from one to
        // three entries.
        upgradesConfig->upgrades = {{0, "Bigger backpack", 25, {10, 20, 40}},
                                    {1, "Faster hands", 10, {15, 30}},
                                    {2, "Hire a carrier", 1, {50}},
                                    {3, "Carrier backpack", 2, {5}},
                                    {4, "Carrier hands", 10, {5}},
                                    {5, "Carrier shoes", 20, {5, 5}}};
    }

    // The group with the store's recorder, a gameplay state and `money` in the player's wallet.
    void StartStore(int money = 100) {
        Run();
        wallets = std::make_unique<Modules::Shared::WalletsFacade>(3, &world);
        // The assets are set before GetSystems is called, so the provider has them when it builds
        // the systems.
        provider.resourcesConfig.asset = config;
        provider.upgradesConfig.asset = upgradesConfig;
        root = std::make_unique<platform::ecs::Systems>(world, "root");
        auto endFrame = std::make_unique<platform::ecs::Systems>(world, "endFrame");
        // The provider gets a reference to the end-of-frame group before that group is moved into
        // the root. Moving the unique_ptr does not move the object, so the reference stays valid.
        // The order of these Add calls is the order of running.
        root->Add(provider.GetSystems(world, *endFrame, *root));
        root->Add(std::make_unique<StoreSignalRecorder>(storeFrames));
        root->Add(std::move(endFrame));
        // The time and the wallets are injected before Init, so systems can already rely on them
        // while they initialise.
        root->Inject(time).Inject(*wallets);
        root->Init();
        Modules::Core::StateFactory::CreateState<Modules::Core::GamePlayState>(world);
        wallets->Player().SetAmount(money);
    }

    Entity MakeStore(bool locked = false) {
        const Entity store = MakeZone({.name = "Store", .position = {0.0f, 0.0f, 0.0f}});
        world.Add<UpgradeStore>(store);
        if (locked) {
            // Only the scene object is switched off; the entity keeps its UpgradeStore component.
            ObjectOf(store).SetActive(false);  // hidden by a gate still to pay
        }
        return store;
    }

    // A button as the store's screen builds it, initialised as the screen does.
    ButtonParts MakeButton(int upgradeId) {
        platform::SceneObject& object = NewObject("Button" + std::to_string(upgradeId), {});
        ButtonParts parts;
        parts.description = &object.AddChild(std::make_unique<platform::SceneObject>("Text"))
                                 .AddComponent<platform::Text>();
        parts.price = &object.AddChild(std::make_unique<platform::SceneObject>("Price"))
                           .AddComponent<platform::Text>();
        parts.level = &object.AddChild(std::make_unique<platform::SceneObject>("Level"))
                           .AddComponent<platform::Text>();
        parts.button = &object.AddComponent<platform::Button>();
        parts.view = &object.AddComponent<UpgradeButtonComponent>();
        parts.view->upgradeId = upgradeId;
        parts.view->upgradesConfig.asset = upgradesConfig;
        parts.view->descriptionText = platform::Ref<platform::Text>(parts.description);
        parts.view->priceText = platform::Ref<platform::Text>(parts.price);
        parts.view->levelText = platform::Ref<platform::Text>(parts.level);
        parts.view->button = platform::Ref<platform::Button>(parts.button);
        // The wallets are handed over before Init as a plain pointer. Calling StartStore again
        // replaces them and would leave this button with a dangling pointer.
        parts.view->SetWallets(wallets.get());
        parts.view->Init(world, platform::ecs::NullEntity);
        return parts;
    }

    bool IsOpen(Entity store) { return world.Has<ShopIsOpenedTag>(store); }
    // The screen requests made so far, oldest first (nothing consumes them here).
    std::vector<Modules::UI::ShowScreenTag> ScreenRequests() {
        std::vector<Modules::UI::ShowScreenTag> requests;
        for (Entity entity : world.AliveEntities()) {
            if (world.Has<Modules::UI::ShowScreenTag>(entity)) {
                requests.push_back(world.Get<Modules::UI::ShowScreenTag>(entity));
            }
        }
        return requests;
    }
    void ClearScreenRequests() {
        for (Entity entity : world.AliveEntities()) {
            if (world.Has<Modules::UI::ShowScreenTag>(entity)) {
                world.DelEntity(entity);
            }
        }
    }
    void Leave(Entity store, Entity interactor) {
        // GetOrAdd keeps one signal per store: a second call before the signal is consumed
        // replaces the interactor.
        world.GetOrAdd<EndInteractionSignal>(store).InteractorEntity = interactor;
    }
    void RequestUpgrade(int upgradeId, int targetLevel) {
        // Each request gets a new entity, so several can wait in the same frame.
        world.Add<MakeUpgradeSignal>(world.NewEntity()) = {upgradeId, targetLevel};
    }
    int Money() { return wallets->Player().Amount(); }
    // Levels come from the shared UpgradesData instance, not from a member of this fixture.
    int Level(int upgradeId) { return UpgradesData::Instance().GetCurrentLevel(upgradeId); }

    std::shared_ptr<UpgradesConfig> upgradesConfig;
    std::vector<StoreFrame> storeFrames;
};

}  // namespace arcade_tests
