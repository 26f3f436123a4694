#pragma once

#include <optional>

#include "game/composition/game_config.h"
#include "platform/ecs/systems.h"

namespace Modules::MV {

// Watches the current tutorial step and, once the player has done what it asks (holds enough
// supplies, paid a safe zone open, walked into a wave, won a wave, rescued a civilian), asks for
// the next step; steps without a condition wait for the screen's button. Drives the locator
// arrows: to the next gate after a won wave, to a captive civilian after the next gate, and
// off while a wave runs and once the tutorial is complete.
class TutorialProcessing final : public platform::ecs::IRunSystem {
public:
    static constexpr int kGateArrowsId = 10;
    static constexpr int kCivilianArrowsId = 11;

    explicit TutorialProcessing(int currentId = -1) : _currentId(currentId) {}

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

    int CurrentId() const { return _currentId; }
    bool IsAllCompleted() const { return _isAllCompleted; }

private:
    void TakeUpdates();
    void CheckStep(const TutorialParameters& step);
    bool HoldsSupplies(int amount);
    bool OpenedByThePlayer(platform::ecs::Filter& unlockedZones);
    void NextStep(const TutorialParameters& step);
    void ShowLocatorArrows(int id);

    platform::ecs::World* _world = nullptr;
    GameConfig* _config = nullptr;
    platform::ecs::Filter* _updates = nullptr;
    platform::ecs::Filter* _playerInventories = nullptr;
    platform::ecs::Filter* _unlockedSafeZones = nullptr;
    platform::ecs::Filter* _enteredWaves = nullptr;
    platform::ecs::Filter* _completedWaves = nullptr;
    platform::ecs::Filter* _unlockedOutsideWaves = nullptr;
    platform::ecs::Filter* _runningWaves = nullptr;
    platform::ecs::Filter* _rescues = nullptr;
    std::optional<TutorialParameters> _parameters;
    int _currentId = -1;
    bool _isAllCompleted = false;
};

}  // namespace Modules::MV
