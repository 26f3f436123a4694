#pragma once

#include "platform/ecs/entity.h"
#include "platform/ecs/world.h"
#include "platform/reflect/fields.h"

namespace Modules::Core {

// Every state entity carries GameState and one kind marker; StateEnter lasts from its creation
// to the end of that frame.
struct GameState {};
struct StateEnter {};
struct GamePlayState {};
struct NextLevelState {};
struct RestartRoundState {};
struct RoundCompletedState {};
struct RoundFailedState {};

class StateFactory {
public:
    template <class T>
    static platform::ecs::Entity CreateState(platform::ecs::World& world) {
        platform::ecs::Entity entity = world.NewEntity();
        world.Add<T>(entity);
        world.Add<GameState>(entity);
        world.Add<StateEnter>(entity);
        return entity;
    }
};

// Screen ids of the main layer.
struct Layers {
    static constexpr int MainLayer = 0;
};
struct MainScreens {
    static constexpr int TTS = 0;
    static constexpr int GamePlay = 1;
    static constexpr int RoundCompleted = 2;
    static constexpr int RoundFailed = 3;
};

// The states a button can enter.
enum class States {
    NextLevelState = 0,
    GamePlayState = 1,
    RoundCompletedState = 2,
    RoundFailedState = 3,
    RestartRoundState = 4
};

void CreateState(States state, platform::ecs::World& world);

}  // namespace Modules::Core

template <>
struct platform::reflect::EnumEntries<Modules::Core::States> {
    static constexpr std::pair<Modules::Core::States, const char*> entries[] = {
        {Modules::Core::States::NextLevelState, "NextLevelState"},
        {Modules::Core::States::GamePlayState, "GamePlayState"},
        {Modules::Core::States::RoundCompletedState, "RoundCompletedState"},
        {Modules::Core::States::RoundFailedState, "RoundFailedState"},
        {Modules::Core::States::RestartRoundState, "RestartRoundState"}};
};
