#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// When the inspector opens and closes: a press of F1 or the backquote key, or a tap of three
// fingers (all three down within kTapSeconds of the first, all up within kTapSeconds of the
// third; a fourth finger spoils it). Fingers are only watched, never taken from the game.
class InspectorToggle {
public:
    static constexpr double kTapSeconds = 0.5;

    enum class Key { F1, Backquote, Other };

    bool IsOpen() const { return _open; }
    void Toggle() { _open = !_open; }

    // Each returns true when the event toggled the inspector.
    bool OnKeyDown(Key key);
    bool OnFingerDown(int64_t finger, double seconds);
    bool OnFingerUp(int64_t finger, double seconds);

private:
    bool _open = false;
    std::vector<int64_t> _fingers;  // down now
    double _firstDown = 0.0;
    double _thirdDown = 0.0;
    bool _three = false;    // three were down together in time
    bool _spoiled = false;  // a fourth finger, or the three came too slowly
};

}  // namespace platform
