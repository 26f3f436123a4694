// Target pointers: the nearest target of each kind gets its pointer, near over a target in view
// and far at the edge for one out of it; ties go to the later target; a disabled target passes
// the pointer on and has its own pointer hidden. Where the icon goes: over the target, or on the
// line from the screen's centre towards the target's projection, just inside the safe area and
// off the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/game_states/game_states.h"
#include "core/view_binding/scene_view.h"
#include "game/combat/player/player_components.h"
#include "game/game_types.h"
#include "game/items/item_source_components.h"
#include "game/pointers/target_pointer_component.h"
#include "game/pointers/visualizer_pointer_processing.h"
#include "platform/render/render_components.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hud_area.h"
#include "platform/ui/rect_transform.h"
#include "support/runtime_fixture.h"

namespace {

namespace Pointers = Modules::MV::Pointers;
using platform::ecs::Entity;
using Pointers::PointerId;

struct Target {
    glm::vec3 at;
    PointerId kind = PointerId::Material;
    bool disabled = false;
    bool emptied = false;
};

struct PointerCase {
    const char* name;
    std::vector<Target> targets;
    std::string expected;  // per target: N near, F far, H hidden, - left alone
    friend void PrintTo(const PointerCase& row, std::ostream* os) { *os << row.name; }
};

class PointerFixture : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Modules::MV::RegisterGameTypes();
        Run();
        // Straight down over the player at the origin: about 6 units of ground each side across
        // the 540x960 screen, 11 up and down.
        platform::SceneObject& eye = AddObject("Camera");
        eye.GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
        eye.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
        eye.AddComponent<platform::Camera>();
        platform::SceneObject& player = AddObject("Player");
        const Entity entity = world.NewEntity();
        world.Add<Modules::MV::Player::Player>(entity);
        auto& view = world.Add<Modules::Core::SceneView>(entity);
        view.SceneObject = platform::Ref<platform::SceneObject>(&player);
        view.Transform = &player.GetTransform();
        Modules::Core::StateFactory::CreateState<Modules::Core::GamePlayState>(world);
        group = std::make_unique<platform::ecs::Systems>(world, "MVGame");
        group->Add<Pointers::VisualizerPointerProcessing>();
        group->Init();
    }
    void TearDown() override {
        group->Destroy();
        platform::SafeAreaFitter::SetSafeArea({0.0f, 0.0f, -1.0f, -1.0f});  // the whole screen
    }

    // `onCanvas`: the icon on a canvas of its own, as in the game, so that it moves on screen.
    Pointers::TargetPointerComponent& MakeTarget(const Target& target, bool onCanvas = false) {
        platform::SceneObject& object = AddObject("Target");
        object.GetTransform().SetPosition(target.at);
        platform::SceneObject* holder = &object;
        if (onCanvas) {
            holder = &object.AddChild(std::make_unique<platform::SceneObject>("Pointer"));
            holder->AddComponent<platform::RectTransform>();
            holder->AddComponent<platform::Canvas>();
        }
        auto& root = holder->AddChild(std::make_unique<platform::SceneObject>("Icon"));
        auto& pointer = object.AddComponent<Pointers::TargetPointerComponent>();
        pointer._pointerId = target.kind;
        pointer._pointerIconRootTransform =
            platform::Ref<platform::RectTransform>(&root.AddComponent<platform::RectTransform>());
        pointer._pointerIconFarTransform = platform::Ref<platform::SceneObject>(
            &root.AddChild(std::make_unique<platform::SceneObject>("Far")));
        pointer._pointerIconNearTransform = platform::Ref<platform::SceneObject>(
            &root.AddChild(std::make_unique<platform::SceneObject>("Near")));
        const Entity entity = world.NewEntity();
        entities.push_back(entity);
        pointer.EntityInit(entity, world, true);
        if (target.disabled) {
            world.Add<Pointers::TargetPointerDisabledTag>(entity);
        }
        if (target.emptied) {
            world.Add<Modules::MV::Items::ItemSourceEmptyTag>(entity);
        }
        return pointer;
    }
    static char State(const Pointers::TargetPointerComponent& pointer) {
        if (pointer.IsHidden()) {
            return 'H';
        }
        if (pointer.IsNear()) {
            return 'N';
        }
        return pointer._pointerIconFarTransform->ActiveSelf() ? 'F' : '-';
    }

    platform::ecs::World world{"Game"};
    std::unique_ptr<platform::ecs::Systems> group;
    std::vector<Entity> entities;  // of the targets, in the order made
};

class TargetPointerTest : public PointerFixture,
                          public ::testing::WithParamInterface<PointerCase> {};

const PointerCase kCases[] = {
    {"InViewNear", {{{3, 0, 2}}}, "N"},
    {"OutOfViewFar", {{{0, 0, 60}}}, "F"},
    {"TheNearestOnly", {{{6, 0, 6}}, {{2, 0, 1}}}, "HN"},
    {"EqualDistanceTheLaterWins", {{{3, 0, 0}}, {{-3, 0, 0}}}, "HN"},
    {"ADisabledTargetPassesItOn", {{{1, 0, 0}, PointerId::Material, true}, {{4, 0, 0}}}, "HN"},
    {"AnEmptiedSourceIsHidden", {{{1, 0, 0}, PointerId::Material, true, true}, {{4, 0, 0}}}, "HN"},
    {"EachKindHasItsOwn",
     {{{3, 0, 0}, PointerId::Material}, {{5, 0, 0}, PointerId::Civilian}},
     "NN"},
};

TEST_P(TargetPointerTest, TheNearestTargetOfEachKindGetsThePointer) {
    const PointerCase& row = GetParam();
    std::vector<Pointers::TargetPointerComponent*> pointers;
    for (const Target& target : row.targets) {
        pointers.push_back(&MakeTarget(target));
    }
    group->Run();
    std::string states;
    for (const auto* pointer : pointers) {
        states += State(*pointer);
    }
    EXPECT_EQ(states, row.expected);
    for (const auto* pointer : pointers) {
        if (State(*pointer) == 'F') {
            const glm::vec2 goal = pointer->Goal();
            EXPECT_GT(goal.y, 480.0f) << "towards the target, up the screen";
            EXPECT_LT(goal.y, 960.0f) << "and inside its edge";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, TargetPointerTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerFixture, DisablingTheNearestGivesThePointerToTheNextNearestInTheSameFrame) {
    auto& nearest = MakeTarget({{2, 0, 0}});
    auto& next = MakeTarget({{0, 0, 4}});
    auto& farthest = MakeTarget({{0, 0, -8}});
    group->Run();
    ASSERT_EQ(std::string() + State(nearest) + State(next) + State(farthest), "NHH");
    world.Add<Pointers::TargetPointerDisabledTag>(entities[0]);
    group->Run();
    EXPECT_EQ(std::string() + State(nearest) + State(next) + State(farthest), "HNH");
    EXPECT_NEAR(next.Goal().x, 270.0f, 0.5f) << "over the target, straight up the screen";
    EXPECT_GT(next.Goal().y, 480.0f);
}

// Where the icon of the one target goes, in screen pixels of the 540x960 screen.
struct PlaceCase {
    const char* name;
    glm::vec3 at;
    glm::vec4 safeArea;     // (x, y, width, height); width -1: the whole screen
    bool hudAtTop = false;  // a 200x80 HUD element at the top's middle
    char state;             // N or F
    friend void PrintTo(const PlaceCase& row, std::ostream* os) { *os << row.name; }
};

class PointerPlacementTest : public PointerFixture,
                             public ::testing::WithParamInterface<PlaceCase> {
protected:
    glm::vec2 Projected(glm::vec3 at) {
        const glm::vec4 clip = platform::Camera::Main()->ViewProjection() * glm::vec4(at, 1.0f);
        return (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * platform::Camera::ScreenSize();
    }
};

const glm::vec4 kWholeScreen{0.0f, 0.0f, -1.0f, -1.0f};
const glm::vec4 kNotched{0.0f, 40.0f, 540.0f, 860.0f};  // 60 px off the top, 40 off the bottom

const PlaceCase kPlaceCases[] = {
    {"OnScreenOverTheTarget", {3, 0, 2}, kWholeScreen, false, 'N'},
    {"OffTheTopStraightAhead", {0, 0, 60}, kWholeScreen, false, 'F'},
    {"OffTheRightSide", {40, 0, 0}, kWholeScreen, false, 'F'},
    {"OffACornerOnTheLineToIt", {30, 0, 45}, kWholeScreen, false, 'F'},
    {"OffTheBottomLeft", {-9, 0, -50}, kWholeScreen, false, 'F'},
    {"InsideTheNotchedSafeArea", {0, 0, 60}, kNotched, false, 'F'},
    {"OnScreenButUnderTheNotchIsPinned", {0, 0, 10.5f}, kNotched, false, 'F'},
    {"BelowTheHudAtTheTop", {0, 0, 60}, kWholeScreen, true, 'F'},
};

TEST_P(PointerPlacementTest, TheIconSitsOverTheTargetOrAtTheSafeEdgeTowardsIt) {
    const PlaceCase& row = GetParam();
    if (row.safeArea.z > 0.0f) {
        platform::SafeAreaFitter::SetSafeArea(row.safeArea);
    }
    glm::vec4 hud(0.0f);
    if (row.hudAtTop) {
        platform::SceneObject& object = AddObject("Wallet");
        auto& rect = object.AddComponent<platform::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 1.0f};
        rect.sizeDelta = {200.0f, 80.0f};
        hud = object.AddComponent<platform::HudArea>().ScreenRect();
        ASSERT_GT(hud.w, 0.0f);
    }
    auto& pointer = MakeTarget({row.at});
    group->Run();
    ASSERT_EQ(State(pointer), row.state);
    const glm::vec2 goal = pointer.Goal();
    const glm::vec2 target = Projected(row.at);
    if (row.state == 'N') {
        EXPECT_NEAR(goal.x, target.x, 0.5f);
        EXPECT_NEAR(goal.y, target.y, 0.5f);
        return;
    }
    const glm::vec4 safe = platform::SafeAreaFitter::SafeArea();
    const glm::vec2 half =
        pointer.IconHalfSize() + Pointers::VisualizerPointerProcessing::EdgeMargin;
    const glm::vec2 low = glm::vec2(safe.x, safe.y) + half;
    const glm::vec2 high = glm::vec2(safe.x + safe.z, safe.y + safe.w) - half;
    // On the line from the centre towards the target, on the target's side of the centre.
    const glm::vec2 centre(270.0f, 480.0f);
    const glm::vec2 toTarget = glm::normalize(target - centre);
    const glm::vec2 toGoal = goal - centre;
    EXPECT_NEAR(toGoal.x * toTarget.y - toGoal.y * toTarget.x, 0.0f, 0.5f) << "off the line";
    EXPECT_GT(glm::dot(toGoal, toTarget), 0.0f);
    // The whole icon inside the safe area.
    EXPECT_GE(goal.x, low.x - 0.01f);
    EXPECT_GE(goal.y, low.y - 0.01f);
    EXPECT_LE(goal.x, high.x + 0.01f);
    EXPECT_LE(goal.y, high.y + 0.01f);
    if (!row.hudAtTop) {
        // At its edge: on one of the sides.
        const float toEdge =
            std::min({goal.x - low.x, goal.y - low.y, high.x - goal.x, high.y - goal.y});
        EXPECT_NEAR(toEdge, 0.0f, 0.01f);
    } else {
        const glm::vec2 icon = pointer.IconHalfSize();
        EXPECT_LE(goal.y + icon.y, hud.y + 0.01f) << "clear below the HUD";
        EXPECT_GT(goal.y + icon.y, hud.y - 8.0f) << "and right under it";
    }
}

INSTANTIATE_TEST_SUITE_P(Places, PointerPlacementTest, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerFixture, FarIconsOfTwoKindsTowardsOneSideDoNotCoverEachOther) {
    auto& chest = MakeTarget({{0, 0, 60}, PointerId::Material});
    auto& civilian = MakeTarget({{2, 0, 61}, PointerId::Civilian});
    group->Run();
    ASSERT_EQ(std::string() + State(chest) + State(civilian), "FF");
    const glm::vec2 gap = glm::abs(chest.Goal() - civilian.Goal());
    const glm::vec2 size = chest.IconHalfSize() + civilian.IconHalfSize();
    EXPECT_TRUE(gap.x >= size.x - 0.01f || gap.y >= size.y - 0.01f)
        << "chest at (" << chest.Goal().x << ", " << chest.Goal().y << "), civilian at ("
        << civilian.Goal().x << ", " << civilian.Goal().y << ")";
    // The later one moved in along its own line, still up the screen.
    EXPECT_GT(civilian.Goal().y, 480.0f);
    EXPECT_GT(civilian.Goal().x, 270.0f);
}

TEST_F(PointerFixture, AFarIconThatKeepsWorldLabelsOffIsNoHudToItselfNorToTheOthers) {
    // The far icons are HUD areas (world labels fade under them), shown from the last frame on.
    auto& chest = MakeTarget({{0, 0, 60}, PointerId::Material}, true);
    auto& civilian = MakeTarget({{-40, 0, 0}, PointerId::Civilian}, true);
    for (auto* pointer : {&chest, &civilian}) {
        auto& rect = pointer->_pointerIconFarTransform->AddComponent<platform::RectTransform>();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
        pointer->_pointerIconFarTransform->AddComponent<platform::HudArea>();
    }
    group->Run();
    Frame();
    ASSERT_EQ(platform::HudArea::All().size(), 2u);
    const glm::vec4 shown = platform::HudArea::All()[0]->ScreenRect();
    ASSERT_GT(shown.y + shown.w, 900.0f) << "the chest's far icon is up at the top edge";
    group->Run();
    const float top =
        960.0f - chest.IconHalfSize().y - Pointers::VisualizerPointerProcessing::EdgeMargin;
    EXPECT_NEAR(chest.Goal().y, top, 0.01f) << "not pushed in by its own area";
    const float left =
        civilian.IconHalfSize().x + Pointers::VisualizerPointerProcessing::EdgeMargin;
    EXPECT_NEAR(civilian.Goal().x, left, 0.01f);
}

TEST_F(PointerFixture, ATargetBehindTheCameraIsPointedAtOnItsOwnSide) {
    // Above and behind the downward camera, north of it: north is up the screen. Projected as
    // it is, the point would land at the bottom.
    auto& pointer = MakeTarget({{0, 40, 10}});
    group->Run();
    ASSERT_EQ(State(pointer), 'F');
    EXPECT_NEAR(pointer.Goal().x, 270.0f, 0.5f);
    EXPECT_GT(pointer.Goal().y, 900.0f - pointer.IconHalfSize().y);
}

}  // namespace
