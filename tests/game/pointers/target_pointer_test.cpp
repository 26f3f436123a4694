// Target pointers: the nearest target of each kind gets its pointer, near over a target in view
// and far at the edge for one out of it; ties go to the later target; a disabled target passes
// the pointer on, and an emptied source has its own pointer hidden.
#include <gtest/gtest.h>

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

class TargetPointerTest : public testing_support::RuntimeFixture,
                          public ::testing::WithParamInterface<PointerCase> {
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
    void TearDown() override { group->Destroy(); }

    Pointers::TargetPointerComponent& MakeTarget(const Target& target) {
        platform::SceneObject& object = AddObject("Target");
        object.GetTransform().SetPosition(target.at);
        auto& root = object.AddChild(std::make_unique<platform::SceneObject>("Icon"));
        auto& pointer = object.AddComponent<Pointers::TargetPointerComponent>();
        pointer._pointerId = target.kind;
        pointer._pointerIconRootTransform =
            platform::Ref<platform::RectTransform>(&root.AddComponent<platform::RectTransform>());
        pointer._pointerIconFarTransform = platform::Ref<platform::SceneObject>(
            &root.AddChild(std::make_unique<platform::SceneObject>("Far")));
        pointer._pointerIconNearTransform = platform::Ref<platform::SceneObject>(
            &root.AddChild(std::make_unique<platform::SceneObject>("Near")));
        const Entity entity = world.NewEntity();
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
};

const PointerCase kCases[] = {
    {"InViewNear", {{{3, 0, 2}}}, "N"},
    {"OutOfViewFar", {{{0, 0, 60}}}, "F"},
    {"TheNearestOnly", {{{6, 0, 6}}, {{2, 0, 1}}}, "HN"},
    {"EqualDistanceTheLaterWins", {{{3, 0, 0}}, {{-3, 0, 0}}}, "HN"},
    {"ADisabledTargetPassesItOn", {{{1, 0, 0}, PointerId::Material, true}, {{4, 0, 0}}}, "-N"},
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

}  // namespace
