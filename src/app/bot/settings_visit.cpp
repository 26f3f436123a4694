/*
 * Steps through a small state machine that taps from opening the settings screen, over the switch,
 * to closing it. Plan arms it, Active holds it back until its time, and Step moves it on by at
 * most one tap a frame.
 */
#include "app/bot/settings_visit.h"

namespace app::bot {
namespace {

// Seconds between the visit's taps: time for a screen to appear.
constexpr double kTapPause = 0.6;

}  // namespace

void SettingsVisit::Plan(double when) {
    // A plan counts only before the first one, so later calls neither shift the time nor restart a
    // finished visit.
    if (_stage == Stage::None) {
        _stage = Stage::Open;
        _when = when;
        _nextTap = when;
    }
}

bool SettingsVisit::Active(double now) const {
    return _stage != Stage::None && _stage != Stage::Done && now >= _when;
}

void SettingsVisit::Step(const WorldView& view, Finger& finger) {
    if (view.realTime - _when > kLimit) {
        _stage = Stage::Done;
        return;
    }
    const SettingsControls& settings = view.settings;
    // Tested before the tap pause, so the visit ends in the first frame that shows the screen
    // gone.
    if (_stage == Stage::Close && !settings.shown) {
        _stage = Stage::Done;
        return;
    }
    if (view.realTime < _nextTap || finger.IsDown()) {
        return;
    }
    switch (_stage) {
        case Stage::Open:
            if (settings.shown) {
                _stage = Stage::Switch;
            } else if (settings.hasOpen) {
                Tap(view, finger, settings.open, Stage::Switch);
            }
            break;
        case Stage::Switch:
            if (settings.shown && settings.hasConsentSwitch) {
                Tap(view, finger, settings.consentSwitch, Stage::Close);
            }
            break;
        case Stage::Close:
            if (settings.hasClose) {
                // The stage stays at Close, so the tap repeats after each pause while the screen
                // remains.
                Tap(view, finger, settings.close, Stage::Close);
            }
            break;
        case Stage::None:
        case Stage::Done:
            break;
    }
}

void SettingsVisit::Tap(const WorldView& view, Finger& finger, glm::vec2 point, Stage next) {
    finger.Tap(point);
    _nextTap = view.realTime + kTapPause;
    _stage = next;
}

}  // namespace app::bot
