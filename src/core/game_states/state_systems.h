#pragma once

#include "platform/ecs/systems.h"
#include "shared/currency/wallet.h"

namespace Modules::Core {

// Loads the level number and enters the first next-level state.
class GameInit final : public platform::ecs::IInitSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Init() override;

private:
    platform::ecs::World* _world = nullptr;
};

// When a state was created this frame, removes every older state entity.
class StateCleanupSystem final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _prevState = nullptr;
    platform::ecs::Filter* _cleanSignal = nullptr;
};

// Restart round: enter a next-level state at once and drop the restart state.
class OnRestartRoundEnter final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signal = nullptr;
};

// Next level: request the level (clearing the round reward, hiding the main layer) and show
// the tap-to-start screen once it has spawned.
class OnNextLevelEnter final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signal = nullptr;
    platform::ecs::Filter* _levelSpawned = nullptr;
    platform::ecs::Filter* _nextLevel = nullptr;
    Shared::WalletsFacade* _wallets = nullptr;
};

class OnGamePlayStateEnter final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signal = nullptr;
};

// Round completed: the result screen, the reward into the player's wallet, the next level
// number saved.
// Shows the result screen and pays the round: the reward reaches the player's wallet and the
// level counter advances, in one commit, so a crash between them can neither pay twice nor
// skip a level. A round is paid once: a second completion before the next level loads only
// shows the screen.
class OnRoundCompletedEnter final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    void PayRound();

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signal = nullptr;
    platform::ecs::Filter* _nextLevelEntered = nullptr;
    Shared::WalletsFacade* _wallets = nullptr;
    bool _roundPaid = false;
};

class OnRoundFailedEnter final : public platform::ecs::IRunSystem {
public:
    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

private:
    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _signal = nullptr;
};

}  // namespace Modules::Core
