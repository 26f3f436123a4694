#pragma once

#include "game/combat/attack_areas/slow_motion_config.h"
#include "platform/tween/tween.h"

namespace Modules::MV::Shooting::AttackAreas {

// The aim's slow motion: eases the engine's time scale down while an area attack is aimed and
// back to 1 when it is released or given up. The easing runs on real time, so it takes as long
// whatever the scale. One per run (Runtime::RunState), shared by the systems that start and end
// an aim. With the player's reduced-motion setting the slowing is milder and quicker.
class SlowMotion {
public:
    // Eases down to the config's scale; nothing while already slowed.
    void TimeDown(const SlowMotionConfig& config);
    // Eases back to 1 from wherever the scale is.
    void TimeNormal(const SlowMotionConfig& config);
    bool IsTimeScaled() const { return _timeScaled; }

    // The slow motion of the current run.
    static SlowMotion& Current();

private:
    void TweenTo(float scale, float duration);

    platform::Tween _tween;
    bool _timeScaled = false;
};

}  // namespace Modules::MV::Shooting::AttackAreas
