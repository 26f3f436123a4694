#pragma once

#include <string>

#include <glm/glm.hpp>

#include "game/offline_earnings/offline_earnings_state.h"
#include "game/offline_earnings/welcome_back_ui.h"
#include "platform/ecs/systems.h"
#include "platform/ecs/world.h"
#include "platform/prefs/preference_store.h"
#include "shared/currency/wallet.h"

namespace Modules::MV::OfflineEarnings {

// The "Welcome back" screen over the tap-to-start screen while earnings are pending: the time
// away, the amount counting up, and on "Collect" the earnings paid into the player's wallet
// (the payment and the cleared pending amount commit together, so they are paid exactly once)
// with coins flying into the wallet before the screen closes.
class WelcomeBackProcessing final : public platform::ecs::IRunSystem {
public:
    // Where the screen lives in the screen collection.
    static constexpr int kLayer = 1;
    static constexpr int kScreenId = 2;
    // How long each coin flies and how far apart they start, in seconds.
    static constexpr float kCoinFlight = 0.55f;
    static constexpr float kCoinStagger = 0.06f;

    void Resolve(platform::ecs::Resolver& resolver) override;
    void Run() override;

    // "2 h 5 min", "12 min", "45 s".
    static std::string AwayText(int64_t seconds);

private:
    enum class Phase { Hidden, Counting, Flying };

    bool TapToStartShown() const;
    void Show();
    void Count(WelcomeBackUI& view, float delta);
    void Collect(WelcomeBackUI& view);
    void Fly(WelcomeBackUI& view, float delta);
    void RequestScreen(int id);

    platform::ecs::World* _world = nullptr;
    platform::ecs::Filter* _view = nullptr;
    platform::ecs::Filter* _screens = nullptr;
    platform::ecs::Filter* _collect = nullptr;
    OfflineEarningsState* _state = nullptr;
    Shared::WalletsFacade* _wallets = nullptr;
    platform::PreferenceStore* _prefs = nullptr;

    Phase _phase = Phase::Hidden;
    float _elapsed = 0.0f;
    glm::vec2 _flyFrom{0.0f};
    glm::vec2 _flyTo{0.0f};
};

}  // namespace Modules::MV::OfflineEarnings
