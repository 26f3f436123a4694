#pragma once

#include <optional>

#include "platform/core/object.h"
#include "platform/reflect/fields.h"

namespace Modules::MV::Shooting::AttackAreas {

// How the game slows down while an area attack is aimed (designer data): the time scale it
// eases down to, and the real seconds the easing takes down and back up. Settings that soften
// motion read and scale these.
class SlowMotionConfig final : public platform::Object {
public:
    float TimeScaleMinValue = 0.1f;     // 0 (stopped) to 1 (no slow motion)
    float TimeScaleDurationOn = 0.4f;   // seconds of real time, 0 or more
    float TimeScaleDurationOff = 0.1f;  // seconds of real time, 0 or more

    template <class V>
    void Fields(V& v) {
        v("TimeScaleMinValue", TimeScaleMinValue);
        v("TimeScaleDurationOn", TimeScaleDurationOn);
        v("TimeScaleDurationOff", TimeScaleDurationOff);
    }
    std::optional<platform::reflect::FieldProblem> CheckRead() const;
};

}  // namespace Modules::MV::Shooting::AttackAreas
