// How a zone shows its progress, restores it from the save, and opens: the unlock sequence,
// the entities and objects it guards, and the circle of light of a safe zone.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/view_binding/view_element.h"
#include "platform/analytics/analytics.h"
#include "platform/log/log.h"
#include "unlockable_zone_fixture.h"

namespace unlockable_zone_tests {
namespace {

// Builds zones from a price table and a setup, moves time on frame by frame and checks what a zone
// shows and guards. Order matters: prices and a saved cost go in before MakeZone, because binding
// reads them and decides between waiting for payment and opening at once. PayStep then hands over
// one instalment, and later steps run the bar's animation and the opening. Results are read from
// the scene objects, the components in the shared world, the wallet and inventories, and the
// signals recorded for each frame in frames.
class ZoneUnlockTest : public UnlockableZoneFixture {
protected:
    // The player said yes to play statistics, so the unlock's event is sent.
    ZoneUnlockTest() { platform::Analytics::SetConsent(true); }
    // Consent is set through a static call and would outlive the fixture, so tests run later in
    // the same process would start with it granted.
    ~ZoneUnlockTest() override { platform::Analytics::SetConsent(false); }

    bool IsLocked(Entity entity) { return world.Has<LockedTag>(entity); }
    // UnlockProgress stays until the opening is finished, not just until the price is met: a fully
    // paid zone in the middle of its sequence still counts as paying.
    bool IsPaying(const Zone& zone) { return world.Has<UnlockProgress>(zone.entity); }
    // Which stage objects are active, in stage order.
    static std::vector<bool> ActiveStages(const Zone& zone) {
        std::vector<bool> active;
        for (const platform::SceneObject* stage : zone.stages) {
            active.push_back(stage->ActiveSelf());
        }
        return active;
    }
    int ZoneUnlockEvents(const std::string& uid, const platform::LogCapture& log) {
        return log.Count(platform::LogLevel::Info,
                         "Analytics: zoneUnlock {\"zoneUid\":\"" + uid + "\"}");
    }
};

// One row: a save for a zone priced 1000 and the display it must lead to. The save holds what is
// left to pay while the text shows what is paid, so 501 saved reads 499/1000.
struct LoadCase {
    const char* name;
    int saved;                  // saved remaining cost, -1 for none
    std::vector<int> percents;  // the stages' percents, in their order
    std::vector<bool> stages;   // which stage objects are active
    const char* text;
    float fill;

    friend void PrintTo(const LoadCase& row, std::ostream* os) { *os << row.name; }
};

class ZoneLoadTest : public ZoneUnlockTest, public ::testing::WithParamInterface<LoadCase> {};

// No frame runs between MakeZone and the checks, so binding itself has to set bar, counter and
// stage, without the animation a payment gets. With 501 left, 49.9 percent is paid and the stage
// for 50 stays off; with 500 left the share is exactly 50 and it comes on, so the threshold is
// inclusive.
TEST_P(ZoneLoadTest, TheSavedRemainingCostSetsTheBarCounterAndStageAtOnce) {
    const LoadCase& row = GetParam();
    Unlockables({{0, Price(ResourceType::Money, 1000, 4)}});
    // A row with -1 leaves the save untouched, which is not the same as saving 0: no entry means
    // the full price is due, a saved 0 means paid.
    if (row.saved >= 0) {
        IdleGameSaveLoader::Instance().SetRemainingCost(0, row.saved);
    }
    ZoneSetup setup;
    setup.stages = row.percents;
    const Zone zone = MakeZone(setup);
    EXPECT_EQ(ActiveStages(zone), row.stages);
    EXPECT_EQ(zone.text->text, row.text);
    EXPECT_FLOAT_EQ(zone.fill->fillAmount, row.fill);
    // Only a saved 0 takes the zone out of payment. A saved 4000 against a price of 1000 is still
    // unpaid and shows as nothing paid, not as a negative sum.
    EXPECT_EQ(IsPaying(zone), row.saved != 0);
    EXPECT_EQ(zone.progress->isUnlocked(), row.saved == 0);
}

// In the last row 60 percent is paid, which reaches both 50 and 0. The stage for 0 is listed after
// the higher one, so the first stage stays active. The lambda turns the row names into test names,
// which have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Saves, ZoneLoadTest,
    ::testing::Values(
        LoadCase{"NothingSaved", -1, {0, 50, 100}, {true, false, false}, "0/1000", 0.0f},
        LoadCase{"JustShortOfHalf", 501, {0, 50, 100}, {true, false, false}, "499/1000", 0.499f},
        LoadCase{"HalfPaid", 500, {0, 50, 100}, {false, true, false}, "500/1000", 0.5f},
        LoadCase{"Paid", 0, {0, 50, 100}, {false, false, true}, "1000/1000", 1.0f},
        LoadCase{
            "PriceLoweredSinceTheSave", 4000, {0, 50, 100}, {true, false, false}, "0/1000", 0.0f},
        // A stage listed after a higher one is passed over.
        LoadCase{"StagesOutOfOrder", 400, {50, 0, 100}, {true, false, false}, "600/1000", 0.6f}),
    [](const auto& info) { return std::string(info.param.name); });

// A price of 1000 in 4 instalments makes 250 per payment. Its animation lasts 1 s, eight frames of
// 0.125 s, so the counter reads 125 after four frames and 250 after eight.
TEST_F(ZoneUnlockTest, PaymentsMoveTheStagesOnAndAnimateBarAndCounterOverTheStepDuration) {
    Unlockables({{0, Price(ResourceType::Money, 1000, 4)}}, 0.5f, 1.0f);
    ZoneSetup setup;
    setup.stages = {0, 50, 100};
    const Zone zone = MakeZone(setup);
    const Entity player = MakeInteractor({10.0f, 0.0f, 0.0f});
    StartGame();
    wallets->Player().SetAmount(1000);

    PayStep(zone, player);
    EXPECT_EQ(zone.text->text, "0/1000") << "the counter starts moving in the next frame";
    Steps(4, kDt);
    EXPECT_EQ(zone.text->text, "125/1000");
    EXPECT_NEAR(zone.fill->fillAmount, 0.125f, 1e-5f);
    Steps(4, kDt);
    EXPECT_EQ(zone.text->text, "250/1000");
    EXPECT_NEAR(zone.fill->fillAmount, 0.25f, 1e-5f);
    EXPECT_EQ(ActiveStages(zone), (std::vector<bool>{true, false, false}));

    PayStep(zone, player);
    EXPECT_EQ(ActiveStages(zone), (std::vector<bool>{false, true, false}))
        << "stages follow the payment, not the animation";
    PayStep(zone, player);
    EXPECT_EQ(ActiveStages(zone), (std::vector<bool>{false, true, false}));
    Steps(2, kDt);  // half way through the third instalment's animation
    // The fourth payment arrives while the third is still animating. The last stage shows at once,
    // and a second later bar and counter must stand at the full price, so a payment in
    // mid-animation may not leave them short.
    PayStep(zone, player);
    EXPECT_EQ(ActiveStages(zone), (std::vector<bool>{false, false, true}));
    StepFor(1.0f);
    EXPECT_EQ(zone.text->text, "1000/1000");
    EXPECT_FLOAT_EQ(zone.fill->fillAmount, 1.0f);
}

// The price of 10 is split into two instalments of 5 and one is paid before the restart, so 5
// remain and the bar is at half. The second zone shows that costs are saved per id and that a
// missing entry falls back to the zone's own price, here 6.
TEST_F(ZoneUnlockTest, AHalfPaidZoneIsHalfPaidAfterARestart) {
    const std::map<int, UnlockableParameter> prices = {{0, Price(ResourceType::Supplies, 10, 2)},
                                                       {1, Price(ResourceType::Supplies, 6, 1)}};
    Unlockables(prices);
    ZoneSetup first;
    const Zone zone = MakeZone(first);
    ZoneSetup second;
    second.id = 1;
    second.name = "Second";
    second.position = {20.0f, 0.0f, 0.0f};
    MakeZone(second);
    const Entity player = MakeInteractor({10.0f, 0.0f, 0.0f});
    StartGame();
    Inventory(player).AddResource(kSupplies, 10);
    PayStep(zone, player);
    // Without this frame the restart would find no payment in the store and the first zone would
    // cost its full 10 again.
    Step(kDt);  // the mechanic writes the save at the end of its next run

    StartRuntime();  // a new process: nothing in memory, the same preference store
    Unlockables(prices);
    const Zone again = MakeZone(first);
    const Zone other = MakeZone(second);
    EXPECT_EQ(again.progress->GetRemainingCost(), 5);
    EXPECT_EQ(again.text->text, "5/10");
    EXPECT_FLOAT_EQ(again.fill->fillAmount, 0.5f);
    EXPECT_TRUE(IsPaying(again));
    EXPECT_TRUE(IsLocked(again.entity));
    EXPECT_EQ(other.progress->GetRemainingCost(), 6) << "a zone never paid for costs its price";
}

// A gate revealed by another gate starts inactive: it keeps what it guards closed, binds when
// it is shown and can then be paid like any other.
TEST_F(ZoneUnlockTest, AGateRevealedByAnotherBindsWhenShownAndGuardsItsContentUntilThen) {
    Unlockables({{0, Price(ResourceType::Money, 10, 1)}, {1, Price(ResourceType::Money, 20, 1)}});
    platform::SceneObject& shelf = MakeBound("Shelf");
    platform::SceneObject& awning = NewObject("Awning");
    ZoneSetup secondSetup;
    secondSetup.id = 1;
    secondSetup.name = "Second";
    secondSetup.position = {20.0f, 0.0f, 0.0f};
    secondSetup.guarded = {&shelf};
    secondSetup.external = {&awning};
    secondSetup.waiting = true;
    // Built before the first gate because that one's setup needs its object. The entity in the
    // returned zone is not usable yet, as the inactive zone has not been bound.
    Zone second = MakeZone(secondSetup);
    ZoneSetup firstSetup;
    firstSetup.external = {second.object};
    const Zone first = MakeZone(firstSetup);
    const Entity player = MakeInteractor({10.0f, 0.0f, 0.0f});
    StartGame();
    EXPECT_FALSE(awning.ActiveSelf()) << "hidden while its gate waits to be revealed";
    // The shelf is locked although its own gate has no entity yet, so the lock does not wait for
    // that gate to bind.
    EXPECT_TRUE(IsLocked(EntityOf(shelf)));
    EXPECT_FALSE(second.object->ActiveSelf());
    EXPECT_EQ(second.object->GetComponent<Modules::Core::EntityRef>(), nullptr) << "not bound yet";

    wallets->Player().SetAmount(30);
    PayStep(first, player);
    StepFor(2.0f);  // the first gate opens and shows the second
    ASSERT_TRUE(second.object->ActiveInHierarchy());
    ASSERT_NE(second.object->GetComponent<Modules::Core::EntityRef>(), nullptr);
    // The zone was described before it was bound, so its entity is filled in by hand here;
    // IsPaying below looks the progress up on it.
    second.entity = EntityOf(*second.object);
    EXPECT_TRUE(IsPaying(second));
    EXPECT_TRUE(IsLocked(EntityOf(shelf)));
    EXPECT_EQ(second.text->text, "0/20");

    PayStep(second, player);
    StepFor(2.0f);
    EXPECT_EQ(wallets->Player().Amount(), 0);
    EXPECT_TRUE(awning.ActiveSelf());
    EXPECT_FALSE(IsLocked(EntityOf(shelf)));
}

struct StartCase {
    const char* name;
    int cost;
    int id;  // the zone's id; only id 0 has a price
    const char* error;
    const char* text;
    float fill;

    friend void PrintTo(const StartCase& row, std::ostream* os) { *os << row.name; }
};

class ZoneOpenAtStartTest : public ZoneUnlockTest,
                            public ::testing::WithParamInterface<StartCase> {};

// With a price of 0 the zone reads 0/0 and has a full bar. Id 7 has no price to show, so the zone
// logs the error and leaves the bar at 0, but it opens all the same.
TEST_P(ZoneOpenAtStartTest, OpensWhenBoundWithoutItsSequence) {
    const StartCase& row = GetParam();
    Unlockables({{0, Price(ResourceType::Money, row.cost, 2)}});
    platform::LogCapture log;
    ZoneSetup setup;
    setup.id = row.id;
    const Zone zone = MakeZone(setup);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, row.error), *row.error != '\0' ? 1 : 0);
    EXPECT_TRUE(zone.progress->isUnlocked());
    EXPECT_FALSE(IsPaying(zone));
    ASSERT_TRUE(world.Has<UnlockedSignal>(zone.entity));
    // The signal is present right after binding but marked as not from gameplay, which sets this
    // opening apart from one a player has just paid for.
    EXPECT_FALSE(world.Get<UnlockedSignal>(zone.entity).UnlockedDuringGameplay);
    EXPECT_EQ(zone.text->text, row.text);
    EXPECT_FLOAT_EQ(zone.fill->fillAmount, row.fill);
    EXPECT_TRUE(zone.unlockVisual->ActiveSelf());
    EXPECT_FALSE(zone.lockVisual->ActiveSelf());

    StartGame();
    Step(kDt);
    EXPECT_FALSE(IsLocked(zone.entity));
    EXPECT_EQ(zone.unlockVfx->plays, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Prices, ZoneOpenAtStartTest,
    ::testing::Values(StartCase{"Free", 0, 0, "", "0/0", 1.0f},
                      StartCase{"UnknownId", 10, 7,
                                "Zone ID:7 not constain in UnlockablesConfig configuration.", "",
                                0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoneUnlockTest, AZoneSavedAsPaidOpensWhenBoundWithItsLightAtOnceAndUnreported) {
    Unlockables({{0, Price(ResourceType::Money, 40, 2)}});
    IdleGameSaveLoader::Instance().SetRemainingCost(0, 0);
    platform::SceneObject& guarded = MakeBound("Guarded");
    platform::SceneObject& shed = NewObject("Shed");
    // Hidden by the test, so that its being active later shows that binding the paid zone turned
    // it on.
    shed.SetActive(false);
    ZoneSetup setup;
    setup.safe = true;
    setup.guarded = {&guarded};
    setup.external = {&shed};
    const Zone zone = MakeZone(setup);
    EXPECT_FALSE(IsPaying(zone));
    EXPECT_FALSE(IsLocked(EntityOf(guarded)));
    EXPECT_TRUE(world.Has<UnlockedSignal>(EntityOf(guarded)));
    EXPECT_TRUE(shed.ActiveSelf());
    // The zone is already open, yet its circle is still at scale 0: the light is set by the first
    // frame of the game, not by binding.
    EXPECT_EQ(zone.mask->GetTransform().LocalScale(), glm::vec3(0.0f));

    platform::LogCapture log;
    StartGame();
    Step(kDt);
    EXPECT_EQ(zone.mask->GetTransform().LocalScale(), glm::vec3(4.0f));
    EXPECT_EQ(zone.circleVfx->plays, 0);
    // An event here would be sent again at each start with this save, counting one unlock many
    // times.
    EXPECT_EQ(ZoneUnlockEvents("Zone", log), 0);
    Step(kDt);
    EXPECT_TRUE(frames.back().unlocked.empty()) << "the requests last one frame";
}

// Counted from the payment in frames of 0.125 s, the last step's animation takes 0.25 s and ends
// at frame 2. Another 0.8 s is 6.4 frames, so the opening falls at 8.4 and is first seen in frame
// 9.
TEST_F(ZoneUnlockTest, ThePaidZoneOpensAfterItsSequenceWithWhatItGuards) {
    Unlockables({{0, Price(ResourceType::Supplies, 4, 1)}});  // step duration 0.25 s
    platform::SceneObject& guarded = MakeBound("Guarded");
    platform::SceneObject& shed = NewObject("Shed");
    ZoneSetup setup;
    setup.name = "Harbour";
    setup.safe = true;
    setup.guarded = {&guarded};
    setup.external = {&shed};
    const Zone zone = MakeZone(setup);
    const Entity player = MakeInteractor({10.0f, 0.0f, 0.0f});
    EXPECT_TRUE(IsLocked(zone.entity));
    EXPECT_TRUE(IsLocked(EntityOf(guarded)));
    EXPECT_FALSE(shed.ActiveSelf());
    EXPECT_TRUE(zone.lockVisual->ActiveSelf());
    EXPECT_FALSE(zone.unlockVisual->ActiveSelf());
    StartGame();
    Inventory(player).AddResource(kSupplies, 4);

    platform::LogCapture log;
    PayStep(zone, player);
    // The remaining cost drops to 0 with the payment itself, ahead of the sequence and while the
    // zone is still closed. A zone loaded with that value opens when bound.
    EXPECT_EQ(IdleGameSaveLoader::Instance().GetRemainingCost(0), 0);
    EXPECT_TRUE(zone.progress->IsUnlocking());
    Step(kDt);
    EXPECT_EQ(zone.unlockVfx->plays, 0);
    Step(kDt);
    EXPECT_EQ(zone.unlockVfx->plays, 1) << "the effect plays once the last step is shown";
    for (int frame = 3; frame <= 8; ++frame) {  // 0.8 s more, ending between frames 8 and 9
        Step(kDt);
        ASSERT_TRUE(frames.back().unlocked.empty()) << "frame " << frame;
    }
    EXPECT_TRUE(IsPaying(zone));
    EXPECT_FALSE(shed.ActiveSelf());

    Step(kDt);
    const auto& unlocked = frames.back().unlocked;
    ASSERT_EQ(unlocked.count(zone.entity), 1u);
    EXPECT_TRUE(unlocked.at(zone.entity)) << "opened during gameplay";
    ASSERT_EQ(unlocked.count(EntityOf(guarded)), 1u);
    EXPECT_FALSE(IsPaying(zone));
    EXPECT_FALSE(IsLocked(zone.entity));
    EXPECT_FALSE(IsLocked(EntityOf(guarded)));
    EXPECT_TRUE(shed.ActiveSelf());
    EXPECT_FALSE(zone.lockVisual->ActiveSelf());
    EXPECT_TRUE(zone.unlockVisual->ActiveSelf());
    EXPECT_EQ(ZoneUnlockEvents("Harbour", log), 1);
    EXPECT_EQ(zone.mask->GetTransform().LocalScale(), glm::vec3(0.0f)) << "the circle grows";

    StepFor(LightComponent::OPENED_SCALE_ANIMATE_DURATION);
    EXPECT_EQ(zone.mask->GetTransform().LocalScale(), glm::vec3(4.0f));
    EXPECT_EQ(zone.circleVfx->plays, 1) << "its effect starts over once grown";
    EXPECT_EQ(ZoneUnlockEvents("Harbour", log), 1);
}

// The period of 0.5 s is four frames, so the first activation falls on frame 3, counted from 0.
// Each paying activation takes 60 / 3 = 20, which leaves 40, 20 and then 0.
TEST_F(ZoneUnlockTest, APlayerStandingOnThePadPaysEveryPeriodUntilTheZoneOpens) {
    Unlockables({{0, Price(ResourceType::Money, 60, 3)}});  // 0.5 s period, units of 10
    const Zone zone = MakeZone({});
    const Entity player = MakeInteractor({});
    StartGame();
    wallets->Player().SetAmount(100);
    std::vector<int> remaining;
    for (int frame = 0; frame < 24; ++frame) {
        Step(kDt);
        remaining.push_back(zone.progress->GetRemainingCost());
    }
    // Activations go on at 15, 19 and 23 after the price is met but take nothing more, so the
    // wallet keeps 100 - 60 = 40.
    EXPECT_EQ(ActivationFrames(zone, player), (std::vector<int>{3, 7, 11, 15, 19, 23}));
    EXPECT_EQ(remaining[3], 40);
    EXPECT_EQ(remaining[7], 20);
    EXPECT_EQ(remaining[11], 0);
    // The last payment is at frame 11 and its step is shown by frame 13. The 6.4 frames after that
    // end at 19.4, so frame 20 reports the opening.
    EXPECT_EQ(frames[20].unlocked.count(zone.entity), 1u) << "0.25 s and 0.8 s after the last";
    EXPECT_EQ(wallets->Player().Amount(), 40);
    EXPECT_EQ(Inventory(zone.entity).ResourceAmountOfType(kMoney), 60);
}

// One way of opening the light and the mask's scale on the way to 4. The animated row is at 2
// after half the time; the other is at 4 from the start.
struct LightCase {
    const char* name;
    bool animated;
    float atOnce;   // the mask's scale right after the call
    float halfway;  // after half of OPENED_SCALE_ANIMATE_DURATION
    int stopsAtOnce;
    int playsAtEnd;  // the circle effect starts over once the circle has grown

    friend void PrintTo(const LightCase& row, std::ostream* os) { *os << row.name; }
};

class LightTest : public ZoneUnlockTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LightTest, TheCircleTakesItsRadiusOverTheOpeningTimeOrAtOnce) {
    const LightCase& row = GetParam();
    Unlockables({{0, Price(ResourceType::Money, 40, 2)}});
    ZoneSetup setup;
    setup.safe = true;
    const Zone zone = MakeZone(setup);
    ASSERT_EQ(world.Get<LightCircle>(zone.entity).View.Get(), zone.light);
    EXPECT_EQ(zone.mask->GetTransform().LocalScale(), glm::vec3(0.0f)) << "dark while locked";
    StartGame();
    Step(kDt);

    // Called directly on the light while the zone is still locked and unpaid, so what follows is
    // the light's own doing and not part of an unlock sequence.
    zone.light->LightRadiusUnlock(row.animated);
    EXPECT_EQ(zone.mask->GetTransform().LocalScale(), glm::vec3(row.atOnce));
    EXPECT_EQ(zone.circleVfx->stops, row.stopsAtOnce);
    EXPECT_EQ(zone.circleVfx->plays, 0);
    StepFor(LightComponent::OPENED_SCALE_ANIMATE_DURATION / 2.0f);
    EXPECT_NEAR(zone.mask->GetTransform().LocalScale().x, row.halfway, 1e-4f);
    EXPECT_EQ(zone.circleVfx->plays, 0) << "not while it grows";
    StepFor(LightComponent::OPENED_SCALE_ANIMATE_DURATION / 2.0f);
    EXPECT_EQ(zone.mask->GetTransform().LocalScale(), glm::vec3(4.0f));
    // Both ways stop the circle effect once, but at different moments: an immediate opening does
    // so inside the call, an animated one later. Only the animated one then plays it again.
    EXPECT_EQ(zone.circleVfx->stops, 1);
    EXPECT_EQ(zone.circleVfx->plays, row.playsAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Openings, LightTest,
                         ::testing::Values(LightCase{"Animated", true, 0.0f, 2.0f, 0, 1},
                                           LightCase{"AtOnce", false, 4.0f, 4.0f, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoneUnlockTest, AGuardedObjectBoundAfterItsZoneIsLockedByTheNextFrame) {
    Unlockables({{0, Price(ResourceType::Money, 40, 2)}});
    platform::SceneObject& later = NewObject("Later");
    platform::SceneObject& never = NewObject("Never");
    ZoneSetup setup;
    // Neither object has an entity when the zone is bound. One gets its entity afterwards and must
    // be locked late; the other stays without, so it can only be reported.
    setup.guarded = {&later, &never};
    MakeZone(setup);
    const Entity laterEntity = world.NewEntity();
    later.AddComponent<Modules::Core::ViewElement>().Spawn(laterEntity, world);
    EXPECT_FALSE(IsLocked(laterEntity));

    platform::LogCapture log;
    StartGame();
    Step(kDt);
    EXPECT_TRUE(IsLocked(laterEntity));
    // The unbound object is reported once by name, and it does not keep the other one from being
    // locked.
    EXPECT_EQ(log.Count(platform::LogLevel::Error,
                        "Zone ID:0: Never is not bound to an entity, so the zone cannot lock it"),
              1);
}

}  // namespace
}  // namespace unlockable_zone_tests
