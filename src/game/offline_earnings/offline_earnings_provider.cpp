/*
 * Builds the feature's system group around one shared state object. The config is settled first,
 * with default settings standing in for a missing or unusable one; then the state is handed to the
 * group, where the systems get it in their Resolve, and the systems are added in the order they
 * depend on.
 */
#include "game/offline_earnings/offline_earnings_provider.h"

#include "game/offline_earnings/offline_earnings_state.h"
#include "game/offline_earnings/offline_earnings_systems.h"
#include "game/offline_earnings/welcome_back_processing.h"
#include "platform/app/runtime.h"

namespace Modules::MV::OfflineEarnings {

std::unique_ptr<platform::ecs::Systems> OfflineEarningsProvider::GetSystems(
    platform::ecs::World& world, platform::ecs::Systems& endFrame, platform::ecs::Systems&) {
    auto group = std::make_unique<platform::ecs::Systems>(world, "offline_earnings");
    auto state = std::make_shared<OfflineEarningsState>();
    state->config = _config.Get();
    // Static because the state keeps a bare pointer to it, which has to stay valid after this call
    // returns.
    static const OfflineEarningsConfig kDefaults;
    if (state->config == nullptr) {
        platform::Runtime::Current().ReportContentError("OfflineEarningsProvider " + Name() +
                                                        ": _config names no config");
        state->config = &kDefaults;
    } else if (std::string problem = state->config->Problem(); !problem.empty()) {
        platform::Runtime::Current().ReportContentError("OfflineEarningsConfig " +
                                                        state->config->Name() + ": " + problem);
        state->config = &kDefaults;
    }
    // The state is moved away here, so its config has to be chosen before this line.
    group->InjectOwned(std::move(state));
    // The order: the absence is paid before anything reads the record, the income is measured
    // before it is saved, and the screen runs last.
    group->Add<OfflineEarningsLoadProcessing>();
    group->Add<IncomeTrackingProcessing>();
    group->Add<LastPlayedSaveProcessing>();
    group->Add<WelcomeBackProcessing>();
    endFrame.OneFrame<CollectOfflineEarningsSignal>();
    return group;
}

}  // namespace Modules::MV::OfflineEarnings
