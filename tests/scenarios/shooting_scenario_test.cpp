// Shooting through the real executable: the bot walks into a wave of the first level and stands
// while the hero and its allies shoot it down; the won wave is kept in the progress record.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/game_process.h"
#include "scenarios/level_dump.h"
#include "scenarios/prefs_reader.h"

namespace scenarios {
namespace {

// How many entities of the dump carry a component of this type (keys are qualified names,
// "Modules::MV::Shooting::Bullet").
int EntitiesWith(const nlohmann::json& dump, const std::string& type) {
    const std::string suffix = "::" + type;
    const nlohmann::json entities = dump.value("entities", nlohmann::json::array());
    int count = 0;
    for (const nlohmann::json& entity : entities) {
        const nlohmann::json components = entity.value("components", nlohmann::json::object());
        for (const auto& component : components.items()) {
            const std::string& key = component.key();
            count += key.size() >= suffix.size() &&
                     key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0;
        }
    }
    return count;
}

class ShootingScenario : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }
    testing_support::TempDir dir;
};

TEST_F(ShootingScenario, TheBotWinsAFirstLevelWaveByStandingWhileItsSideShoots) {
    // A dump every second and a half of the run's four minutes, to see the bullets in flight:
    // a bullet lives a fraction of a second, and the first level's fights are over in seconds.
    std::vector<std::string> args = {"--headless", "--bot",      "--seed",    "3",
                                     "--data-dir", Path("data"), "--seconds", "240"};
    constexpr int kDumps = 160;
    for (int i = 1; i <= kDumps; ++i) {
        args.push_back("--dump");
        args.push_back(std::to_string(i * 90 - 1) + ":" +
                       Path("dump" + std::to_string(i) + ".json"));
    }
    GameRun run = RunGame(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos);

    // The output is long (a fight in the dark logs every frame): searched, not matched.
    const std::string complete = "Wave> Complete! All enemies ";
    const size_t won = run.output.find(complete);
    ASSERT_NE(won, std::string::npos) << run.output.substr(0, 4000);
    EXPECT_GE(std::stoi(run.output.substr(won + complete.size(), 4)), 8)
        << "the smaller wave has eight enemies";

    int bullets = 0;
    int hits = 0;
    for (int i = 1; i <= kDumps; ++i) {
        const nlohmann::json dump = ReadJsonFile(Path("dump" + std::to_string(i) + ".json"));
        bullets += EntitiesWith(dump, "Bullet");
        hits += EntitiesWith(dump, "PushBackTag");
    }
    EXPECT_GT(bullets, 0) << "bullets were seen in flight";
    EXPECT_GT(hits, 0) << "enemies were seen knocked back by hits";

    const std::optional<std::string> stored =
        ReadStoredString(Path("data/preferences.db"), "MV.PlayerData");
    ASSERT_TRUE(stored.has_value());
    const nlohmann::json record = nlohmann::json::parse(*stored);
    const nlohmann::json uids = record["levelData"][0]["waves"]["completedUids"];
    ASSERT_FALSE(uids.empty()) << *stored;
    for (const auto& uid : uids) {
        EXPECT_TRUE(uid == "l1-west" || uid == "l1-south") << uid;
    }
}

}  // namespace
}  // namespace scenarios
