// The level identifier check: a level built from designer data reports its waves with empty or
// repeated UIDs when it is placed, and changes nothing.
#include "game/combat/vfx/level_validator.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/combat/enemies/enemy_views.h"
#include "game/game_types.h"
#include "platform/log/log.h"
#include "support/runtime_fixture.h"

namespace Modules::MV::Utilities {
namespace {

// An absent uid and an empty one are separate inputs: the first writes no UID field, the second
// writes an empty string. Both are expected to read back as an empty UID and to give the same
// error.
struct PlacedWave {
    std::string name;
    std::optional<std::string> uid;  // none: the field is left out
    bool active = true;
};

// The errors are compared as a whole list, so their order, number and exact wording all count. An
// empty list means that the level must log no error at all.
struct UidCase {
    const char* name;
    std::vector<PlacedWave> waves;
    std::vector<std::string> errors;

    friend void PrintTo(const UidCase& row, std::ostream* os) { *os << row.name; }
};

// Takes the object's own name, not its path: the wave at South/Gate is reported as Gate. The text
// is compared in full, so it must match the validator's message character by character.
std::string Duplicate(const std::string& object) {
    return "Wave> Location object: [" + object + "] have DUPLICATE UID. Click Generate UID";
}
std::string Empty(const std::string& object) {
    return "Wave> Location object: [" + object + "] have EMPTY UID. Click Generate UID";
}

class LevelValidatorTest : public testing_support::RuntimeFixture,
                           public ::testing::WithParamInterface<UidCase> {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The level is written as JSON that names its components by type, so WaveTemplate and
        // LevelValidator have to be registered before a test loads it.
        RegisterGameTypes();
    }
    // A level whose root carries the validator, its waves in a group as designers place them.
    void WriteLevel(const std::vector<PlacedWave>& waves) {
        nlohmann::json group = {{"name", "Waves"}, {"children", nlohmann::json::array()}};
        for (const PlacedWave& wave : waves) {
            nlohmann::json component = {{"type", "WaveTemplate"}};
            if (wave.uid) {
                component["UID"] = *wave.uid;
            }
            // The explicit array call makes a list of one component. Bare braces around a single
            // JSON value may be taken as a copy of that value instead of an array holding it.
            group["children"].push_back({{"name", wave.name},
                                         {"active", wave.active},
                                         {"components", nlohmann::json::array({component})}});
        }
        const nlohmann::json validator = {{"type", "LevelValidator"}};
        const nlohmann::json level = {{"name", "Level"},
                                      {"components", nlohmann::json::array({validator})},
                                      {"children", nlohmann::json::array({group})}};
        dir.Write("levels/test.json", level.dump());
    }
    // Keeps the order in which the errors were logged and drops entries of other levels, so
    // unrelated information in the log can't upset the comparison.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const platform::LogEntry& entry : log.Entries()) {
            if (entry.level == platform::LogLevel::Error) {
                errors.push_back(entry.text);
            }
        }
        return errors;
    }

    // As a member of the fixture, the capture is built before SetUp runs and anew for each test,
    // so it holds the whole run of one test and nothing from the one before.
    platform::LogCapture log;
};

TEST_P(LevelValidatorTest, PlacingTheLevelReportsEmptyAndRepeatedUidsAndChangesNothing) {
    const UidCase& row = GetParam();
    WriteLevel(row.waves);
    platform::SceneObject& level =
        Run().Scenes().Instantiate(*Run().GetAssets().LoadTemplate("levels/test"));
    // No frame has run yet, so the errors must come from Instantiate itself. The same list after
    // three frames shows that no later update reports them again.
    EXPECT_EQ(Errors(), row.errors) << "reported when the level is placed";
    Frames(3);
    EXPECT_EQ(Errors(), row.errors) << "and only then";

    // The argument true includes inactive objects; without it Hidden Wave would be missing and the
    // count would be wrong. The loop below also relies on the waves coming back in the order they
    // were written.
    const auto placed = level.GetComponentsInChildren<Enemies::WaveTemplate>(true);
    // A fatal check, because the loop uses the index of a placed wave to read row.waves and would
    // run past its end if there were more.
    ASSERT_EQ(placed.size(), row.waves.size()) << "every wave stays";
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i]->UID, row.waves[i].uid.value_or("")) << row.waves[i].name;
        EXPECT_EQ(placed[i]->GetObject().ActiveSelf(), row.waves[i].active);
    }
}

// The first holder of a UID is taken as the rightful one: with a1 on Wave A, B and C, the errors
// name B and C. Empty UIDs are left out of that comparison, so two empty waves give two EMPTY
// errors and no DUPLICATE.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelValidatorTest,
    ::testing::Values(
        UidCase{"DistinctUidsAreFine", {{"Wave A", "a1"}, {"Wave B", "b2"}}, {}},
        UidCase{"TheSecondOfTwoEqualUidsIsADuplicate",
                {{"Wave A", "a1"}, {"Wave B", "a1"}},
                {Duplicate("Wave B")}},
        UidCase{"AnEmptyUidIsReported", {{"Wave A", ""}, {"Wave B", "b2"}}, {Empty("Wave A")}},
        UidCase{"AMissingUidIsEmpty", {{"Wave A", std::nullopt}}, {Empty("Wave A")}},
        UidCase{"EveryRepeatAfterTheFirstIsADuplicate",
                {{"Wave A", "a1"}, {"Wave B", "a1"}, {"Wave C", "a1"}},
                {Duplicate("Wave B"), Duplicate("Wave C")}},
        UidCase{"EmptyUidsAreNeverDuplicatesOfEachOther",
                {{"Wave A", ""}, {"Wave B", ""}},
                {Empty("Wave A"), Empty("Wave B")}},
        UidCase{"InactiveWavesCountToo",
                {{"Wave A", "a1"}, {"Hidden Wave", "a1", false}},
                {Duplicate("Hidden Wave")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelValidatorTest, TheCheckNamesTheObjectsOfALevelOfSeveralRoots) {
    // These roots live on the stack and belong to no scene, so Check is tested by itself, without
    // a LevelValidator component. The problems it returns point at these objects and are read
    // while both still exist.
    platform::SceneObject first("North");
    platform::SceneObject second("South");
    first.AddComponent<Enemies::WaveTemplate>().UID = "same";
    second.AddChild(std::make_unique<platform::SceneObject>("Gate"))
        .AddComponent<Enemies::WaveTemplate>()
        .UID = "same";
    // The UIDs must be compared across the roots: each root has just one wave, so a check that
    // started afresh per root would find nothing. North comes first in the list, which makes the
    // wave under South the repeat.
    const std::vector<LevelUidProblem> problems = LevelValidator::Check({&first, &second});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].object->Path(), "South/Gate");
    EXPECT_EQ(problems[0].message, Duplicate("Gate"));
}

}  // namespace
}  // namespace Modules::MV::Utilities
