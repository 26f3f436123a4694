#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/animation/animator_fixture.h"
#include "platform/app/platform_types.h"
#include "platform/log/log.h"

namespace platform::testing_animation {
namespace {

namespace fs = std::filesystem;

// Drops the components of types this binary does not know (the game's own) from a template's
// objects, so the engine's part of the shipped characters loads here.
void KeepEngineComponents(nlohmann::json& node) {
    if (auto components = node.find("components"); components != node.end()) {
        auto unknown = [](const nlohmann::json& component) {
            return reflect::TypeRegistry::Find(component.value("type", "")) == nullptr;
        };
        components->erase(std::remove_if(components->begin(), components->end(), unknown),
                          components->end());
    }
    if (auto children = node.find("children"); children != node.end()) {
        for (nlohmann::json& child : *children) {
            KeepEngineComponents(child);
        }
    }
}

// The shipped character templates, clips and controllers, copied into the run's folder with
// the game's components left out and an AnimProbe on each root to hear the clips' events.
class CharacterAnimationTest : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        RegisterPlatformTypes();
        const fs::path assets = TEST_ASSETS_DIR;
        for (const char* folder : {"animation/characters", "templates/characters/parts"}) {
            fs::create_directories(dir.Path() / folder);
            fs::copy(assets / folder, dir.Path() / folder, fs::copy_options::recursive);
        }
        for (const char* name : {"hero", "ally", "enemy"}) {
            const std::string file = std::string("templates/characters/") + name + ".json";
            nlohmann::json unit = nlohmann::json::parse(std::ifstream(assets / file));
            KeepEngineComponents(unit);
            unit["components"].push_back({{"type", "AnimProbe"}});
            dir.Write(file, unit.dump());
        }
    }

    SceneObject& SpawnCharacter(const std::string& name) {
        auto unit = Run().GetAssets().LoadTemplate("templates/characters/" + name);
        return Run().Scenes().Instantiate(*unit);
    }
};

// How far (degrees) each object turned against its parent in each frame.
class TurnJournal {
public:
    explicit TurnJournal(SceneObject& root) {
        Collect(root);
        _last = Rotations();
    }

    void Record(const std::string& state) {
        const std::vector<glm::quat> now = Rotations();
        std::vector<float> turns;
        for (size_t i = 0; i < now.size(); ++i) {
            const float dot = std::min(std::abs(glm::dot(now[i], _last[i])), 1.0f);
            turns.push_back(glm::degrees(2.0f * std::acos(dot)));
        }
        _frames.push_back({state, std::move(turns)});
        _last = now;
    }

    // Frames in which a part turned more than 3 degrees and more than half as much again as
    // in the frames either side: the mark of a pose that jumps instead of moving.
    Strings Snaps() const {
        Strings snaps;
        for (size_t k = 1; k + 1 < _frames.size(); ++k) {
            for (size_t i = 0; i < _objects.size(); ++i) {
                const float turn = _frames[k].turns[i];
                const float around = std::max(_frames[k - 1].turns[i], _frames[k + 1].turns[i]);
                if (turn > 3.0f && turn > 1.5f * around) {
                    snaps.push_back(_frames[k].state + ", frame " + std::to_string(k) + ", " +
                                    _objects[i]->Name() + ": " + std::to_string(turn) +
                                    " degrees after " + std::to_string(around));
                }
            }
        }
        return snaps;
    }

private:
    struct Frame {
        std::string state;
        std::vector<float> turns;  // per object
    };

    void Collect(SceneObject& object) {
        _objects.push_back(&object);
        for (const auto& child : object.Children()) {
            Collect(*child);
        }
    }
    std::vector<glm::quat> Rotations() const {
        std::vector<glm::quat> rotations;
        for (const SceneObject* object : _objects) {
            rotations.push_back(object->GetTransform().LocalRotation());
        }
        return rotations;
    }

    std::vector<SceneObject*> _objects;
    std::vector<glm::quat> _last;
    std::vector<Frame> _frames;
};

TEST_F(CharacterAnimationTest, EachCharacterRunsStopsAttacksDiesAndStandsUpWithoutASnap) {
    struct Character {
        const char* name;
        float runSpeed;  // what the game feeds "RunSpeed" at full speed
    };
    const Character characters[] = {{"hero", 25}, {"ally", 30.25f}, {"enemy", 1}};
    for (const Character& character : characters) {
        SCOPED_TRACE(character.name);
        LogCapture log;
        SceneObject& unit = SpawnCharacter(character.name);
        Animator& animator = *unit.GetComponent<Animator>();
        struct Step {
            std::function<void()> act;
            float seconds;
        };
        const Step steps[] = {
            {[] {}, 0.5f},
            {[&] { animator.SetFloat("RunSpeed", character.runSpeed); }, 1.0f},
            {[&] { animator.SetFloat("RunSpeed", 0); }, 1.0f},
            {[&] { animator.SetTrigger("AttackTrigger"); }, 1.5f},
            {[&] { animator.SetBool("DeadState", true); }, 2.5f},
            {[&] { animator.SetBool("DeadState", false); }, 3.0f},
        };
        const float runLength = animator.Controller()->FindState("Run")->clip->Length();
        TurnJournal journal(unit);
        Strings visited{animator.CurrentStateName()};
        std::vector<float> runPaces;  // run clip lengths per run clip length of real time
        for (const Step& step : steps) {
            step.act();
            for (int frame = 0; frame < static_cast<int>(step.seconds * 60); ++frame) {
                const float played = animator.NormalizedTime();
                const bool running = animator.CurrentStateName() == "Run";
                Frame(1.0f / 60.0f);
                if (running && animator.CurrentStateName() == "Run") {
                    runPaces.push_back((animator.NormalizedTime() - played) * runLength * 60);
                }
                if (animator.CurrentStateName() != visited.back()) {
                    visited.push_back(animator.CurrentStateName());
                }
                journal.Record(animator.CurrentStateName());
            }
        }
        EXPECT_EQ(visited,
                  (Strings{"Idle", "Run", "Idle", "Attack", "Idle", "Die", "StandUp", "Idle"}));
        ASSERT_FALSE(runPaces.empty());
        // At full speed the run plays near the pace it was drawn at.
        EXPECT_GT(*std::min_element(runPaces.begin(), runPaces.end()), 0.8f);
        EXPECT_LT(*std::max_element(runPaces.begin(), runPaces.end()), 1.25f);
        EXPECT_EQ(journal.Snaps(), Strings{});
        const Strings& events = unit.GetComponent<AnimProbe>()->events;
        EXPECT_EQ(std::count(events.begin(), events.end(), "OnShotCallback"), 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), "OnDeathCallback"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
    }
}

}  // namespace
}  // namespace platform::testing_animation
