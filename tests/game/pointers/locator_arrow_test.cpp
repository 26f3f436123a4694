// Locator arrows: a show signal aims every arrow at the spot tagged with its id (the last such
// tag when several have it), an id no tag has hides them all, arrows that are on turn towards
// their spot every frame, and nothing happens outside play.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/game_states/game_states.h"
#include "game/game_types.h"
#include "game/pointers/locator_arrow_component.h"
#include "game/pointers/locator_arrow_components.h"
#include "game/pointers/locator_arrow_processing.h"
#include "game/pointers/locator_arrow_tag_component.h"
#include "support/runtime_fixture.h"

namespace {

namespace Pointers = Modules::MV::Pointers;
using platform::ecs::Entity;

struct Tag {
    int id;
    glm::vec3 at;
};

struct ShowCase {
    const char* name;
    std::vector<Tag> tags;
    std::vector<int> signals;  // ids, in the order sent within one frame
    int aimedAt;               // index into tags of the spot every arrow ends on; -1: all hidden
    friend void PrintTo(const ShowCase& row, std::ostream* os) { *os << row.name; }
};

class LocatorArrowTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Modules::MV::RegisterGameTypes();
        Run();
        group = std::make_unique<platform::ecs::Systems>(world, "MVGame");
        group->Add<Pointers::LocatorArrowProcessing>();
        group->Init();
    }
    void TearDown() override { group->Destroy(); }

    Pointers::LocatorArrowComponent& MakeArrow(glm::vec3 at, bool active = false) {
        platform::SceneObject& object = AddObject("Arrow");
        object.GetTransform().SetPosition(at);
        auto& arrow = object.AddComponent<Pointers::LocatorArrowComponent>();
        arrow._isActive = active;
        arrow.EntityInit(world.NewEntity(), world, true);
        return arrow;
    }
    platform::SceneObject& MakeTag(const Tag& tag) {
        platform::SceneObject& object = AddObject("Tag " + std::to_string(tag.id));
        object.GetTransform().SetPosition(tag.at);
        auto& component = object.AddComponent<Pointers::LocatorArrowTagComponent>();
        component._id = tag.id;
        component.EntityInit(world.NewEntity(), world, true);
        return object;
    }
    void Send(int id) { world.Add<Pointers::LocatorArrowShowSignal>(world.NewEntity()).Id = id; }
    void Play() { Modules::Core::StateFactory::CreateState<Modules::Core::GamePlayState>(world); }
    void RunFrame() {
        group->Run();
        for (Entity signal : world.Filter<Pointers::LocatorArrowShowSignal>().End()) {
            world.Del<Pointers::LocatorArrowShowSignal>(signal);  // one-frame, as the game does
        }
    }
    // Whether the arrow's forward axis points (on the ground) at the spot.
    static bool Faces(const Pointers::LocatorArrowComponent& arrow, glm::vec3 spot) {
        const platform::Transform& own = arrow.GetObject().GetTransform();
        glm::vec3 way = spot - own.Position();
        way.y = 0.0f;
        return glm::dot(glm::normalize(way), own.Forward()) > 0.999f;
    }

    platform::ecs::World world{"Game"};
    std::unique_ptr<platform::ecs::Systems> group;
};

class LocatorArrowShowTest : public LocatorArrowTest,
                             public ::testing::WithParamInterface<ShowCase> {};

const ShowCase kShowCases[] = {
    {"ATaggedIdAimsEveryArrowThere", {{10, {6, 0, 0}}, {11, {0, 0, 6}}}, {10}, 0},
    {"SeveralTagsWithTheIdTheLastWins", {{10, {6, 0, 0}}, {10, {-6, 0, 0}}}, {10}, 1},
    {"AnIdNoTagHasHidesAll", {{10, {6, 0, 0}}}, {-100}, -1},
    {"ALaterUnknownIdInTheSameFrameKeepsTheFoundSpot", {{11, {0, 0, 6}}}, {11, -100}, 0},
    {"AnUnknownIdThenAFoundOne", {{11, {0, 0, 6}}}, {-100, 11}, 0},
    {"TheLaterOfTwoFoundIdsWins", {{10, {6, 0, 0}}, {11, {0, 0, 6}}}, {10, 11}, 1},
};

TEST_P(LocatorArrowShowTest, EveryArrowEndsOnTheSignalledSpot) {
    const ShowCase& row = GetParam();
    Play();
    // One arrow shown at start (aimed nowhere yet), one hidden.
    std::vector<Pointers::LocatorArrowComponent*> arrows = {&MakeArrow({0, 0, 0}, true),
                                                            &MakeArrow({1, 0, -1}, false)};
    std::vector<platform::SceneObject*> spots;
    for (const Tag& tag : row.tags) {
        spots.push_back(&MakeTag(tag));
    }
    for (int id : row.signals) {
        Send(id);
    }
    RunFrame();
    for (const auto* arrow : arrows) {
        if (row.aimedAt < 0) {
            EXPECT_FALSE(arrow->IsActive());
            EXPECT_FALSE(arrow->GetObject().ActiveSelf());
            continue;
        }
        const platform::SceneObject* spot = spots[static_cast<size_t>(row.aimedAt)];
        EXPECT_TRUE(arrow->IsActive());
        EXPECT_TRUE(arrow->GetObject().ActiveSelf());
        EXPECT_EQ(arrow->Target(), spot);
        EXPECT_TRUE(Faces(*arrow, spot->GetTransform().Position()));
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, LocatorArrowShowTest, ::testing::ValuesIn(kShowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocatorArrowTest, TheActiveFlagDecidesWhetherAnArrowShowsAtStart) {
    EXPECT_TRUE(MakeArrow({0, 0, 0}, true).GetObject().ActiveSelf());
    EXPECT_FALSE(MakeArrow({0, 0, 0}, false).GetObject().ActiveSelf());
}

TEST_F(LocatorArrowTest, ShownArrowsTurnTowardsTheirSpotEveryFrame) {
    Play();
    auto& arrow = MakeArrow({0, 0, 0});
    platform::SceneObject& spot = MakeTag({10, {5, 0, 0}});
    Send(10);
    RunFrame();
    ASSERT_TRUE(Faces(arrow, {5, 0, 0}));
    // The spot moves (a civilian walking) and the arrow's holder moves: no new signal.
    spot.GetTransform().SetPosition({0, 0, -7});
    arrow.GetObject().GetTransform().SetPosition({2, 0, 0});
    RunFrame();
    EXPECT_TRUE(Faces(arrow, {0, 0, -7}));
    EXPECT_NEAR(arrow.GetObject().GetTransform().Forward().y, 0.0f, 1e-5f) << "flat on the ground";
}

TEST_F(LocatorArrowTest, AnArrowWhoseSpotHasGoneHides) {
    Play();
    auto& arrow = MakeArrow({0, 0, 0});
    platform::SceneObject& spot = MakeTag({11, {0, 0, 8}});
    Send(11);
    RunFrame();
    ASSERT_TRUE(arrow.IsActive());
    Run().Scenes().Destroy(spot);
    Frame();
    RunFrame();
    EXPECT_FALSE(arrow.IsActive());
    // A signal for the gone spot finds nothing and keeps them hidden.
    Send(11);
    RunFrame();
    EXPECT_FALSE(arrow.IsActive());
}

TEST_F(LocatorArrowTest, NothingHappensOutsidePlay) {
    auto& arrow = MakeArrow({0, 0, 0});
    auto& shown = MakeArrow({0, 0, 0}, true);
    MakeTag({10, {5, 0, 0}});
    Send(10);
    Send(-100);
    RunFrame();
    EXPECT_FALSE(arrow.IsActive());
    EXPECT_TRUE(shown.IsActive()) << "not hidden either";
    EXPECT_EQ(arrow.Target(), nullptr);
}

}  // namespace
