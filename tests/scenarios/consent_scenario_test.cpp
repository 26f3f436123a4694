// The analytics question through the real executable: without consent no event is written,
// with it the game's events are, and the answer given on the question's screen is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scenarios/game_process.h"
#include "scenarios/prefs_reader.h"
#include "scenarios/scripted_walk.h"

namespace scenarios {
namespace {

// Plays scripted sessions under different consent settings, then compares the run's output, the
// analytics file in its data directory and the answer stored in preferences.db. OpenOrchard is the
// common run: it walks onto a pad that CheapOrchard has made affordable, which triggers a
// zoneUnlock event to look for. Cases that must not affect each other use separate data
// directories. The test of the kept answer starts the game twice on one directory, answering
// first, so the second run has to take its consent from what was saved.
const char* const kConsentKey = "analytics_consent";

// The answers of the question's screen in the 540x960 window (the panel's buttons, centred).
constexpr float kAnswerY = 372.0f;
// The window's middle is x = 270, and the two buttons lie 95 to either side: 270 + 95 = 365 for
// yes, 270 - 95 = 175 for no.
constexpr float kYesX = 365.0f;
constexpr float kNoX = 175.0f;

class ConsentScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }

    // The orchard priced at 10 money in 3 steps, so the walk onto its pad opens it (and sends
    // "zoneUnlock").
    std::string CheapOrchard() {
        const std::filesystem::path assets = dir.Path() / "assets";
        // A test may call this several times, so the copy is made and edited once. Copying again
        // without an overwrite option would fail on the files already there.
        if (!std::filesystem::exists(assets)) {
            std::filesystem::copy(GAME_ASSETS_DIR, assets,
                                  std::filesystem::copy_options::recursive);
            const std::filesystem::path configPath = assets / "configs" / "unlockables.json";
            nlohmann::json config = ReadJsonFile(configPath);
            // Changes entry 0 alone; the other zones keep their real prices.
            config["_unlockableParameters"]["valueData"][0]["unlockCost"] = 10;
            config["_unlockableParameters"]["valueData"][0]["stepsToUnlock"] = 3;
            std::ofstream(configPath) << config.dump(2);
        }
        return assets.string();
    }

    // A run that opens the orchard; its output.
    GameRun OpenOrchard(const std::string& data, std::vector<std::string> extra) {
        const std::string input = WriteWalk(dir, "walk.json", {{{0.0f, 1.0f}, 1.72, 4.0}});
        std::vector<std::string> args = {"--headless",   "--seed",     "1",        "--assets",
                                         CheapOrchard(), "--data-dir", Path(data), "--frames",
                                         "480",          "--input",    input};
        // An empty extra list leaves --consent off the command line, which is how the tests get a
        // run that must rely on its default or on a stored answer.
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGame(args);
    }

    // A missing file and an empty one both give "", so callers can test for "no events" without
    // caring whether the file was created.
    std::string AnalyticsFile(const std::string& data) const {
        const std::filesystem::path file = dir.Path() / data / "analytics.jsonl";
        return std::filesystem::exists(file) ? ReadText(file) : "";
    }

    // A tap on the question's screen, which --consent ask shows over the tap-to-start screen.
    std::string AnswerTap(float x) {
        // The name is fixed, so each call replaces the previous tap; use the path for a run before
        // asking for another.
        const std::string path = Path("answer.json");
        std::ofstream(path) << nlohmann::json::array(
            {{{"t", 2.0}, {"type", "down"}, {"x", x}, {"y", kAnswerY}},
             {{"t", 2.05}, {"type", "up"}, {"x", x}, {"y", kAnswerY}}});
        return path;
    }

    testing_support::TempDir dir;
};

TEST_F(ConsentScenario, EventsAreWrittenOnlyWithConsent) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool written;
    };
    const Case cases[] = {
        {"headless, never asked", {}, false},
        {"refused", {"--consent", "no"}, false},
        {"given", {"--consent", "yes"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory per case keeps an answer or events left by one run from deciding the next.
        const std::string data = std::string("data_") + c.name;
        GameRun run = OpenOrchard(data, c.args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const bool logged = run.output.find("Analytics: zoneUnlock") != std::string::npos;
        // The search text has no space after the colon, so it depends on the events being written
        // as compact JSON.
        const bool filed =
            AnalyticsFile(data).find("\"event\":\"zoneUnlock\"") != std::string::npos;
        EXPECT_EQ(logged, c.written) << run.output;
        EXPECT_EQ(filed, c.written) << AnalyticsFile(data);
        if (!c.written) {
            // Looking for zoneUnlock alone would miss other events, so without consent the whole
            // file must be empty.
            EXPECT_EQ(AnalyticsFile(data), "") << "no event of any kind";
        }
    }
}

TEST_F(ConsentScenario, TheAnswerOnTheQuestionsScreenIsKeptForTheNextRuns) {
    struct Case {
        const char* name;
        float x;
        long long stored;
    };
    for (const Case& c : {Case{"yes", kYesX, 1}, Case{"no", kNoX, 0}}) {
        SCOPED_TRACE(c.name);
        const std::string data = std::string("data_") + c.name;
        GameRun asked = RunGame({"--headless", "--seed", "1", "--data-dir", Path(data), "--frames",
                                 "200", "--consent", "ask", "--input", AnswerTap(c.x), "--dump",
                                 "199:" + Path("asked.json")});
        ASSERT_EQ(asked.exitCode, 0) << asked.output;
        // The stored value is optional, and an absent one does not equal 0. The "no" case
        // therefore passes only if the refusal was really written, not merely left unset.
        EXPECT_EQ(ReadStoredInt(Path(data + "/preferences.db"), kConsentKey), c.stored);
        const nlohmann::json dump = ReadJsonFile(Path("asked.json"));
        const nlohmann::json* question = FindObject(dump, "UI/ConsentScreen");
        // The screen may be either removed from the scene or just inactive; both count as gone.
        EXPECT_TRUE(question == nullptr || !(*question)["activeInHierarchy"].get<bool>())
            << "the answered question is gone";

        // The next start asks nothing and keeps to the answer.
        GameRun next = OpenOrchard(data, {});
        ASSERT_EQ(next.exitCode, 0) << next.output;
        EXPECT_EQ(AnalyticsFile(data).find("zoneUnlock") != std::string::npos, c.stored == 1)
            << next.output;
    }
}

TEST_F(ConsentScenario, ABadConsentValueIsRefused) {
    // "YES" is in the list because the value is matched with its case, and the empty string
    // because it must not pass for an omitted option.
    for (const char* value : {"maybe", "", "YES"}) {
        SCOPED_TRACE(value);
        GameRun run = RunGame(
            {"--headless", "--frames", "1", "--data-dir", Path("data"), "--consent", value});
        // Status 2 sets a bad command line apart from the status 1 that the asset check gives for
        // faulty content.
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("--consent expects yes, no or ask"), std::string::npos)
            << run.output;
    }
}

}  // namespace
}  // namespace scenarios
