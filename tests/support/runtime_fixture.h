#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/app/runtime.h"
#include "support/temp_dir.h"

namespace testing_support {

// A run over a scratch assets folder with two empty scenes ("boot", "game"), one frame at a
// time. Tests add objects to the active scene or write more assets first.
class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("scenes/build.json", R"({"scenes": ["boot", "game"]})");
        dir.Write("scenes/boot.json", R"({"objects": []})");
        dir.Write("scenes/game.json", R"({"objects": []})");
    }

    platform::Runtime& Run() {
        if (!runtime) {
            platform::RuntimeSettings settings;
            settings.assetsDir = dir.Path();
            runtime = std::make_unique<platform::Runtime>(settings);
            runtime->Scenes().LoadSceneNow(0);
        }
        return *runtime;
    }
    platform::Scene& ActiveScene() { return *Run().Scenes().ActiveScene(); }
    platform::SceneObject& AddObject(const std::string& name) {
        return ActiveScene().AddRoot(std::make_unique<platform::SceneObject>(name));
    }
    void Frame(float dt = 1.0f / 60.0f) { Run().Frame(dt); }
    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            Frame(dt);
        }
    }

    TempDir dir;
    std::unique_ptr<platform::Runtime> runtime;
};

}  // namespace testing_support
