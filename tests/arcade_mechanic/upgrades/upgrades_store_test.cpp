// The upgrades store: who opens and closes it, what a purchase charges and raises, and how its
// buttons show prices, levels and what cannot be bought.
#include "store_fixture.h"

#include "arcade_mechanic/interactive_zones/interaction_period.h"
#include "arcade_mechanic/npc/carriers/carrier_components.h"
#include "arcade_mechanic/npc/npc_components.h"
#include "arcade_mechanic/upgrades/open_upgrades_store.h"
#include "arcade_mechanic/upgrades/update_speed_of_upgraded_carrier.h"
#include "platform/navigation/navigation_agent.h"

namespace arcade_tests {
namespace {

using Modules::UI::kHideLayerId;
using Modules::UI::ShowScreenTag;

constexpr int kStoreLayer = OpenUpgradesStore::StoreScreenLayer;
constexpr int kStoreScreen = OpenUpgradesStore::StoreScreenId;
// Far enough from the pad at the origin that standing there starts no countdown, so the tests can
// raise the zone signals by hand.
const glm::vec3 kAway{40.0f, 0.0f, 0.0f};

class UpgradesStoreTest : public StoreFixture {};

// Runs one activation per case against a fresh world. A refused activation must leave no trace: no
// opened signal, no screen request and no leftover request tag on the store.
TEST_F(UpgradesStoreTest, OnlyThePlayersActivationOpensAClosedUnlockedStoreAndShowsItsScreenOnce) {
    struct Case {
        const char* name;
        Who who;
        bool locked;
        bool openAlready;
        bool opens;
    };
    const Case cases[] = {
        {"the player opens it", Who::Player, false, false, true},
        {"a carrier does not", Who::Carrier, false, false, false},
        {"a client does not", Who::Client, false, false, false},
        {"a locked store stays shut", Who::Player, true, false, false},
        {"an open store ignores the activation", Who::Player, false, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Restart();
        const Entity store = MakeStore(test.locked);
        const Entity interactor = MakeInteractor({.who = test.who, .position = kAway});
        StartStore();
        if (test.openAlready) {
            // The tag is added directly instead of opening the store through an activation, so an
            // opened signal or a screen request seen later can only come from the activation under
            // test.
            world.Add<ShopIsOpenedTag>(store);
        }
        Activate(store, {interactor});
        Step();
        // The last case stays open without having been opened by this activation, which is why the
        // signal count below looks at `opens` alone.
        EXPECT_EQ(IsOpen(store), test.opens || test.openAlready);
        EXPECT_EQ(storeFrames.back().opened, test.opens ? 1 : 0);
        EXPECT_FALSE(world.Has<OpenShopTag>(store)) << "the request is consumed";
        const std::vector<ShowScreenTag> requests = ScreenRequests();
        ASSERT_EQ(requests.size(), test.opens ? 1u : 0u);
        if (test.opens) {
            EXPECT_EQ(requests[0].Layer, kStoreLayer);
            EXPECT_EQ(requests[0].ID, kStoreScreen);
        }
    }
}

// Opens the store through the player first, then applies one event and checks the very next frame.
// The carrier's exit and the uneventful case are the controls that must leave the store open.
TEST_F(UpgradesStoreTest, TheStoreClosesWhenThePlayerWalksOutOrTheRoundEndsAndHidesItsScreen) {
    enum class Event {
        PlayerLeaves,
        CarrierLeaves,
        RoundFails,
        RoundCompleted,
        RoundRestarts,
        None
    };
    struct Case {
        const char* name;
        Event event;
        bool closes;
    };
    const Case cases[] = {
        {"the player walks out", Event::PlayerLeaves, true},
        {"a carrier walks out", Event::CarrierLeaves, false},
        {"the round fails", Event::RoundFails, true},
        {"the round is completed", Event::RoundCompleted, true},
        {"the round restarts", Event::RoundRestarts, true},
        {"nothing happens", Event::None, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Restart();
        const Entity store = MakeStore();
        const Entity player = MakeInteractor({.position = kAway});
        const Entity carrier = MakeInteractor({.who = Who::Carrier, .position = kAway});
        StartStore();
        Activate(store, {player});
        Step();
        ASSERT_TRUE(IsOpen(store));
        // Drops the request that showed the screen on opening, so that the count below covers the
        // closing alone.
        ClearScreenRequests();

        using Modules::Core::StateFactory;
        switch (test.event) {
            case Event::PlayerLeaves:
                Leave(store, player);
                break;
            case Event::CarrierLeaves:
                Leave(store, carrier);
                break;
            case Event::RoundFails:
                // The round cases only create the state in the world. Nobody leaves the pad, so
                // the state by itself has to close the store.
                StateFactory::CreateState<Modules::Core::RoundFailedState>(world);
                break;
            case Event::RoundCompleted:
                StateFactory::CreateState<Modules::Core::RoundCompletedState>(world);
                break;
            case Event::RoundRestarts:
                StateFactory::CreateState<Modules::Core::RestartRoundState>(world);
                break;
            case Event::None:
                break;
        }
        Step();
        EXPECT_EQ(IsOpen(store), !test.closes);
        EXPECT_EQ(storeFrames.back().closed, test.closes ? 1 : 0) << "in the same frame";
        EXPECT_FALSE(world.Has<CloseShopTag>(store));
        const std::vector<ShowScreenTag> requests = ScreenRequests();
        ASSERT_EQ(requests.size(), test.closes ? 1u : 0u);
        if (test.closes) {
            EXPECT_EQ(requests[0].Layer, kStoreLayer);
            // Hiding goes through the same kind of request as showing: the store's layer with the
            // hide id in place of a screen id.
            EXPECT_EQ(requests[0].ID, kHideLayerId);
        }
    }
}

// Goes the whole way through the zone, with positions and time in place of hand-made signals.
TEST_F(UpgradesStoreTest, StandingOnThePadOpensTheStoreAfterItsPeriodAndWalkingOffClosesIt) {
    const Entity store = MakeStore();
    const Entity player = MakeInteractor({.position = kAway});
    StartStore();
    // Still inside the pad, but off its centre.
    MoveTo(player, {0.2f, 0.0f, 0.0f});
    // These steps have to stay short of the period, and the same number again has to pass it.
    Steps(20);  // the zone's period for the player is 0.5 s
    EXPECT_FALSE(IsOpen(store));
    Steps(20);
    EXPECT_TRUE(IsOpen(store));
    MoveTo(player, kAway);
    // Closing has no countdown: one frame after the player has left is enough.
    Step();
    EXPECT_FALSE(IsOpen(store));
}

TEST_F(UpgradesStoreTest, ThreePurchasesChargeEachLevelsPriceOnceAndEndAtMax) {
    StartStore(100);
    ButtonParts backpack = MakeButton(0);
    EXPECT_EQ(backpack.description->text, "Bigger backpack");
    EXPECT_EQ(backpack.price->text, "10");
    EXPECT_EQ(backpack.level->text, "Level 0/3");
    EXPECT_TRUE(backpack.button->interactable);

    // What the button and the wallet show after a click. The price is already that of the
    // following level, so 100 goes to 90, 70 and 30 while the charges are 10, 20 and 40.
    const struct {
        const char* price;
        const char* level;
        int money;
    } after[] = {{"20", "Level 1/3", 90}, {"40", "Level 2/3", 70}, {"MAX", "Level 3/3", 30}};
    for (const auto& expected : after) {
        SCOPED_TRACE(expected.level);
        backpack.button->Click();
        Step();
        EXPECT_EQ(Money(), expected.money);
        EXPECT_EQ(backpack.price->text, expected.price);
        EXPECT_EQ(backpack.level->text, expected.level);
        // Exactly one completed purchase in the frame, so one click cannot be charged twice.
        ASSERT_EQ(storeFrames.back().completed.size(), 1u);
    }
    EXPECT_FALSE(backpack.button->interactable);
    EXPECT_EQ(Level(0), 3);
    EXPECT_FLOAT_EQ(UpgradeValues::Get(0), 75.0f) << "25 a level";

    backpack.button->Click();  // disabled: nothing
    RequestUpgrade(0, 4);      // beyond the top: nothing
    Step();
    EXPECT_EQ(Money(), 30) << "70 paid in all";
    EXPECT_EQ(Level(0), 3);
}

// Sends requests past the buttons, so the purchase itself has to refuse them, whatever a button
// would have allowed.
TEST_F(UpgradesStoreTest, WhatCannotBePaidOrIsNotTheNextLevelIsNotBoughtAndChargesNothing) {
    struct Case {
        const char* name;
        int money;
        std::vector<std::pair<int, int>> requests;  // upgrade id, target level
        int moneyAfter;
        std::vector<int> levelsAfter;  // of upgrades 0 and 1
    };
    // Requests of one frame are handled in order against the wallet as it stands by then. With 20,
    // upgrade 0 takes 10 and the remaining 10 do not cover the 15 of upgrade 1. In the repeated
    // request the second one still asks for level 1, which is no longer the next level, so 100
    // drops to 90 and not to 70.
    const Case cases[] = {
        {"too little money", 9, {{0, 1}}, 9, {0, 0}},
        {"a level skipped", 100, {{0, 2}}, 100, {0, 0}},
        {"a level already bought", 100, {{0, 0}}, 100, {0, 0}},
        {"an id with no upgrade", 100, {{9, 1}}, 100, {0, 0}},
        {"two in a frame that the wallet covers one of", 20, {{0, 1}, {1, 1}}, 10, {1, 0}},
        {"the same level twice in a frame", 100, {{0, 1}, {0, 1}}, 90, {1, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Restart();
        // Levels bought in an earlier case live both in the preferences and in the loader's
        // memory. Both are cleared before the store starts, or the next case would not begin at
        // level 0.
        Run().Prefs().DeleteAll();
        IdleGameSaveLoader::Instance().ResetForTests();
        StartStore(test.money);
        // All requests are made before the single step, which puts them into the same frame.
        for (const auto& [id, level] : test.requests) {
            RequestUpgrade(id, level);
        }
        Step();
        EXPECT_EQ(Money(), test.moneyAfter);
        EXPECT_EQ((std::vector<int>{Level(0), Level(1)}), test.levelsAfter);
    }
}

TEST_F(UpgradesStoreTest,
       AButtonIsDisabledWhileThePriceIsOutOfReachAndEnabledInTheFrameMoneyArrives) {
    // One short of the 15 that the first level of upgrade 1 costs.
    StartStore(14);
    ButtonParts hands = MakeButton(1);
    EXPECT_EQ(hands.price->text, "15");
    EXPECT_FALSE(hands.button->interactable);
    // A click on a disabled button must neither raise the level nor touch the money, as the two
    // checks after the step show.
    hands.button->Click();
    Step();
    EXPECT_EQ(Level(1), 0);
    EXPECT_EQ(Money(), 14);

    // The money arrives through the wallet and not through a purchase, so the button has to react
    // to the change of the amount itself.
    wallets->Player().Add(1);
    Step();
    EXPECT_TRUE(hands.button->interactable);
}

// Upgrade 3 is affordable at 5 from the start, so only the missing carrier keeps its button
// disabled. It goes on showing its price, since MAX would claim that it had been bought out.
TEST_F(UpgradesStoreTest, CarrierUpgradesWaitForTheFirstHiredCarrierWithoutShowingMax) {
    StartStore(100);
    ButtonParts backpack = MakeButton(3);
    ButtonParts hire = MakeButton(2);
    EXPECT_EQ(backpack.price->text, "5");
    EXPECT_FALSE(backpack.button->interactable) << "no carrier yet";
    EXPECT_TRUE(backpack.view->NeedToBuyCarriers());

    hire.button->Click();
    Step();
    // Hiring has a single level, so one purchase already reaches the top.
    EXPECT_EQ(hire.price->text, "MAX");
    EXPECT_FALSE(hire.view->NeedToBuyCarriers());
    EXPECT_TRUE(backpack.button->interactable) << "refreshed by the charge's money change";
}

TEST_F(UpgradesStoreTest, BoughtLevelsRaiseWhatThePlayerCarriesAndShortenItsInteractions) {
    HolderSetup setup{.id = "player", .capacity = 10};
    const Entity player = MakeHolder(setup);
    // The tag makes this holder count as the player, whose capacity and interaction time upgrades
    // 0 and 1 change.
    world.Add<PlayerInteractorTag>(player);
    StartStore(100);
    InteractionTimers timers;
    // One second makes the shortened time readable as a fraction: 10 percent off gives 0.9.
    timers.PlayerTimeUntilActivationWithoutUpgrades = 1.0f;
    EXPECT_EQ(Inventory(player).GetMaxCapacityWithUpgrades(), 10);
    EXPECT_FLOAT_EQ(MaxTimeUntilActivationWithUpgrades(world, player, timers), 1.0f);

    RequestUpgrade(0, 1);
    RequestUpgrade(1, 1);
    Step();
    EXPECT_EQ(Inventory(player).GetMaxCapacityWithUpgrades(), 35) << "25 more";
    // The room check has to use the raised capacity too: 35 supplies fit only because 10 became
    // 35.
    EXPECT_TRUE(Inventory(player).HasSpaceFor(kSupplies, 35));
    EXPECT_FLOAT_EQ(MaxTimeUntilActivationWithUpgrades(world, player, timers), 0.9f)
        << "10 percent shorter";
}

// The agent starts at 4.4 while the config speed is 4. Taking 20 percent on top of 4.4 would give
// 5.28, so the expected 4.8 shows which speed the bonus is based on.
TEST_F(UpgradesStoreTest, BuyingTheCarriersSpeedSpeedsUpEveryCarrierFromItsConfigSpeed) {
    platform::SceneObject& object = NewObject("Carrier", kAway);
    auto& agent = object.AddComponent<platform::NavigationAgent>();
    agent.speed = 4.4f;  // raised by the interaction-speed bonus while it walked
    auto& element = object.AddComponent<Modules::Core::ViewElement>();
    const Entity carrier = world.NewEntity();
    element.Spawn(carrier, world);
    world.Add<CarrierTag>(carrier);
    Navigation& navigation = world.Add<Navigation>(carrier);
    navigation.Agent = platform::Ref<platform::NavigationAgent>(&agent);
    navigation.MaxSpeedWithoutUpgrades = 4.0f;
    StartStore(100);
    // Sets the level directly, without a charge, because the carrier upgrades can be bought only
    // once a carrier is hired.
    IdleGameSaveLoader::Instance().SetUpgradeLevel(2, 1);  // a carrier hired

    RequestUpgrade(0, 1);
    Step();
    // Buying upgrade 0 must leave the agent's current speed alone rather than reset it to a value
    // derived from the config.
    EXPECT_FLOAT_EQ(agent.speed, 4.4f) << "another upgrade";
    RequestUpgrade(5, 1);
    Step();
    EXPECT_FLOAT_EQ(agent.speed, 4.8f) << "20 percent over the config's speed, not the raised one";
    RequestUpgrade(5, 2);
    Step();
    // Level 2 is 40 percent over 4. Raising the previous 4.8 by another 20 percent would give
    // 5.76.
    EXPECT_FLOAT_EQ(agent.speed, 5.6f) << "from the config's speed again";
    // The calculation without an agent: a base of 1 at level 2 gives the bare factor.
    EXPECT_FLOAT_EQ(UpdateSpeedOfUpgradedCarrier::MaxSpeedWithUpgrades(1.0f), 1.4f);
}

}  // namespace
}  // namespace arcade_tests
