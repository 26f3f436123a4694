// The "+N" that rises beside the player for money and crates gained.
#include "arcade_mechanic/view/gain_pop_label.h"

#include "arcade_fixture.h"

namespace arcade_tests {
namespace {

// Runs the label on a player holder inside the whole group and reads the result from its text,
// colour and alpha. MakePlayer builds the panel and wires it to the component, Start then connects
// the wallets, and after that wallet payments or inventory gains followed by a step should show.
// MakePlayer has to come before Start, which uses the component it stored. The fixture keeps plain
// pointers to objects owned by the scene, so they hold only while that scene lives.
class GainPopLabelTest : public ArcadeFixture {
protected:
    // The player with its label, shown by the component on it; the group's wallets feed it.
    Entity MakePlayer() {
        HolderSetup setup;
        setup.id = "player";
        setup.capacity = 10;
        const Entity player = MakeHolder(setup);
        platform::SceneObject& object = Inventory(player).GetObject();
        platform::SceneObject& panel =
            object.AddChild(std::make_unique<platform::SceneObject>("GainLabel"));
        group = &panel.AddComponent<platform::CanvasGroup>();
        text = &panel.AddChild(std::make_unique<platform::SceneObject>("Text"))
                    .AddComponent<platform::Text>();
        pop = &object.AddComponent<GainPopLabel>();
        pop->_inventory = platform::Ref<InventoryComponent>(&Inventory(player));
        pop->_text = platform::Ref<platform::Text>(text);
        pop->_group = platform::Ref<platform::CanvasGroup>(group);
        return player;
    }
    void Start() {
        StartGroup();
        // The wallets exist only once StartGroup has made them. The step that follows gives the
        // label a frame before the test changes anything.
        pop->SetWallets(wallets.get());
        Step();
    }
    // The player's wallet by `delta` (the first launch may have filled it).
    void Pay(int delta) {
        Modules::Shared::Wallet& wallet = wallets->Player();
        // Changes the amount relative to what is there: from 100, Pay(7) gives 107, and the label
        // should read +7.
        wallet.SetAmount(wallet.Amount() + delta);
    }

    platform::CanvasGroup* group = nullptr;
    platform::Text* text = nullptr;
    GainPopLabel* pop = nullptr;
};

TEST_F(GainPopLabelTest, NothingShowsUntilSomethingIsGained) {
    MakePlayer();
    Start();
    Steps(3);
    EXPECT_FALSE(pop->IsShowing());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);

    Pay(40);
    Step();
    // Spending while a gain is up must not keep the label alive; 60 frames, one second, are enough
    // for it to fade.
    Pay(-30);
    Steps(60);
    ASSERT_FALSE(pop->IsShowing()) << "the gain has faded";
    Pay(-5);
    Step();
    EXPECT_FALSE(pop->IsShowing()) << "spending shows nothing";
}

TEST_F(GainPopLabelTest, MoneyAndCratesShowTheirGainInTheirColour) {
    const Entity player = MakePlayer();
    Start();
    Pay(7);
    Step();
    ASSERT_TRUE(pop->IsShowing());
    EXPECT_EQ(text->text, "+7");
    EXPECT_EQ(text->color, pop->_moneyColor);
    EXPECT_GT(group->alpha, 0.9f);

    // The second's wait lets the money gain fade before the supplies arrive.
    Steps(60);
    Inventory(player).AddResource(kSupplies, 2);
    Step();
    EXPECT_EQ(text->text, "+2");
    EXPECT_EQ(text->color, pop->_resourceColor);
}

TEST_F(GainPopLabelTest, GainsOfOneKindAddUpWhileShownAndTheLabelFadesAfterItsTime) {
    const Entity player = MakePlayer();
    Start();
    Inventory(player).AddResource(kSupplies, 1);
    Step();
    Inventory(player).AddResource(kSupplies, 1);
    Step();
    EXPECT_EQ(text->text, "+2") << "added up";
    Pay(3);
    // Money replaces the running +2 instead of joining it, so the text is +3 and not +5.
    Step();
    EXPECT_EQ(text->text, "+3") << "another kind starts afresh";

    // Three quarters of the label's time, in frames: a time of 0.8 seconds gives 36. That falls
    // midway through the fading half, so alpha is strictly between 0 and 1.
    Steps(static_cast<int>(pop->_time * 60.0f * 0.75f));
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f) << "fading over its second half";
    Steps(30);
    EXPECT_FALSE(pop->IsShowing());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

}  // namespace
}  // namespace arcade_tests
