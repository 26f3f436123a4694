/*
 * Carries the income rate and the last moment of play from one session to the next. The load step
 * settles the past absence and seeds the shared meter with the stored rate, the tracking step
 * feeds that meter with wallet rises during play, and the save step writes the meter's rate with
 * the calendar time. Loading has to come before the first save, which would otherwise move the
 * last moment of play and lose the absence.
 */
#include "game/offline_earnings/offline_earnings_systems.h"

#include "core/game_states/game_states.h"
#include "platform/app/runtime.h"
#include "platform/app/time.h"

namespace Modules::MV::OfflineEarnings {
namespace {

const platform::WallClock& CalendarOf(platform::ecs::Resolver& resolver) {
    if (const auto* injected = resolver.TryInject<platform::WallClock>()) {
        return *injected;
    }
    return platform::Runtime::Current().Calendar();
}

}  // namespace

void OfflineEarningsLoadProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _state = &resolver.Inject<OfflineEarningsState>();
    _wallets = &resolver.Inject<Shared::WalletsFacade>();
    _calendar = &CalendarOf(resolver);
    _prefs = &platform::Runtime::Current().Prefs();
}

void OfflineEarningsLoadProcessing::Init() {
    const OfflineEarningsConfig& config = *_state->config;
    _state->record = AccountForAbsence(*_prefs, _calendar->NowUtcSeconds(), config);
    // Replaces the meter the state was built with, so the window is the configured one and the
    // rate starts from the stored value instead of zero.
    _state->meter = IncomeMeter(config._incomeWindowSeconds, _state->record.incomePerMinute);
    // kMaxPending is the largest 32-bit int, so an amount within it survives the cast.
    if (_state->record.pending > 0) {
        _wallets->OfflineEarnings().SetAmount(static_cast<int>(_state->record.pending));
    }
}

void IncomeTrackingProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _state = &resolver.Inject<OfflineEarningsState>();
    _wallets = &resolver.Inject<Shared::WalletsFacade>();
}

void IncomeTrackingProcessing::Init() {
    _lastBalance = _wallets->Player().Amount();
}

void IncomeTrackingProcessing::Run() {
    const int balance = _wallets->Player().Amount();
    // Only rises during play count: rewards and collected earnings arrive between rounds.
    if (!_gamePlay->Empty()) {
        _state->meter.Advance(platform::Time::UnscaledDeltaTime());
        if (balance > _lastBalance) {
            _state->meter.Add(static_cast<int64_t>(balance) - _lastBalance);
        }
    }
    // Taken outside play too: if a reward lifts 100 to 600 between rounds, a later rise to 620
    // during play counts as 20.
    _lastBalance = balance;
}

void LastPlayedSaveProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _gamePlay = &resolver.Filter<Core::GamePlayState>().End();
    _state = &resolver.Inject<OfflineEarningsState>();
    _calendar = &CalendarOf(resolver);
    _prefs = &platform::Runtime::Current().Prefs();
    _input = &platform::Runtime::Current().GetInput();
}

void LastPlayedSaveProcessing::Run() {
    if (!_gamePlay->Empty()) {
        _sinceSave += platform::Time::UnscaledDeltaTime();
    }
    // Going to the background saves even outside play, while the timer grows only during it.
    if (_sinceSave >= _state->config->_savePeriodSeconds || _input->WentToBackground()) {
        Save();
    }
}

void LastPlayedSaveProcessing::Destroy() {
    Save();
}

void LastPlayedSaveProcessing::Save() {
    _sinceSave = 0.0;
    SaveLastPlayed(*_prefs, _calendar->NowUtcSeconds(), _state->meter.PerMinute());
}

}  // namespace Modules::MV::OfflineEarnings
