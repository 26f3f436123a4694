/*
 * Tests whether the current step's condition is met. Run first takes in the update signals, which
 * bring a copy of the step's parameters from the config, and then checks that step against the ECS
 * filters. A met condition doesn't change the current step here: it creates a show request, and
 * the step changes once the display answers with an update signal. A step of type Complete ends
 * the work for good.
 */
#include "game/tutorials/tutorial_processing.h"

#include <string>

#include "arcade_mechanic/interactive_zones/zone_components.h"
#include "arcade_mechanic/resources/inventory_component.h"
#include "arcade_mechanic/resources/resource_components.h"
#include "core/physics_events/physics_events.h"
#include "game/civilians/civilian_signals.h"
#include "game/combat/enemies/enemy_components.h"
#include "game/combat/player/player_components.h"
#include "game/pointers/locator_arrow_components.h"
#include "game/tutorials/tutorial_components.h"
#include "game/unlockable_zones/unlockable_zone_components.h"
#include "platform/log/log.h"

namespace Modules::MV {
namespace {

namespace Arcade = Modules::ArcadeIdleMechanic;

constexpr int kSupplies = 1;  // the resource kind a collecting step counts

}  // namespace

void TutorialProcessing::Resolve(platform::ecs::Resolver& resolver) {
    using UnlockableZones::SafeZoneTag;
    _world = &resolver.GetWorld();
    _config = &resolver.Inject<GameConfig>();
    _updates = &resolver.Filter<TutorialUpdateSignal>().End();
    _playerInventories = &resolver.Filter<Arcade::ResourceInventory>().Inc<Player::Player>().End();
    _unlockedSafeZones = &resolver.Filter<SafeZoneTag>().Inc<Arcade::UnlockedSignal>().End();
    // A wave counts as entered when its own entity carries Triggered.
    _enteredWaves = &resolver.Filter<Core::Triggered>().Inc<Enemies::Wave>().End();
    _completedWaves = &resolver.Filter<Enemies::WaveCompleteSignal>().End();
    // Differs from _unlockedSafeZones in leaving out zones whose own entity has a running wave.
    _unlockedOutsideWaves = &resolver.Filter<SafeZoneTag>()
                                 .Inc<Arcade::UnlockedSignal>()
                                 .Exc<Enemies::WaveRunningTag>()
                                 .End();
    _runningWaves = &resolver.Filter<Enemies::WaveRunningTag>().End();
    _rescues = &resolver.Filter<CivilianIncrementCounterSignal>().End();
}

void TutorialProcessing::Run() {
    if (_isAllCompleted) {
        return;
    }
    // Updates come first, so a new step is already checked in the frame its signal is read.
    TakeUpdates();
    if (_parameters) {
        CheckStep(*_parameters);
    }
}

void TutorialProcessing::TakeUpdates() {
    // With several updates in one frame the last one visited wins; the steps before it are never
    // checked.
    for (platform::ecs::Entity update : *_updates) {
        const int id = _world->Get<TutorialUpdateSignal>(update).Id;
        // A condition that holds for several frames before the answer arrives asks for the same id
        // again; the repeats end here.
        if (id == _currentId) {
            continue;
        }
        _currentId = id;
        const TutorialConfig* config = _config->tutorialConfig();
        const TutorialParameters* step = config != nullptr ? config->Find(id) : nullptr;
        // An id without a config entry leaves this empty, and then no condition is checked until a
        // known step arrives.
        _parameters = step != nullptr ? std::optional<TutorialParameters>(*step) : std::nullopt;
        platform::Log::Info("Tutorial> ID " + std::to_string(id));
    }
}

void TutorialProcessing::CheckStep(const TutorialParameters& step) {
    switch (step.TutorialType) {
        case TutorialType::CollectResources:
            if (HoldsSupplies(step.Amount)) {
                NextStep(step);
            }
            break;
        case TutorialType::BuildTower:
            if (OpenedByThePlayer(*_unlockedSafeZones)) {
                NextStep(step);
            }
            break;
        case TutorialType::KillZombies:
            // Any entered wave will do; the step names no particular one.
            if (!_enteredWaves->Empty()) {
                NextStep(step);
            }
            break;
        case TutorialType::UseAbility:
            if (!_completedWaves->Empty()) {
                // Both are signals on new entities, so the step is still the current one when the
                // arrows are requested.
                NextStep(step);
                ShowLocatorArrows(kGateArrowsId);
            }
            break;
        case TutorialType::KeepExpanding:
            // A running wave goes before an unlock: while one runs, the arrows are told to hide
            // each frame and the step can't advance, even if a zone is paid open in that frame.
            if (!_runningWaves->Empty()) {
                ShowLocatorArrows(Pointers::HideAllLocatorArrowsId);
            } else if (OpenedByThePlayer(*_unlockedOutsideWaves)) {
                NextStep(step);
                ShowLocatorArrows(kCivilianArrowsId);
            }
            break;
        case TutorialType::SaveSurvivor:
            if (!_rescues->Empty()) {
                NextStep(step);
            }
            break;
        // Asks for no next step. The flag makes Run return early from now on, so this hide request
        // goes out once.
        case TutorialType::Complete:
            ShowLocatorArrows(Pointers::HideAllLocatorArrowsId);
            _isAllCompleted = true;
            break;
        case TutorialType::Start:
        case TutorialType::SafeZoneInfo:
        case TutorialType::KillZombiesProcess:
            break;  // the screen's button moves these on
    }
}

// A zone restored as open when a level loads also signals its unlock; only one paid for during
// play is the player's doing.
bool TutorialProcessing::OpenedByThePlayer(platform::ecs::Filter& unlockedZones) {
    // One paid zone is enough, even if restored zones signal in the same frame.
    for (platform::ecs::Entity zone : unlockedZones) {
        if (_world->Get<Arcade::UnlockedSignal>(zone).UnlockedDuringGameplay) {
            return true;
        }
    }
    return false;
}

bool TutorialProcessing::HoldsSupplies(int amount) {
    for (platform::ecs::Entity entity : *_playerInventories) {
        const Arcade::InventoryComponent* inventory =
            _world->Get<Arcade::ResourceInventory>(entity).InventoryComponent.Get();
        // Inventories are not added up: with an amount of 10, two that hold 6 each don't pass,
        // while one that holds exactly 10 does.
        if (inventory != nullptr && inventory->ResourceAmountOfType(kSupplies) >= amount) {
            return true;
        }
    }
    return false;
}

// NextId goes out unchecked. If the config has no such step, the display only logs a warning and
// the present step stays current.
void TutorialProcessing::NextStep(const TutorialParameters& step) {
    platform::Log::Info("Tutorial> Next step Id: " + std::to_string(step.NextId));
    _world->Add<TutorialShowNextSignal>(_world->NewEntity()).Id = step.NextId;
}

void TutorialProcessing::ShowLocatorArrows(int id) {
    _world->Add<Pointers::LocatorArrowShowSignal>(_world->NewEntity()).Id = id;
}

}  // namespace Modules::MV
