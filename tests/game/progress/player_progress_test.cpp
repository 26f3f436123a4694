// The player-progress record: entries on demand, its stored JSON form, unreadable texts, the
// log lines and one write per frame however many saves were asked for.
#include "game/progress/player_progress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/level_loading/progression_info.h"
#include "platform/log/log.h"
#include "platform/reflect/record_json.h"
#include "support/runtime_fixture.h"

namespace Modules::MV {
namespace {

// Runs PlayerProgress against a real runtime and preference store and compares what it holds, logs
// and writes. Constructing a PlayerProgress reads the text stored under MV.PlayerData and Save
// writes it back, so a loading test first puts a text in Prefs() and then constructs one. Whole
// records are compared as JSON text through Json(). The second store, committed, reads the same
// database file, which shows whether a write got past the runtime's own store. The last fixture
// adds a system group, where a save signal leads to the write in the next Run.
constexpr const char* kExample =
    R"({"levelData":[{"savedCivilians":[3],"collectedCivilianRescueCoinsCount":2,"collectedCivilianCount":1,"chests":{"openedUids":[]},"waves":{"completedUids":[]}}],"tutorialCurrentId":4})";

class ProgressRecordTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        platform::RuntimeSettings settings;
        settings.assetsDir = dir.Path();
        settings.dataDir = dir.Path() / "data";
        runtime = std::make_unique<platform::Runtime>(settings);
        // Flushed before the second store opens the file, so that store does not start while the
        // runtime still has writes pending.
        runtime->Prefs().Flush();
        // The path has to be the file that the runtime itself writes under dataDir; with another
        // path the checks through committed would look at an unrelated store.
        committed = std::make_unique<platform::PreferenceStore>(
            (settings.dataDir / "preferences.db").string());
    }
    // CurrentLevel is static, so a value set by one test would otherwise carry over to the next
    // test in the same process.
    void TearDown() override { Core::ProgressionInfo::CurrentLevel = 0; }
    platform::PreferenceStore& Prefs() { return runtime->Prefs(); }
    // Comparing two JSON texts covers all the stored fields in one check, and a failure prints
    // both records in full. It takes a part of the record as well, such as the chests of one
    // level.
    template <class T>
    static std::string Json(const T& record) {
        return platform::reflect::ToRecordJson(record);
    }

    std::unique_ptr<platform::PreferenceStore> committed;
};

TEST_F(ProgressRecordTest, AskingForALevelCreatesTheEntriesUpToIt) {
    PlayerProgress progress;
    // Levels count from 0, so asking for level 3 needs the four entries 0 to 3.
    Core::ProgressionInfo::CurrentLevel = 3;
    LevelData& level = progress.GetCurrentLevelData();
    ASSERT_EQ(progress.Data.levelData.size(), 4u);
    // Comparing addresses proves that the caller gets the stored entry itself, not a copy, so
    // changes made through it reach the next save.
    EXPECT_EQ(&level, &progress.Data.levelData[3]);
    EXPECT_EQ(Json(progress.Data), Json(PlayerData{{{}, {}, {}, {}}, 0}));

    // Marks entry 3, so that reading 0 below shows that the changed CurrentLevel led to entry 1.
    level.collectedCivilianCount = 2;
    Core::ProgressionInfo::CurrentLevel = 1;
    EXPECT_EQ(progress.GetCurrentLevelData().collectedCivilianCount, 0);
    EXPECT_EQ(progress.Data.levelData.size(), 4u) << "existing entries are reused";
    EXPECT_FALSE(Prefs().HasKey("MV.PlayerData")) << "the new entries wait for the next save";
}

TEST_F(ProgressRecordTest, TheStoredTextIsTheCompactRecord) {
    PlayerProgress progress;
    LevelData level;
    level.savedCivilians = {3};
    level.collectedCivilianRescueCoinsCount = 2;
    level.collectedCivilianCount = 1;
    progress.Data.levelData.push_back(level);
    progress.Data.tutorialCurrentId = 4;
    progress.Save();
    // The match is character for character: the order of the fields, the missing spaces and the
    // empty lists written out in full are all part of the stored form.
    EXPECT_EQ(Prefs().GetString("MV.PlayerData"), kExample);
    EXPECT_EQ(committed->GetString("MV.PlayerData"), kExample) << "flushed at once";

    // Loading starts from the literal and not from what Save wrote, so an error made the same way
    // in both directions cannot cancel itself out.
    Prefs().SetString("MV.PlayerData", kExample);
    PlayerProgress loaded;
    ASSERT_EQ(loaded.Data.levelData.size(), 1u);
    EXPECT_EQ(loaded.Data.levelData[0].savedCivilians, std::vector<int>{3});
    EXPECT_EQ(loaded.Data.levelData[0].collectedCivilianRescueCoinsCount, 2);
    EXPECT_EQ(loaded.Data.levelData[0].collectedCivilianCount, 1);
    EXPECT_EQ(loaded.Data.tutorialCurrentId, 4);
}

TEST_F(ProgressRecordTest, SavingAndLoadingReproducesTheRecord) {
    PlayerProgress progress;
    progress.Data.tutorialCurrentId = 12;
    progress.Data.levelData.resize(3);
    // The three levels fill different fields, so a value that lands in the wrong level or the
    // wrong list changes the text. What stays empty has to come back empty too.
    progress.Data.levelData[0].savedCivilians = {1, 5, 9};
    progress.Data.levelData[0].chests.openedUids = {"a1b2", "c3d4"};
    progress.Data.levelData[1].waves.completedUids = {"wave-1"};
    progress.Data.levelData[1].collectedCivilianCount = 7;
    progress.Data.levelData[2].collectedCivilianRescueCoinsCount = 4;
    progress.Save();

    PlayerProgress loaded;
    EXPECT_EQ(Json(loaded.Data), Json(progress.Data));
    ASSERT_EQ(loaded.Data.levelData.size(), 3u);
    EXPECT_TRUE(loaded.Data.levelData[2].savedCivilians.empty());
    EXPECT_TRUE(loaded.Data.levelData[2].chests.openedUids.empty());
    EXPECT_EQ(loaded.Data.levelData[0].chests.openedUids,
              (std::vector<std::string>{"a1b2", "c3d4"}));
    EXPECT_EQ(loaded.Data.levelData[1].waves.completedUids, std::vector<std::string>{"wave-1"});
}

TEST_F(ProgressRecordTest, FieldsMissingFromTheStoredTextTakeTheirDefaults) {
    // The second level is an empty object. It still counts as a level, and its nested chests get
    // their empty list.
    Prefs().SetString("MV.PlayerData", R"({"levelData":[{"savedCivilians":[2]},{}]})");
    PlayerProgress progress;
    ASSERT_EQ(progress.Data.levelData.size(), 2u);
    EXPECT_EQ(progress.Data.levelData[0].savedCivilians, std::vector<int>{2});
    EXPECT_EQ(progress.Data.levelData[0].collectedCivilianCount, 0);
    EXPECT_EQ(Json(progress.Data.levelData[1].chests), R"({"openedUids":[]})");
    EXPECT_EQ(progress.Data.tutorialCurrentId, 0);
}

class UnreadableProgressRecordTest : public ProgressRecordTest,
                                     public ::testing::WithParamInterface<const char*> {};

// Text that is no record at all: nothing can be read, but nothing is thrown away either.
TEST_P(UnreadableProgressRecordTest, IsReportedOnceReadAsTheEmptyRecordAndKeptAside) {
    Prefs().SetString("MV.PlayerData", GetParam());
    // Started after the text is stored and before the load, so the counts below cover this one
    // load.
    platform::LogCapture log;
    PlayerProgress progress;
    EXPECT_EQ(Json(progress.Data), Json(PlayerData{}));
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "Unreadable save MV.PlayerData"), 1);
    // No wording is asked for, so errors of any kind count. Together with the check above, the
    // unreadable line is the only error.
    EXPECT_EQ(log.Count(platform::LogLevel::Error, ""), 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Player progress loaded ["), 1);
    EXPECT_EQ(Prefs().GetString("MV.PlayerData"), GetParam()) << "the stored text is left alone";
    EXPECT_EQ(Prefs().GetString("MV.PlayerData.unreadable"), GetParam())
        << "and a copy survives the next save";
}

// The texts are an empty one, one that is not JSON, one cut short, JSON values that are not
// objects, and a number too large. 1e309 exceeds the largest double, about 1.8e308, and spoils the
// whole text, while the 1e20 among the damaged cases is a valid number that costs only its own
// field. An empty stored text is an error, unlike an absent key, which reads as {}.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableProgressRecordTest,
                         ::testing::Values("", "not json", "{\"levelData\":[", "[1,2]", "null", "7",
                                           R"({"tutorialCurrentId":1e309})"));

struct DamagedRecordCase {
    const char* name;
    const char* stored;
    // A path of field names and list positions counted from 0: /levelData/0/savedCivilians/0 is
    // the first id in the first level.
    const char* damagedField;  // named in the one error line
    std::string loaded;        // every field that could be read
};

class DamagedProgressRecordTest : public ProgressRecordTest,
                                  public ::testing::WithParamInterface<DamagedRecordCase> {};

TEST_P(DamagedProgressRecordTest, KeepsEveryFieldItCanReadAcrossTheNextSave) {
    const DamagedRecordCase& row = GetParam();
    Prefs().SetString("MV.PlayerData", row.stored);
    platform::LogCapture log;
    PlayerProgress progress;
    EXPECT_EQ(Json(progress.Data), row.loaded);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, ""), 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "Damaged save MV.PlayerData"), 1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, row.damagedField), 1);

    // The save replaces the damaged text with the record as read. Loading that again must give the
    // same fields, so a damaged entry cannot shift or drop its neighbours one save later.
    progress.Save();
    PlayerProgress reloaded;
    EXPECT_EQ(Json(reloaded.Data), row.loaded) << "the save kept what was read";
}

// A level with nothing but defaults, as expected in the place of an entry that could not be read.
constexpr const char* kEmptyLevel =
    R"({"savedCivilians":[],"collectedCivilianRescueCoinsCount":0,"collectedCivilianCount":0,"chests":{"openedUids":[]},"waves":{"completedUids":[]}})";

// Damage costs as little as possible. In savedCivilians, [1.5,3] becomes [3], because an id does
// not depend on its position, whereas an unreadable level is replaced by an empty one. A wrong
// type for chests resets the chests and leaves the count of 2 beside them. An unknown field is
// reported too, though the known fields all load.
INSTANTIATE_TEST_SUITE_P(
    Fields, DamagedProgressRecordTest,
    ::testing::Values(
        DamagedRecordCase{"ListOfLevelsIsANumber", R"({"levelData":5,"tutorialCurrentId":4})",
                          "/levelData", R"({"levelData":[],"tutorialCurrentId":4})"},
        // A level's place in the list is its number: a damaged entry keeps its place.
        DamagedRecordCase{
            "OneLevelIsANumber",
            R"({"levelData":[3,{"collectedCivilianCount":2}],"tutorialCurrentId":4})",
            "/levelData/0",
            R"({"levelData":[)" + std::string(kEmptyLevel) +
                R"(,{"savedCivilians":[],"collectedCivilianRescueCoinsCount":0,"collectedCivilianCount":2,"chests":{"openedUids":[]},"waves":{"completedUids":[]}}],"tutorialCurrentId":4})"},
        DamagedRecordCase{
            "TutorialStepIsAText",
            R"({"levelData":[{"collectedCivilianCount":2}],"tutorialCurrentId":"four"})",
            "/tutorialCurrentId",
            R"({"levelData":[{"savedCivilians":[],"collectedCivilianRescueCoinsCount":0,"collectedCivilianCount":2,"chests":{"openedUids":[]},"waves":{"completedUids":[]}}],"tutorialCurrentId":0})"},
        DamagedRecordCase{"TutorialStepOutOfRange", R"({"levelData":[],"tutorialCurrentId":1e20})",
                          "/tutorialCurrentId", R"({"levelData":[],"tutorialCurrentId":0})"},
        DamagedRecordCase{
            "OneCivilianIdIsNotAnInteger", R"({"levelData":[{"savedCivilians":[1.5,3]}]})",
            "/levelData/0/savedCivilians/0",
            R"({"levelData":[{"savedCivilians":[3],"collectedCivilianRescueCoinsCount":0,"collectedCivilianCount":0,"chests":{"openedUids":[]},"waves":{"completedUids":[]}}],"tutorialCurrentId":0})"},
        DamagedRecordCase{
            "ChestsAreAList", R"({"levelData":[{"chests":[],"collectedCivilianCount":2}]})",
            "/levelData/0/chests",
            R"({"levelData":[{"savedCivilians":[],"collectedCivilianRescueCoinsCount":0,"collectedCivilianCount":2,"chests":{"openedUids":[]},"waves":{"completedUids":[]}}],"tutorialCurrentId":0})"},
        DamagedRecordCase{"UnknownField", R"({"unknownField":1,"tutorialCurrentId":4})",
                          "/unknownField", R"({"levelData":[],"tutorialCurrentId":4})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressRecordTest, LoadAndSaveLogTheTextWithItsSizeInUtf16Bytes) {
    {
        // The block ends this capture before the next one starts, so the two loads are counted
        // apart.
        platform::LogCapture log;
        PlayerProgress progress;
        // Two characters of two bytes each make the 4 bytes.
        EXPECT_EQ(log.Count(platform::LogLevel::Info, "Player progress loaded [4 bytes]> {}"), 1)
            << "an absent record reads as {}";
    }
    // 49 characters, one of them outside the basic plane: 50 UTF-16 units, 55 UTF-8 bytes.
    const std::string text = R"({"levelData":[{"chests":{"openedUids":["é€😀"]}}]})";
    Prefs().SetString("MV.PlayerData", text);
    platform::LogCapture log;
    PlayerProgress progress;
    // The size is twice the 50 UTF-16 units, while the text itself is logged unchanged.
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Player progress loaded [100 bytes]> " + text),
              1);
    ASSERT_EQ(progress.Data.levelData.size(), 1u);
    EXPECT_EQ(progress.Data.levelData[0].chests.openedUids, std::vector<std::string>{"é€😀"});

    progress.Data.levelData.clear();
    progress.Data.tutorialCurrentId = 2;
    progress.Save();
    // The saved text has 38 characters, all ASCII, so 76 bytes.
    EXPECT_EQ(
        log.Count(platform::LogLevel::Info,
                  R"(Player progress saved [76 bytes]> {"levelData":[],"tutorialCurrentId":2})"),
        1);
}

class ProgressSaveRequestTest : public ProgressRecordTest {
protected:
    // The base SetUp has to come first: it creates the runtime whose preferences PlayerProgress
    // reads.
    void SetUp() override {
        ProgressRecordTest::SetUp();
        progress = std::make_unique<PlayerProgress>();
        group = std::make_unique<platform::ecs::Systems>(world, "MVGame");
        // The signal is removed after the save system has run. Were it removed earlier the request
        // would be lost, and were it kept the next Run would write again.
        group->Add<SavePlayerProgressProcessing>().OneFrame<SavePlayerProgressSignal>();
        group->Inject(*progress);
        group->Init();
    }
    void RequestSave() { world.Add<SavePlayerProgressSignal>(world.NewEntity()); }

    // Members are destroyed in reverse order, so the group goes before the progress and the world
    // that it works on.
    platform::ecs::World world{"Game"};
    std::unique_ptr<PlayerProgress> progress;
    std::unique_ptr<platform::ecs::Systems> group;
};

TEST_F(ProgressSaveRequestTest, SeveralSaveRequestsInOneFrameWriteOnce) {
    platform::LogCapture log;
    // A Run without a request shows that neither creating the record nor running the system writes
    // anything.
    group->Run();
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Player progress saved"), 0);
    EXPECT_FALSE(Prefs().HasKey("MV.PlayerData"));

    progress->Data.tutorialCurrentId = 3;
    RequestSave();
    RequestSave();
    RequestSave();
    group->Run();
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Player progress saved"), 1);
    // Read through the second store, so the write has been flushed by the end of the Run.
    EXPECT_EQ(committed->GetString("MV.PlayerData"), R"({"levelData":[],"tutorialCurrentId":3})");
    EXPECT_EQ(world.GetPool<SavePlayerProgressSignal>().Count(), 0u);

    group->Run();
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Player progress saved"), 1) << "no request";
}

}  // namespace
}  // namespace Modules::MV
