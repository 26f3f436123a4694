/*
 * Turns key presses and finger events into an open or closed state. A gesture begins when a finger
 * goes down with no others held, and is judged when the last one lifts.
 */
#include "platform/inspector/inspector_toggle.h"

#include <algorithm>

namespace platform {

bool InspectorToggle::OnKeyDown(Key key) {
    if (key == Key::Other) {
        return false;
    }
    Toggle();
    return true;
}

bool InspectorToggle::OnFingerDown(int64_t finger, double seconds) {
    // A repeated down event for a held finger must not count as another finger.
    if (std::find(_fingers.begin(), _fingers.end(), finger) != _fingers.end()) {
        return false;
    }
    if (_fingers.empty()) {
        _firstDown = seconds;
        _three = false;
        _spoiled = false;
    }
    _fingers.push_back(finger);
    if (_fingers.size() == 3) {
        // Fingers down at 1.0, 1.2 and 1.4 pass, as 0.4 is within kTapSeconds; a third at 1.6
        // spoils the gesture until all are up.
        _three = seconds - _firstDown <= kTapSeconds;
        _spoiled = _spoiled || !_three;
        _thirdDown = seconds;
    } else if (_fingers.size() > 3) {
        _spoiled = true;
    }
    return false;
}

bool InspectorToggle::OnFingerUp(int64_t finger, double seconds) {
    auto found = std::find(_fingers.begin(), _fingers.end(), finger);
    if (found == _fingers.end()) {
        return false;
    }
    _fingers.erase(found);
    if (!_fingers.empty()) {
        return false;
    }
    const bool tapped = _three && !_spoiled && seconds - _thirdDown <= kTapSeconds;
    _three = false;
    if (tapped) {
        Toggle();
    }
    return tapped;
}

}  // namespace platform
