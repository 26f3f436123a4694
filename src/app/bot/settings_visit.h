#pragma once

#include "app/bot/finger.h"
#include "app/bot/world_view.h"

namespace app::bot {

// Once in a run whose analytics question the bot answered, a while into play: it opens the
// settings screen, gives the other answer with the "Statistics" switch and closes the screen
// again, as a player changing their mind would. A visit that cannot finish (a control missing)
// is given up after kLimit seconds. Times are unscaled seconds.
class SettingsVisit {
public:
    static constexpr double kLimit = 10.0;

    // The visit starts at `when`.
    void Plan(double when);
    // Whether the visit holds the finger now; false before it is due and once it is over.
    bool Active(double now) const;
    // One frame of the visit: one tap at most, a moment after the last.
    void Step(const WorldView& view, Finger& finger);

private:
    enum class Stage { None, Open, Switch, Close, Done };

    void Tap(const WorldView& view, Finger& finger, glm::vec2 point, Stage next);

    Stage _stage = Stage::None;
    double _when = 0.0;
    double _nextTap = 0.0;
};

}  // namespace app::bot
