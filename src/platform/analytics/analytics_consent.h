#pragma once

namespace platform {

// Whether the player lets the game keep anonymous play statistics. The question is asked once;
// the answer is saved in the preference store under "analytics_consent" (1 yes, 0 no) and may be
// changed at any time. Until the player says yes, Analytics writes no event. The state belongs
// to the current run (Runtime::RunState); the screens only read it and send answers.
class AnalyticsConsent {
public:
    static constexpr const char* kKey = "analytics_consent";

    // At the start of a run, with its preference store open: applies the stored answer. Without
    // one, analytics stays off and the question is pending if `mayAsk` (a player is there to
    // answer it).
    static void Begin(bool mayAsk);
    // The player's answer: saved (committed at once) and applied from now on.
    static void Answer(bool granted);
    // The question still waits for its answer in this run.
    static bool QuestionPending();
    static bool Granted();
    // Whether an answer was ever saved.
    static bool Answered();
};

}  // namespace platform
