/*
 * Drives the welcome-back screen through three phases, one step per Run. Hidden waits for pending
 * earnings and an active tap-to-start screen, then requests the panel; Counting animates the
 * amount until a collect signal arrives; Flying moves the coins and then closes the screen. The
 * shared record decides whether the screen opens at all, so collecting clears it in memory as well
 * as in the preferences.
 */
#include "game/offline_earnings/welcome_back_processing.h"

#include <algorithm>

#include "platform/app/runtime.h"
#include "platform/app/time.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "shared/currency/amount_text.h"
#include "ui_screens/ui_components.h"

namespace Modules::MV::OfflineEarnings {
namespace {

constexpr int kTapToStartLayer = 0;
constexpr int kTapToStartId = 0;

glm::vec2 CentreOf(const platform::RectTransform* rect) {
    if (rect == nullptr) {
        return glm::vec2(0.0f);
    }
    // The rectangle holds a corner in x, y and a size in z, w: (100, 40, 60, 20) has its centre at
    // (130, 50).
    const glm::vec4 r = rect->CanvasRect();
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

// The lower-left corner of a rectangle's parent in canvas units: coins anchored there are
// placed by canvas points.
glm::vec2 ParentCorner(const platform::RectTransform& rect) {
    platform::SceneObject* parent = rect.GetObject().Parent();
    const platform::RectTransform* parentRect =
        parent != nullptr ? platform::RectTransform::Of(*parent) : nullptr;
    if (parentRect == nullptr) {
        return glm::vec2(0.0f);
    }
    const glm::vec4 r = parentRect->CanvasRect();
    return {r.x, r.y};
}

// Fast at first, settling on the end.
float EaseOut(float t) {
    // The curve is cubic, so 0.5 gives 0.875; the clamp makes everything from 1 on give exactly 1.
    t = std::clamp(t, 0.0f, 1.0f);
    return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
}

}  // namespace

std::string WelcomeBackProcessing::AwayText(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    const int64_t hours = seconds / 3600;
    // 7500 s leaves 300 s past two hours, giving "2 h 5 min". Leftover seconds are dropped, so 125
    // s reads "2 min".
    const int64_t minutes = seconds % 3600 / 60;
    if (hours > 0) {
        return std::to_string(hours) + " h " + std::to_string(minutes) + " min";
    }
    if (minutes > 0) {
        return std::to_string(minutes) + " min";
    }
    return std::to_string(seconds) + " s";
}

void WelcomeBackProcessing::Resolve(platform::ecs::Resolver& resolver) {
    _world = &resolver.GetWorld();
    _view = &resolver.Filter<WelcomeBackView>().End();
    _screens = &resolver.Filter<UI::UIScreen>().End();
    _collect = &resolver.Filter<CollectOfflineEarningsSignal>().End();
    _state = &resolver.Inject<OfflineEarningsState>();
    _wallets = &resolver.Inject<Shared::WalletsFacade>();
    _prefs = &platform::Runtime::Current().Prefs();
}

void WelcomeBackProcessing::Run() {
    if (_phase == Phase::Hidden) {
        if (_state->record.pending > 0 && TapToStartShown()) {
            Show();
        }
        return;
    }
    // The screen is made when first asked for, so its panel may come a frame later.
    WelcomeBackUI* view = nullptr;
    for (platform::ecs::Entity entity : *_view) {
        view = _world->Get<WelcomeBackView>(entity).View.Get();
    }
    // No time is added while the panel is awaited, so the count starts from zero once it exists; a
    // collect signal is not acted on until then either.
    if (view == nullptr) {
        return;
    }
    const float delta = platform::Time::UnscaledDeltaTime();
    if (_phase == Phase::Counting) {
        Count(*view, delta);
        // Checked after Count so that the full amount written by Collect replaces the half-counted
        // text of the same run. Once the phase is Flying, further signals are not read, so a
        // second one cannot collect again.
        if (!_collect->Empty()) {
            Collect(*view);
        }
    } else {
        Fly(*view, delta);
    }
}

bool WelcomeBackProcessing::TapToStartShown() const {
    for (platform::ecs::Entity entity : *_screens) {
        const UI::UIScreen& screen = _world->Get<UI::UIScreen>(entity);
        if (screen.Layer == kTapToStartLayer && screen.ID == kTapToStartId) {
            return screen.Active;
        }
    }
    return false;
}

void WelcomeBackProcessing::Show() {
    // Leaving Hidden at once keeps the next run from requesting the screen again.
    _phase = Phase::Counting;
    _elapsed = 0.0f;
    RequestScreen(kScreenId);
    platform::Log::Info("Welcome back: " + std::to_string(_state->record.pending) +
                        " to collect for " + std::to_string(_state->record.pendingAwaySeconds) +
                        " s away");
}

void WelcomeBackProcessing::Count(WelcomeBackUI& view, float delta) {
    _elapsed += delta;
    if (platform::Text* away = view._awayText.Get()) {
        away->text = "You were away " + AwayText(_state->record.pendingAwaySeconds);
    }
    const double duration = _state->config->_countUpSeconds;
    // A duration of zero shows the whole amount at once and avoids a division by zero.
    const float t = duration > 0.0 ? static_cast<float>(_elapsed / duration) : 1.0f;
    // Rounded down while counting: 1000 pending at t = 0.5 shows 875. EaseOut ends on exactly 1,
    // so the count ends on the full amount.
    const auto shown = static_cast<int64_t>(static_cast<double>(_state->record.pending) *
                                            static_cast<double>(EaseOut(t)));
    if (platform::Text* amount = view._amountText.Get()) {
        amount->text = "+" + Shared::AmountText(shown);
    }
}

void WelcomeBackProcessing::Collect(WelcomeBackUI& view) {
    // Kept aside because the record is cleared before the log line's amount is last used, in the
    // final text.
    const int64_t amount = _state->record.pending;
    {
        // The payment and the cleared debt reach the disk in one commit: a stop at any moment
        // leaves either both or neither.
        platform::PreferenceStore::CommitGroup commit(*_prefs);
        _wallets->OfflineEarnings().SetAmount(static_cast<int>(amount));
        _wallets->ConsumeOfflineEarnings();
        _prefs->SetInt(kPendingKey, 0);
        _prefs->SetInt(kPendingAwayKey, 0);
        _prefs->Flush();
    }
    platform::Log::Info("Offline earnings collected: " + std::to_string(amount));
    // Without this the Hidden phase would still find earnings pending and open the screen again
    // after the coins land.
    _state->record.pending = 0;
    _state->record.pendingAwaySeconds = 0;
    if (platform::Text* text = view._amountText.Get()) {
        text->text = "+" + Shared::AmountText(amount);
    }
    _phase = Phase::Flying;
    _elapsed = 0.0f;
    _flyFrom = CentreOf(view._collectButton.Get());
    _flyTo = CentreOf(view._wallet.Get());
    // Places the first coin in this same run; with no coins set, it closes the screen right away.
    Fly(view, 0.0f);
}

void WelcomeBackProcessing::Fly(WelcomeBackUI& view, float delta) {
    _elapsed += delta;
    bool flying = false;
    for (size_t i = 0; i < view._coins.size(); ++i) {
        platform::RectTransform* coin = view._coins[i].Get();
        if (coin == nullptr) {
            continue;
        }
        // Coin 3 starts 0.18 s in and lands at 0.73 s; before its turn t is negative and the coin
        // stays inactive.
        const float t = (_elapsed - kCoinStagger * static_cast<float>(i)) / kCoinFlight;
        const bool inFlight = t >= 0.0f && t < 1.0f;
        coin->GetObject().SetActive(inFlight);
        if (inFlight) {
            // An arc: the coins rise a little before they drop into the wallet.
            const float eased = EaseOut(t);
            glm::vec2 at = _flyFrom + (_flyTo - _flyFrom) * eased;
            // The added height is zero at both ends and greatest at t = 0.5, where it is 160
            // canvas units. It follows t, not the eased value, so the rise is even in time.
            at.y += 160.0f * 4.0f * t * (1.0f - t);
            coin->anchoredPosition = at - ParentCorner(*coin);
        }
        // Coins still waiting for their turn count as flying, so the screen stays until the last
        // one lands.
        flying = flying || t < 1.0f;
    }
    if (!flying) {
        _phase = Phase::Hidden;
        RequestScreen(UI::kHideLayerId);
    }
}

void WelcomeBackProcessing::RequestScreen(int id) {
    _world->Add<UI::ShowScreenTag>(_world->NewEntity()) = UI::ShowScreenTag{kLayer, id};
}

}  // namespace Modules::MV::OfflineEarnings
