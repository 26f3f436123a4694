/*
 * Keeps the saved answer and the switch that Analytics checks in step. Begin loads the answer at
 * the start of a run and Answer replaces it; both pass the result to Analytics and set the run's
 * pending flag. Granted reads the switch, while Answered looks in the store each time.
 */
#include "platform/analytics/analytics_consent.h"

#include "platform/analytics/analytics.h"
#include "platform/app/runtime.h"
#include "platform/log/log.h"

namespace platform {
namespace {

struct ConsentState {
    bool pending = false;
};

}  // namespace

void AnalyticsConsent::Begin(bool mayAsk) {
    PreferenceStore& prefs = Runtime::Current().Prefs();
    const std::optional<int64_t> stored = prefs.FindInt(kKey);
    // HasKey tells a damaged answer from a missing one: a present key that holds 2, or no integer,
    // is warned about, while a player who was never asked causes no warning.
    if (prefs.HasKey(kKey) && (!stored || (*stored != 0 && *stored != 1))) {
        // A damaged answer is no answer: ask again rather than guess either way.
        Log::Warning(std::string("Analytics: the stored answer under ") + kKey +
                     " is neither 0 nor 1; the question is asked again");
    }
    const bool answered = stored && (*stored == 0 || *stored == 1);
    Analytics::SetConsent(answered && *stored == 1);
    Runtime::Current().RunState<ConsentState>().pending = !answered && mayAsk;
}

void AnalyticsConsent::Answer(bool granted) {
    PreferenceStore& prefs = Runtime::Current().Prefs();
    prefs.SetInt(kKey, granted ? 1 : 0);
    prefs.Flush();
    Analytics::SetConsent(granted);
    Runtime::Current().RunState<ConsentState>().pending = false;
    Log::Info(granted ? "Analytics: play statistics allowed"
                      : "Analytics: play statistics refused");
}

bool AnalyticsConsent::QuestionPending() {
    return Runtime::Current().RunState<ConsentState>().pending;
}

bool AnalyticsConsent::Granted() {
    return Analytics::HasConsent();
}

bool AnalyticsConsent::Answered() {
    const std::optional<int64_t> stored = Runtime::Current().Prefs().FindInt(kKey);
    return stored && (*stored == 0 || *stored == 1);
}

}  // namespace platform
