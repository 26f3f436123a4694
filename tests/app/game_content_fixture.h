#pragma once

#include <memory>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "app/runner.h"
#include "core/container/container_host.h"
#include "platform/app/runtime.h"
#include "support/temp_dir.h"

namespace app {

// The game on its shipped assets, in-process, from the boot scene, with a data folder of its own
// and loads finished as they are asked for. `Base` is the gtest fixture it extends (a
// parameterised one for tables of screens).
template <class Base = ::testing::Test>
class GameContentFixture : public Base {
protected:
    // A screen of zero keeps the input's default size.
    void StartGame(glm::vec2 screen = glm::vec2(0.0f)) {
        RegisterAllTypes();
        platform::RuntimeSettings settings;
        settings.assetsDir = GAME_SOURCE_ASSETS_DIR;
        settings.dataDir = dir.Path();
        settings.deterministicLoads = true;
        runtime = std::make_unique<platform::Runtime>(settings);
        if (screen != glm::vec2(0.0f)) {
            runtime->GetInput().SetScreenSize(screen);
        }
        runtime->Scenes().LoadSceneNow(0);
    }
    void TearDown() override {
        runtime.reset();
        Modules::Core::AppContainer::ResetInstance();
        Modules::Core::SceneContainer::ResetInstance();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Frame(1.0f / 60.0f);
        }
    }

    testing_support::TempDir dir;
    std::unique_ptr<platform::Runtime> runtime;
};

}  // namespace app
